#pragma once

#include <memory>
#include <string>

#include "View-Models/BaseClass/KAVOViewModel.h"

// The page every binding ends on when it succeeds: made with the student code just bound as its
// parameter; confirming makes the home screen the root.
class BindStudentCodeSuccessViewModel : public KAVOViewModel {
public:
    BindStudentCodeSuccessViewModel(Creation creation, KAVOViewModelServicesPtr services, Value params);

    std::string successMessage;
    std::shared_ptr<Command> confirmCommand;

    std::string className() const override { return "BindStudentCodeSuccessViewModel"; }

protected:
    void initialize() override;
};

// The page a refused or failed binding shows: made with the reason as its parameter; confirming
// closes it over the form it came from.
class BindStudentCodeFailedViewModel : public KAVOViewModel {
public:
    BindStudentCodeFailedViewModel(Creation creation, KAVOViewModelServicesPtr services, Value params);

    Property<std::string> failedMessage;
    std::shared_ptr<Command> confirmCommand;

    std::string className() const override { return "BindStudentCodeFailedViewModel"; }

protected:
    void initialize() override;
};
