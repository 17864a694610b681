#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Platform/Foundation/Value.h"
#include "Platform/UIKit/UIButton.h"
#include "Platform/UIKit/UILabel.h"
#include "Platform/UIKit/UIView.h"

// The start-test pop-up: asks the exam service for the test's paper at once (by paper id for an
// account without a student code, else by test id) and shows its question count and parts; its
// start button hands the paper on only once it has loaded. Made with {"examID", "userInfo",
// "userType"}.
class TestPopView : public UIView {
public:
    using InterBlock =
        std::function<void(const std::string& json, const std::string& examID, const std::string& pageCount)>;

    TestPopView(std::function<void()> cancelBlock, InterBlock interBlock, const Value& parameters);

    // The first line and the part lines of a paper payload, and the question count (the sum over
    // its parts; a part whose number is not a number counts 0).
    struct Outline {
        std::string allCount;
        std::string detail;
        std::string pageCount;
    };
    static Outline outlineOfPaper(const Value& payload);

    void cancelClick();
    void scantronClick();

    std::shared_ptr<UILabel> allCountLabel;
    std::shared_ptr<UILabel> detailLabel;
    std::shared_ptr<UIButton> startButton;
    std::shared_ptr<UIButton> cancelButton;
    bool enabelNextButton = false;
    std::string json;
    std::string pageCount;
    std::string examID;

    std::string className() const override { return "TestPopView"; }

private:
    void requestPaper(const Value& parameters);

    std::function<void()> cancelBlock_;
    InterBlock interBlock_;
    // Replies that arrive after the pop-up has gone do nothing.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
