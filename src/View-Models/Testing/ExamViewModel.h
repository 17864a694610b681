#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Models/Items/ViewInteractiveModel.h"
#include "View-Models/BaseClass/KAVOWebViewModel.h"

// The test page: the bundle's question page, the paper it is handed, the answers kept on the
// device per user and test, and the hand-in that sends them in one batch and logs it. Made with
// "userName", "examID", "userInfo", "Data" (paper JSON text), "Count", "rewrite" ("SourceId",
// "UserType", "TestType", "ClassCode"), "title" and "interactiveModel".
//
//   page->saveData(message, [](const HandInConfirmation& ask) { /* show ask.text */ });
//   page->postAnswers([](const HandInOutcome& outcome) { /* toast, overlay or pop */ });
class ExamViewModel : public KAVOWebViewModel {
public:
    ExamViewModel(Creation creation, KAVOViewModelServicesPtr services, Value params);

    // What the student is asked before a hand-in: the questions left, or the minutes spent.
    struct HandInConfirmation {
        bool questionsLeft = false;
        std::string text;
    };
    // A stage of a hand-in, for the screen to show: the answers saved (and the hand-in being
    // logged), then handed in or refused.
    struct HandInOutcome {
        enum Kind { Saved, Handed, SaveRefused, LogRefused } kind = SaveRefused;
        // The toast or overlay text of a refusal.
        std::string message;
    };

    std::string userName;
    std::string examID;
    Value userInfo;
    std::string data;
    std::string pageCount;
    Value rewrite;
    std::shared_ptr<ViewInteractiveModel> interactiveModel;

    // The page's "getData": the paper and the answers stored so far.
    Value getData() const;
    // The page's "saveData": stores the answer of "postData" in place of an earlier one, then,
    // when "isSubmit" is 1, calls `handIn` with what to ask.
    void saveData(const Value& message, std::function<void(const HandInConfirmation& ask)> handIn);
    // The page's "getUseTime": the seconds spent, as decimal text.
    std::string getUseTime() const;
    // What a hand-in asks now.
    HandInConfirmation handInConfirmation() const;
    // Sends every stored answer in one batch and logs the hand-in; `report` runs on the main loop
    // with Saved, then Handed or LogRefused, or only with SaveRefused.
    void postAnswers(std::function<void(const HandInOutcome&)> report);

    std::string className() const override { return "ExamViewModel"; }

protected:
    void initialize() override;

private:
    void logHandIn(std::function<void(const HandInOutcome&)> report);
    void markDone();

    std::string userId_;
};
