#pragma once

#include <string>

#include "View-Models/BaseClass/KAVOViewModel.h"

// The drawing board ("手绘"), opened from a chat to draw on a blank page or a picture.
class GraffitiBoardViewModel : public KAVOViewModel {
public:
    using KAVOViewModel::KAVOViewModel;

    std::string className() const override { return "GraffitiBoardViewModel"; }

protected:
    void initialize() override {
        KAVOViewModel::initialize();
        title.set("手绘");
    }
};
