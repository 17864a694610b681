#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Models/Exam/PaperModels.h"
#include "Platform/Foundation/Clock.h"
#include "Platform/WebViewBridge/BridgedPage.h"

// The bundle's question page, hosted headless. Once the app calls "initJS" it asks "getData" for
// the paper and the answers so far, and shows one question at a time: its text, its options as
// "A", "B", ..., "下一题" and "交卷". Each question is timed on the main loop's clock while the page
// runs ("pause" stops the clock, "run" starts it again); every choice, and the current question
// when leaving it, is saved with "saveData", and "交卷" saves the current question with
// "isSubmit" 1 so that the app asks to hand in.
class QuestionPage : public BridgedPage {
public:
    std::string title() const override { return "测试"; }

protected:
    void registerFunctions(WebPageBridge& bridge) override;

private:
    struct Slot {
        std::shared_ptr<PaperQuestions> question;
        std::string partName;
        std::string answer;
        Clock::Duration spent{0};
        std::string enterTime;
    };

    void load(const Value& data);
    void render();
    void choose(const std::string& option);
    void next();
    void handIn();
    // Adds the time since the clock last started to the current question.
    void settle();
    void save(const Slot& slot, bool isSubmit);

    std::string examId_;
    std::vector<Slot> slots_;
    size_t current_ = 0;
    bool running_ = false;
    Clock::MonotonicTime since_;
};
