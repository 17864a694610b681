#pragma once

#include <memory>

#include "View-Models/BaseClass/KAVOTableViewModel.h"

// The user centre, the "我" tab of the home screen, made with the services object and no
// parameters. Each command pushes the screen of one entry.
class MyViewModel : public KAVOTableViewModel {
public:
    using KAVOTableViewModel::KAVOTableViewModel;

    std::shared_ptr<Command> settingsCommand;
    std::shared_ptr<Command> mySubscribeCommand;
    // Opens the teachers with `resource` "1".
    std::shared_ptr<Command> myTeachersCommand;
    std::shared_ptr<Command> myClassCommand;
    std::shared_ptr<Command> myClassmatesCommand;
    std::shared_ptr<Command> myInfoCommand;
    std::shared_ptr<Command> myCollectionCommand;
    std::shared_ptr<Command> myOrderCenterCommand;
    std::shared_ptr<Command> myAppCollentionCommand;

    std::string className() const override { return "MyViewModel"; }

protected:
    void initialize() override;
};
