/*
 * Runs a test paper as a page driven by the app's bridge calls. "initJS" leads to "getData", whose
 * reply load() flattens from parts into one list of slots; render() then shows the slot at
 * current_ and builds buttons that lead back into choose(), next() and handIn(). Those three call
 * settle() before save(), so the time sent includes the stretch just ended.
 */
#include "Views/TestPages/QuestionPage.h"

#include "Platform/Foundation/Date.h"
#include "Platform/Foundation/DateFormatter.h"
#include "Platform/Foundation/Json.h"

namespace {

constexpr const char* kNext = "下一题";
constexpr const char* kHandIn = "交卷";

// Index 0 gives "A" and 2 gives "C"; the remainder keeps the result a capital letter.
std::string optionLetter(size_t index) {
    return std::string(1, static_cast<char>('A' + index % 26));
}

std::string nowText() {
    return DateFormatter("yyyy-MM-dd HH:mm:ss").stringFromDate(Date::now());
}

}  // namespace

void QuestionPage::registerFunctions(WebPageBridge& bridge) {
    // The handlers hold the page weakly, so a call or a reply that comes after the page has gone
    // does nothing.
    std::weak_ptr<BridgedPage> weak = weak_from_this();
    auto self = [weak] { return std::static_pointer_cast<QuestionPage>(weak.lock()); };
    bridge.registerHandler("initJS", [self](const Value&, const BridgeEndpoint::Reply&) {
        auto page = self();
        if (!page) return;
        page->bridge().callHandler("getData", Value(), [self](const Value& data) {
            if (auto page = self()) page->load(data);
        });
    });
    bridge.registerHandler("pause", [self](const Value&, const BridgeEndpoint::Reply&) {
        auto page = self();
        if (!page || !page->running_) return;
        // Must come before running_ is cleared, since settle() adds nothing once the page is
        // stopped.
        page->settle();
        page->running_ = false;
    });
    bridge.registerHandler("run", [self](const Value&, const BridgeEndpoint::Reply&) {
        auto page = self();
        // A repeated "run" is ignored; restarting since_ here would lose the time not yet settled.
        if (!page || page->running_) return;
        page->running_ = true;
        page->since_ = Clock::monotonicNow();
    });
}

void QuestionPage::load(const Value& data) {
    // The paper arrives as JSON text inside the reply, and so do the answers below, so both need
    // parsing again.
    auto paper = modelObjectWithDictionary<Data>(parseJson(data["testData"].string()).value_or(Value()));
    examId_ = paper->examId.string();
    slots_.clear();
    for (const auto& part : paper->list) {
        for (const auto& question : part->paperQuestions)
            slots_.push_back(Slot{question, part->partName.string(), "", Clock::Duration(0), ""});
    }
    auto answers = parseJson(data["answers"].string()).value_or(Value());
    if (answers.isArray()) {
        for (const Value& stored : answers.array()) {
            for (Slot& slot : slots_) {
                // Ids are compared as text, and the search goes on after a match, so a question
                // that occurs twice in the paper gets the stored answer in both slots.
                if (slot.question->questionId.string() != stored["question_id"].string()) continue;
                slot.answer = stored["answer"].string();
                // A time past the clock's range counts as none spent, as a missing one does.
                auto spent = static_cast<double>(stored["state_time"].integer());
                slot.spent = Clock::durationFromSeconds(spent).value_or(Clock::Duration(0));
                slot.enterTime = stored["enter_time"].string();
            }
        }
    }
    current_ = 0;
    running_ = true;
    since_ = Clock::monotonicNow();
    render();
}

void QuestionPage::render() {
    if (slots_.empty()) {
        show({"试卷没有题目"}, {});
        return;
    }
    Slot& slot = slots_[current_];
    // Stamped on the first showing only; a time restored with the answers or set earlier is kept.
    if (slot.enterTime.empty()) slot.enterTime = nowText();
    const auto& question = slot.question->question;
    std::vector<std::string> lines = {
        std::to_string(current_ + 1) + "/" + std::to_string(slots_.size()) + " " + slot.partName,
        question ? question->subjectContent.string() : ""};
    std::vector<Button> buttons;
    if (question) {
        for (size_t i = 0; i < question->options.size(); ++i) {
            std::string letter = optionLetter(i);
            lines.push_back(letter + ". " + question->options[i]->optionDesc.string());
            buttons.push_back({letter,
                               [weak = weak_from_this(), letter] {
                                   if (auto page = std::static_pointer_cast<QuestionPage>(weak.lock()))
                                       page->choose(letter);
                               },
                               slot.answer == letter});
        }
    }
    // Offered only when another question follows, which is why next() can advance current_ without
    // a bounds check.
    if (current_ + 1 < slots_.size()) buttons.push_back({kNext, whileAlive(&QuestionPage::next)});
    buttons.push_back({kHandIn, whileAlive(&QuestionPage::handIn)});
    show(lines, buttons);
}

void QuestionPage::choose(const std::string& option) {
    settle();
    slots_[current_].answer = option;
    save(slots_[current_], false);
    // Rendering again moves the selected mark to the chosen option.
    render();
}

void QuestionPage::next() {
    settle();
    // A question left without an answer is not saved here, whereas handIn() saves the current one
    // either way.
    if (!slots_[current_].answer.empty()) save(slots_[current_], false);
    ++current_;
    render();
}

void QuestionPage::handIn() {
    if (slots_.empty()) return;
    settle();
    save(slots_[current_], true);
}

void QuestionPage::settle() {
    if (!running_ || slots_.empty()) return;
    Clock::MonotonicTime now = Clock::monotonicNow();
    slots_[current_].spent += std::chrono::duration_cast<Clock::Duration>(now - since_);
    // Moving the start forward keeps time from being counted twice: started at 10 s and settled at
    // 14 s and 20 s, the question gains 4 and then 6.
    since_ = now;
}

void QuestionPage::save(const Slot& slot, bool isSubmit) {
    const auto& entry = *slot.question;
    Value rightAnswer = entry.question && entry.question->answer ? entry.question->answer->answer : Value();
    // state_time is cut to whole seconds, so 7.9 s is sent as 7; the slot itself keeps the full
    // duration.
    Value postData = Value::Dictionary{
        {"answer", slot.answer},
        {"enter_time", slot.enterTime},
        {"exam_id", examId_},
        {"paper_id", entry.paperId},
        {"question_id", entry.questionId},
        {"question_type", entry.questionType},
        {"right_answer", rightAnswer},
        {"score", entry.score},
        {"state_time", std::chrono::duration_cast<std::chrono::seconds>(slot.spent).count()},
        // The app writes its own test id here.
        {"test_id", ""}};
    bridge().callHandler("saveData",
                         Value::Dictionary{{"postData", postData}, {"isSubmit", isSubmit ? 1 : 0}});
}
