#pragma once

#include <memory>

#include "Platform/Chat/ChatBuiltInContents.h"
#include "Platform/UIKit/UIImage.h"

// An image message of a picture made on this device, as the chat library builds one from an
// image: the picture is kept as a PNG file in "ChatImages" of the caches folder, and the message's
// address is that file's path. Null without a picture, or when it cannot be encoded or kept.
std::shared_ptr<ChatImageMessage> chatImageMessageWithImage(const UIImagePtr& image);
