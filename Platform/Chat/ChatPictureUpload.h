#pragma once

#include <functional>
#include <optional>
#include <string>

#include "Platform/Chat/ChatBuiltInContents.h"

// How a picture this device's chat kept reaches the other side, as a phone's chat sends one: the
// picture file goes up to the chat service ("<relay>/chat/upload", a multipart POST with the
// user's token), which answers with the address it serves it at; the message then sent names that
// address and carries a small thumbnail in itself. Nothing of the sender's disk leaves the phone.
//
//   auto picture = prepareChatPictureUpload(kept);           // any thread: reads the files
//   uploadChatPicture(relay, token, *picture, [=](std::optional<std::string> address) {
//       if (address) send(sentChatPictureBytes(kept, *address, picture->thumbnail));
//   });

// A kept picture ready to go up.
struct ChatPictureUpload {
    std::string fileName;
    std::string bytes;
    // inlineChatThumbnail() of the kept thumbnail (of the picture when there is none).
    std::string thumbnail;
};

// The largest address a chat service's answer may name.
inline constexpr size_t kLargestPictureAddress = 2048;

// Reads the picture `kept` names; none when it names no picture file this device's chat wrote,
// or that file cannot be read as a picture. Reads and encodes on the calling thread.
std::optional<ChatPictureUpload> prepareChatPictureUpload(const ChatImageMessage& kept);

// Sends the picture up; on the main loop's thread. `done` runs on a later turn with the http(s)
// address the service answered, or none when it did not take the picture, could not be reached
// or answered anything else.
void uploadChatPicture(const std::string& relayURL, const std::string& token, const ChatPictureUpload& upload,
                       std::function<void(std::optional<std::string> address)> done);

// The bytes sent in place of `kept`: the served address, the thumbnail, and `kept`'s extra and
// sender.
std::string sentChatPictureBytes(const ChatImageMessage& kept, const std::string& address,
                                 const std::string& thumbnail);
