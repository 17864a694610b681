#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "Platform/Chat/ChatBuiltInContents.h"
#include "Platform/UIKit/UIImage.h"

// Why a picture made on this device did not become an image message.
enum class ChatPictureFailure { none, unreadable, unstorable };

struct KeptChatPicture {
    std::shared_ptr<ChatImageMessage> message;
    ChatPictureFailure failure = ChatPictureFailure::none;
};

// An image message of a picture made on this device, as a phone's chat builds one from an image:
// the picture, turned upright and scaled down to fit the screen's pixels, is kept as a PNG file in
// "ChatImages" of the caches folder with a thumbnail for the message list beside it; the
// message's address and thumbnail name those files within the data folder, so that a data folder
// moved, copied or restored still shows them. The picture given is left as it is.
// Fails as unreadable without a picture (or one with no pixels to encode), as unstorable when
// the files cannot be written.
[[nodiscard]] KeptChatPicture keepChatPicture(const UIImagePtr& image);

// keepChatPicture()'s message; null when it failed.
std::shared_ptr<ChatImageMessage> chatImageMessageWithImage(const UIImagePtr& image);

// The thumbnail that travels inside a sent picture's message: Base64 of a PNG of the picture
// scaled down to fit kInlineThumbnailSide pixels, small enough that a message holding it stays
// far within what the chat service takes. Empty when the picture cannot be encoded.
inline constexpr CGFloat kInlineThumbnailSide = 120;
std::string inlineChatThumbnail(const UIImagePtr& image);

// The picture a message carries in itself as its thumbnail, scaled down to the pixels the message
// list shows it at; null for an address (what teachers' messages and this device's own kept ones
// hold) and for anything that is no picture within the decoding limits. A thumbnail is small by
// nature: one whose header claims more than kLargestCarriedThumbnailSide pixels on a side is
// refused before any of it is decoded. Decoding takes a moment: not on the main loop.
inline constexpr int kLargestCarriedThumbnailSide = 1000;
UIImagePtr chatThumbnailImage(const std::string& thumbnail);
// The same from the bytes the thumbnail's Base64 text holds, for a caller that decoded it already.
UIImagePtr chatThumbnailImageFromData(const std::string& data);

// The folder where this device's chat keeps the pictures it makes.
std::filesystem::path chatImageFolder();
// The same folder as its messages name it: within the data folder ("Library/Caches/ChatImages").
std::filesystem::path chatImageFolderWithinData();

// The picture file of chatImageFolder() that `address` (a path or a "file://" URL) names: one of
// that folder's names after the folder, whether within the data folder or by an absolute path that
// ends in it, as earlier versions kept them, from a data folder since moved. None for any other
// address, so that what a sender writes can never make the app read another file.
std::optional<std::filesystem::path> ownChatPictureFile(const std::string& address);
