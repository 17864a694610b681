#pragma once

#include "Controllers/BaseClass/KAVOViewController.h"
#include "View-Models/ClassSignUp/ClassRemindSendedViewModel.h"

// The classes a teacher recommended in a chat ("推荐的班级").
class ClassRemindSendedViewController : public KAVOViewController {
public:
    explicit ClassRemindSendedViewController(std::shared_ptr<ClassRemindSendedViewModel> viewModel)
        : KAVOViewController(std::move(viewModel)) {}

    std::string className() const override { return "ClassRemindSendedViewController"; }
};
