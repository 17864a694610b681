#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Platform/Chat/ChatBuiltInContents.h"
#include "Platform/Reactive/Property.h"
#include "Platform/UIKit/UIImage.h"
#include "View-Models/BaseClass/KAVOViewModel.h"

// The drawing board ("手绘"), opened from a chat to draw on a blank page or on `image`; "发送"
// hands the finished picture to `block` as an image message, which the chat sends. An opener may
// set both after creating it, or hand them over as the parameters "block" (a
// ChatImageMessageBlock) and "image".
class GraffitiBoardViewModel : public KAVOViewModel {
public:
    using Block = std::function<void(const std::shared_ptr<ChatImageMessage>& message)>;

    using KAVOViewModel::KAVOViewModel;

    // The picture to draw on; none for a blank page.
    Property<UIImagePtr> image;
    Block block;

    std::string className() const override { return "GraffitiBoardViewModel"; }

protected:
    void initialize() override;
};
