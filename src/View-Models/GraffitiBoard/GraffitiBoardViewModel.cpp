/*
 * Takes the board's picture and send callback from the parameters; an absent parameter leaves what
 * the opener has set.
 */
#include "View-Models/GraffitiBoard/GraffitiBoardViewModel.h"

#include "Utils/Chat/ChatImageMessageBlock.h"

void GraffitiBoardViewModel::initialize() {
    KAVOViewModel::initialize();
    title.set("手绘");
    if (auto handed = params()["block"].objectAs<ChatImageMessageBlock>()) {
        block = [send = handed->block](const std::shared_ptr<ChatImageMessage>& message) {
            // An empty callback drops the message.
            if (send) send(message);
        };
    }
    if (auto picture = params()["image"].objectAs<UIImage>()) image.set(picture);
}
