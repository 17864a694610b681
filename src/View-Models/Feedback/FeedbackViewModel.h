#pragma once

#include <memory>
#include <string>

#include "View-Models/BaseClass/KAVOViewModel.h"

// The feedback page ("意见反馈"), pushed from the settings: one line of free text for the course
// service.
class FeedbackViewModel : public KAVOViewModel {
public:
    using KAVOViewModel::KAVOViewModel;

    static constexpr size_t kMaximumLength = 1000;

    // 1 while `inputString` holds 1 to 1000 UTF-16 units, else 0.
    Signal<int> validInputSignal;
    // The typed text without line breaks and without spaces and tabs around it.
    Property<std::string> inputString;

    // Each subscription sends `inputString` with the current user's id and school id ("0" without
    // an account row), then one text to show, and completes: "反馈提交成功!", the reply's message,
    // or the transport error's description.
    Signal<Value> sendFeedBack() const;

    std::string className() const override { return "FeedbackViewModel"; }

protected:
    void initialize() override;
};
