#pragma once

#include <memory>
#include <string>
#include <vector>

#include "View-Models/BaseClass/KAVOTableViewModel.h"

// The member picker of a class group ("选择提醒人"): the group's teachers, bound students and
// unbound students, each a section when not empty, the signed-in user left out. Made with the
// class code text.
class ChatRemindViewModel : public KAVOTableViewModel {
public:
    ChatRemindViewModel(Creation creation, KAVOViewModelServicesPtr services, Value params);

    std::string classCode;
    // The last successful reply's payload; the sections follow it.
    Property<Value> dataDict;
    std::vector<std::string> titleIndexs;
    std::shared_ptr<Command> requestDataCommand;

    // The sections of a payload (sets `titleIndexs`).
    KAVOSections dataSourceWithData(const Value& payload);
    Signal<Value> requestData();

    std::string className() const override { return "ChatRemindViewModel"; }

protected:
    void initialize() override;
};
