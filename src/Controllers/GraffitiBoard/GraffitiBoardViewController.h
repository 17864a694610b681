#pragma once

#include "Controllers/BaseClass/KAVOViewController.h"
#include "View-Models/GraffitiBoard/GraffitiBoardViewModel.h"

// The drawing board ("手绘").
class GraffitiBoardViewController : public KAVOViewController {
public:
    explicit GraffitiBoardViewController(std::shared_ptr<GraffitiBoardViewModel> viewModel)
        : KAVOViewController(std::move(viewModel)) {}

    std::string className() const override { return "GraffitiBoardViewController"; }
};
