#pragma once

#include <memory>
#include <string>

#include "Platform/Reactive/Signal.h"
#include "View-Models/BaseClass/KAVOViewModel.h"

// The binding offered right after registration ("绑定学员号"), presented with no parameters: the
// student's name (trimmed by the screen) and the student code, or leave for the home screen.
class LeadBindViewModel : public KAVOViewModel {
public:
    using KAVOViewModel::KAVOViewModel;

    Property<std::string> studentCode;
    Property<std::string> studentName;
    Signal<bool> studentCodeSignal;
    Signal<bool> studentNameSignal;
    Signal<bool> validBindSignal;
    // Executing until the binding's outcome is handled.
    std::shared_ptr<Command> bindCommand;

    // Reads the signed-in account now; each subscription binds once and completes.
    Signal<Value> bindStudentCode() const;
    // Makes a new home screen the root, on a later turn of the main loop: cancel and skip.
    void leave() const;

    std::string className() const override { return "LeadBindViewModel"; }

protected:
    void initialize() override;
};
