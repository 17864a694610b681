#pragma once

#include <functional>
#include <string>

#include "View-Models/BaseClass/KAVOViewModel.h"

// The class-code scanner. Whoever opens it sets `block`, which hears the code read and whether
// reading succeeded.
class ScanCodeViewModel : public KAVOViewModel {
public:
    using KAVOViewModel::KAVOViewModel;

    std::function<void(const std::string& text, bool success)> block;

    std::string className() const override { return "ScanCodeViewModel"; }
};
