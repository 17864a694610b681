/*
 * Joins the ticks of a teacher's two class tabs into one selection. setMyTeacher makes both tabs
 * afresh, and the confirm command collects their ticked classes, passes them to the delegate and
 * then leaves the screen.
 */
#include "View-Models/ClassSignUp/MyTeacherClassViewModel.h"

void MyTeacherClassViewModel::initialize() {
    KAVOViewModel::initialize();
    std::weak_ptr<MyTeacherClassViewModel> weak =
        std::static_pointer_cast<MyTeacherClassViewModel>(shared_from_this());
    confirmCommand = std::make_shared<Command>([weak](const Value&) {
        if (auto self = weak.lock()) {
            // Hands the classes over before either pop, so the delegate has them by the time its
            // screen is back.
            self->commitSelectedArray();
            self->services()->popViewModelAnimated(false);
            self->services()->popViewModelAnimated(false);
        }
        return Signal<Value>::empty();
    });
}

void MyTeacherClassViewModel::setMyTeacher(std::shared_ptr<MyTeacher> teacher) {
    myTeacher_ = std::move(teacher);
    title.set(myTeacher_ ? myTeacher_->name.value_or("") : std::string());
    // Without a teacher the title is empty and the tabs are still made, with a null parameter.
    Value parameter = myTeacher_ ? Value(myTeacher_) : Value();
    myTeacherNoClassViewModel = create<MyTeacherNoClassViewModel>(services(), parameter);
    myTeacherInClassViewModel = create<MyTeacherInClassViewModel>(services(), parameter);
}

Value::Array MyTeacherClassViewModel::selectedClasses() const {
    Value::Array classes;
    for (const MyTeacherClassTabViewModel* tab :
         {static_cast<const MyTeacherClassTabViewModel*>(myTeacherNoClassViewModel.get()),
          static_cast<const MyTeacherClassTabViewModel*>(myTeacherInClassViewModel.get())}) {
        // The tabs are null until setMyTeacher has run; confirming before that hands over an empty
        // array.
        if (!tab) continue;
        Value::Array ticked = tab->selectedClasses();
        classes.insert(classes.end(), ticked.begin(), ticked.end());
    }
    return classes;
}

void MyTeacherClassViewModel::commitSelectedArray() {
    if (delegate) delegate->selectedMyTeacherClassArray(selectedClasses());
}
