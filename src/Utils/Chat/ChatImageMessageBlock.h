#pragma once

#include <functional>
#include <memory>

#include "Platform/Chat/ChatBuiltInContents.h"
#include "Platform/Foundation/Object.h"

// What a chat screen hands the drawing board under "block": called with the image message of the
// finished picture, which the screen sends into its conversation.
class ChatImageMessageBlock : public Object {
public:
    explicit ChatImageMessageBlock(std::function<void(std::shared_ptr<ChatImageMessage>)> block)
        : block(std::move(block)) {}

    std::function<void(std::shared_ptr<ChatImageMessage>)> block;

    std::string className() const override { return "ChatImageMessageBlock"; }
};
