#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Platform/Foundation/NotificationCenter.h"
#include "View-Models/BaseClass/KAVOTableViewModel.h"

// The personal information page ("个人信息"), pushed from the user centre: the avatar row, then
// the student's facts, read from the current account row and again whenever it changes. An account
// without a student code is offered the binding.
class MyInfoViewModel : public KAVOTableViewModel {
public:
    using KAVOTableViewModel::KAVOTableViewModel;

    // Rows {"title": …, "value": …}; the first is the avatar with its URL.
    Property<Value> myInfoData;
    // The account row's type: 5 without a student code, 1 with one.
    Property<int64_t> userType;
    Signal<int64_t> isBandSignal;
    // Pushes the binding of a student code.
    std::shared_ptr<Command> bindCommand;

    Value loadData();
    // The avatar row alone, then the other rows; no sections for no rows.
    static KAVOSections dataSourceWithArray(const Value& rows);
    // Keeps a new portrait URL in the current account row, in a background save, and announces it.
    static void savePortraitUrl(const std::string& url);

    std::string className() const override { return "MyInfoViewModel"; }

protected:
    void initialize() override;

private:
    void showAccount();

    NotificationObserver accountObserver_;
};
