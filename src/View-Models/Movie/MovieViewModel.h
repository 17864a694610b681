#pragma once

#include "View-Models/BaseClass/KAVOTableViewModel.h"

// The video list ("视频") that the study hub opens. Made with the services object and no parameters.
class MovieViewModel : public KAVOTableViewModel {
public:
    using KAVOTableViewModel::KAVOTableViewModel;

    std::string className() const override { return "MovieViewModel"; }

protected:
    void initialize() override {
        KAVOTableViewModel::initialize();
        title.set("视频");
    }
};
