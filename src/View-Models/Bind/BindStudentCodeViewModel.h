#pragma once

#include <memory>
#include <string>

#include "Platform/Reactive/Signal.h"
#include "View-Models/BaseClass/KAVOViewModel.h"

// The binding of a student code to the signed-in account ("绑定学员号"), pushed with no parameters
// from the empty study lists and the personal information page. The code and the student's name
// are sent as typed; a binding bound asks the IM/class server to welcome the student.
class BindStudentCodeViewModel : public KAVOViewModel {
public:
    using KAVOViewModel::KAVOViewModel;

    std::shared_ptr<Command> welcomeCommand;
    Property<std::string> studentCode;
    // The student's name.
    Property<std::string> idNumber;
    Signal<bool> studentCodeSignal;
    Signal<bool> idNumberSignal;
    Signal<bool> validBindSignal;
    // Starts the binding and completes at once; the outcome leads to a result page.
    std::shared_ptr<Command> bindCommand;

    // Each subscription asks for the welcome message and sends nothing, whatever the answer.
    Signal<Value> sendWelcomeMsg() const;

    std::string className() const override { return "BindStudentCodeViewModel"; }

protected:
    void initialize() override;

private:
    void bind();
};
