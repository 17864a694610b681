#pragma once

#include <optional>
#include <string>

#include "View-Models/BaseClass/KAVOTableViewModel.h"

// One of the student's class lists by status: the whole list in one request, one class per
// section, and a tap opens the class detail. The three lists differ only in what they send.
//
//   list->requestDataCommand->execute(2);   // status "2"
class MyClassListViewModel : public KAVOTableViewModel {
public:
    using KAVOTableViewModel::KAVOTableViewModel;

    // Input: the status code as a number.
    std::shared_ptr<Command> requestDataCommand;
    // The classes of the last successful reply, or null.
    Property<Value> dataLists;

    // Asks for the classes of `status` when subscribed and completes once the reply is handled.
    Signal<Value> loadDataWithStatus(int status);
    // One section per MyClassModel; none for a null list.
    static std::optional<KAVOSections> dataSourceWithdatas(const Value& datas);

    // The status this list asks for, and the order it sends (none: no order field).
    virtual int status() const = 0;
    virtual std::optional<std::string> order() const { return std::nullopt; }

protected:
    void initialize() override;
};

// Classes under way ("上课中").
class InClassViewModel : public MyClassListViewModel {
public:
    using MyClassListViewModel::MyClassListViewModel;
    int status() const override { return 0; }
    std::string className() const override { return "InClassViewModel"; }

protected:
    void initialize() override;
};

// Classes not started yet ("未开课"), earliest first.
class NoClassViewModel : public MyClassListViewModel {
public:
    using MyClassListViewModel::MyClassListViewModel;
    int status() const override { return 2; }
    std::optional<std::string> order() const override { return "asc"; }
    std::string className() const override { return "NoClassViewModel"; }
};

// Finished classes ("已结课").
class FinishedClassViewModel : public MyClassListViewModel {
public:
    using MyClassListViewModel::MyClassListViewModel;
    int status() const override { return 1; }
    std::string className() const override { return "FinishedClassViewModel"; }
};
