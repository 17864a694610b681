#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "View-Models/BaseClass/KAVOTableViewModel.h"

// The classes a teacher recommended in a chat ("推荐的班级"), all ticked at first. Confirming
// stores the ticked classes the cart does not hold yet, reports the intent and opens the cart in
// place of this screen. Made with the recommendation's list of class objects (the keys of the
// message: "classCode", "className", ...).
class ClassRemindSendedViewModel : public KAVOTableViewModel {
public:
    ClassRemindSendedViewModel(Creation creation, KAVOViewModelServicesPtr services, Value params);

    // One class dictionary per recommended class, in message order.
    Property<Value::Array> dataList;
    // Each ticked class as row 0 of its section, in the order ticked.
    std::vector<NSIndexPath> selectedIndexs;
    Property<int> selectedAmount{0};
    // Input: 1 ticks every class, 0 unticks every class.
    std::shared_ptr<Command> selectAllCommand;
    std::shared_ptr<Command> confirmCommand;
    std::shared_ptr<Command> intentClassCommand;

    void setSelected(bool selected, const NSIndexPath& indexPath);
    Signal<Value> intentClass();
    // The 12-key class dictionary of one recommended class.
    static Value classDictionary(const Value& reminder);

    std::string className() const override { return "ClassRemindSendedViewModel"; }

protected:
    void initialize() override;

private:
    void selectAll(bool selected);
    void confirm();
    std::weak_ptr<ClassRemindSendedViewModel> weakSelf();
};
