#pragma once

#include "View-Models/BaseClass/KAVOViewModel.h"

// Registration of a new account, opened from the sign-in screen with no parameters.
class RegistViewModel : public KAVOViewModel {
public:
    using KAVOViewModel::KAVOViewModel;

    std::string className() const override { return "RegistViewModel"; }
};
