#pragma once

#include <memory>
#include <string>

#include "Models/MyTeacher.h"
#include "View-Models/BaseClass/KAVOViewModel.h"
#include "View-Models/ClassSignUp/MyTeacherClassTabViewModel.h"

// Hears the classes ticked on a teacher's class tabs, as class dictionaries in tick order.
class MyTeacherClassSelectedProtocol {
public:
    virtual ~MyTeacherClassSelectedProtocol() = default;
    virtual void selectedMyTeacherClassArray(const Value::Array& classes) = 0;
};

// A teacher's classes in two tabs, not started and in progress, ticked for the sign-up cart.
// Each teacher set gets new tabs, so ticks never carry over; confirming hands the ticked
// classes to the delegate and goes back past the teacher picker.
class MyTeacherClassViewModel : public KAVOViewModel {
public:
    using KAVOViewModel::KAVOViewModel;

    const std::shared_ptr<MyTeacher>& myTeacher() const { return myTeacher_; }
    // New tabs for the teacher, titled with the teacher's name.
    void setMyTeacher(std::shared_ptr<MyTeacher> teacher);

    std::shared_ptr<MyTeacherNoClassViewModel> myTeacherNoClassViewModel;
    std::shared_ptr<MyTeacherInClassViewModel> myTeacherInClassViewModel;
    std::shared_ptr<Command> confirmCommand;
    // Held strongly: the picker keeps the cart screen it reports to.
    std::shared_ptr<MyTeacherClassSelectedProtocol> delegate;

    // The not-started ticks, then the in-progress ones, each in tick order.
    Value::Array selectedClasses() const;
    void commitSelectedArray();

    std::string className() const override { return "MyTeacherClassViewModel"; }

protected:
    void initialize() override;

private:
    std::shared_ptr<MyTeacher> myTeacher_;
};
