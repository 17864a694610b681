#pragma once

#include "View-Models/BaseClass/KAVOTableViewModel.h"

// Picks one of the student's teachers to choose classes from.
class MyTeacherListViewModel : public KAVOTableViewModel {
public:
    using KAVOTableViewModel::KAVOTableViewModel;

    std::string className() const override { return "MyTeacherListViewModel"; }
};
