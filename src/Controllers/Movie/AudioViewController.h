#pragma once

#include "Controllers/BaseClass/KAVOViewController.h"
#include "View-Models/Movie/AudioViewModel.h"

// The audio page.
class AudioViewController : public KAVOViewController {
public:
    explicit AudioViewController(std::shared_ptr<AudioViewModel> viewModel)
        : KAVOViewController(std::move(viewModel)) {}

    std::string className() const override { return "AudioViewController"; }
};
