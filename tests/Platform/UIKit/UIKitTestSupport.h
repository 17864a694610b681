#pragma once

#include <string>
#include <vector>

#include "Platform/Foundation/RunLoop.h"
#include "Platform/UIKit/SystemAlert.h"
#include "Platform/UIKit/UIApplication.h"
#include "Platform/UIKit/UIKeyInput.h"
#include "Platform/UIKit/UIScreen.h"
#include "Platform/UIKit/UIViewController.h"
#include "support/ManualClockFixture.h"

// A screen that writes its lifecycle calls into a shared log ("A will appear").
class RecordingScreen : public UIViewController {
public:
    RecordingScreen(std::string name, std::vector<std::string>* log) : name_(std::move(name)), log_(log) {}

    void viewDidLoad() override { record("load"); }
    void viewWillAppear(bool) override { record("will appear"); }
    void viewDidAppear(bool) override { record("did appear"); }
    void viewWillDisappear(bool) override { record("will disappear"); }
    void viewDidDisappear(bool) override { record("did disappear"); }

    std::string className() const override { return name_; }

private:
    void record(const std::string& what) { log_->push_back(name_ + " " + what); }
    std::string name_;
    std::vector<std::string>* log_;
};

// A view that shows one text, as a label would.
class TextView : public UIView {
public:
    TextView(std::string text, CGRect frame) : UIView(frame), text_(std::move(text)) {}
    void describe(ScreenDescription& d) const override { d.addLine("text " + quotedForDescription(text_)); }
    std::string accessibilityLabel() const override { return text_; }

private:
    std::string text_;
};

// A field that takes typed text.
class TypingField : public UIView, public UIKeyInput {
public:
    TypingField(std::string placeholder, CGRect frame)
        : UIView(frame), placeholder_(std::move(placeholder)) {}
    bool canBecomeFirstResponder() const override { return true; }
    bool hasText() const override { return !text.empty(); }
    void insertText(const std::string& typed) override { text += typed; }
    void deleteBackward() override {
        if (!text.empty()) text.pop_back();
    }
    std::string inputPlaceholder() const override { return placeholder_; }
    std::string text;

private:
    std::string placeholder_;
};

// Fresh process-wide UIKit state around each test: manual clock, empty main loop, default
// screen, no alerts, a fresh application.
class UIKitTest : public ManualClockTest {
protected:
    void SetUp() override {
        ManualClockTest::SetUp();
        UIScreen::mainScreen().reset();
        SystemAlert::removeAllShownAlerts();
        UIApplication::sharedApplication().reset();
    }
    void TearDown() override {
        SystemAlert::removeAllShownAlerts();
        UIApplication::sharedApplication().reset();
        ManualClockTest::TearDown();
    }
};
