#pragma once

#include <memory>

#include "Platform/Foundation/FileLocations.h"
#include "Platform/Graphics/UIGraphics.h"
#include "Views/GraffitiBoard/GraffitiBoardButtonManage.h"
#include "Views/GraffitiBoard/ImageManger.h"
#include "demo-school/TemporaryDirectory.h"
#include "support/WidgetFixture.h"

// Drawing-board widgets on a data root of their own, with the undo store and the tool status as
// a fresh board leaves them.
class BoardTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        previousRoot_ = FileLocations::dataRoot();
        FileLocations::setDataRoot(directory.path());
        ImageManger::sharedImageManger().removeAllImages();
        GraffitiBoardButtonManage::shareManage().setStatus(0);
    }

    void TearDown() override {
        ImageManger::sharedImageManger().removeAllImages();
        GraffitiBoardButtonManage::shareManage().setStatus(0);
        FileLocations::setDataRoot(previousRoot_);
        WidgetTest::TearDown();
    }

    // A picture of `size` points at scale 1 filled with `color`, with real pixels.
    static UIImagePtr picture(CGSize size, const UIColor& color) {
        UIGraphicsBeginImageContextWithOptions(size, false, 1);
        UIGraphicsGetCurrentContext()->fillRect({{0, 0}, size}, color);
        auto image = UIGraphicsGetImageFromCurrentImageContext();
        UIGraphicsEndImageContext();
        return image;
    }

    TemporaryDirectory directory;

private:
    std::filesystem::path previousRoot_;
};
