#pragma once

#include "View-Models/BaseClass/KAVOViewModel.h"

// Password reset, opened from the sign-in screen with no parameters.
class ResetPwdViewModel : public KAVOViewModel {
public:
    using KAVOViewModel::KAVOViewModel;

    std::string className() const override { return "ResetPwdViewModel"; }
};
