#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "Platform/Chat/ChatBuiltInContents.h"
#include "Platform/UIKit/UIImage.h"

// An image message of a picture made on this device, as the chat library builds one from an
// image: the picture is kept as a PNG file in "ChatImages" of the caches folder, and the message's
// address is that file's path. Null without a picture, or when it cannot be encoded or kept.
std::shared_ptr<ChatImageMessage> chatImageMessageWithImage(const UIImagePtr& image);

// The folder where this device's chat keeps the pictures it makes.
std::filesystem::path chatImageFolder();

// The picture file of chatImageFolder() that `address` (a path or a "file://" URL) names; none
// for any other address, so that what a sender writes can never make the app read another file.
std::optional<std::filesystem::path> ownChatPictureFile(const std::string& address);
