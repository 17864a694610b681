#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Http/HttpSessionManager.h"
#include "Platform/UIKit/UIButton.h"
#include "Platform/UIKit/UILabel.h"
#include "Platform/UIKit/UIViewController.h"
#include "TerminalScreenFixture.h"
#include "demo-school/FakeSchoolServer.h"

using namespace std::chrono_literals;

namespace {

// Many quiet moments: what the app awaits takes far longer than the terminal's sense of quiet,
// as a request does on a slow or loaded machine.
constexpr auto kSlowness = 12 * 30ms;

// A button whose answer comes from work that runs off the main loop's own work: the answer is
// what the command's screen must show.
class AskingScreen : public UIViewController {
public:
    explicit AskingScreen(std::function<void(std::function<void(std::string)> answer)> ask)
        : ask_(std::move(ask)) {}

    void viewDidLoad() override {
        answer_->setFrame(CGRectMake(10, 70, 300, 20));
        view()->addSubview(answer_);
        auto button = UIButton::buttonWithType(UIButtonType::Custom);
        button->setTitle("查询", UIControlStateNormal);
        button->setFrame(CGRectMake(10, 100, 60, 30));
        std::weak_ptr<UILabel> answer = answer_;
        button->addTarget(
            shared_from_this(),
            [this, answer](const auto&) {
                ask_([answer](std::string text) {
                    if (auto label = answer.lock()) label->setText(text);
                });
            },
            UIControlEventTouchUpInside);
        view()->addSubview(button);
    }

private:
    std::function<void(std::function<void(std::string)>)> ask_;
    std::shared_ptr<UILabel> answer_ = std::make_shared<UILabel>();
};

class TerminalSettleTest : public TerminalScreenFixture {
protected:
    void show(std::shared_ptr<AskingScreen> screen) {
        window->setRootViewController(screen);
        window->makeKeyAndVisible();
    }

    std::string answerShownAfterAsking() {
        std::string transcript = run("tap 查询\n");
        EXPECT_EQ(status, 0) << transcript;
        return shownAfterEcho(transcript, "tap 查询");
    }
};

}  // namespace

TEST_F(TerminalSettleTest, AnAnswerThatComesLateShowsOnTheScreenOfTheCommandThatAskedForIt) {
    FakeSchoolServer server;
    server.reply("/slow", "", [](const RecordedRequest&) {
        // The school is slow: the reply leaves long after the request came.
        std::this_thread::sleep_for(kSlowness);
        return ScriptedReply::raw(200, "text/plain", "找到 3 条");
    });
    HttpSessionManager session;
    DispatchQueue worker("slow work");

    struct Case {
        const char* name;
        std::function<void(std::function<void(std::string)>)> ask;
    } cases[] = {
        {"a request answered late",
         [&](auto answer) {
             session.GETData(
                 server.url("/slow"), [answer](int, const std::string& body) { answer(body); },
                 [answer](int, const HttpError&) { answer("失败"); });
         }},
        {"work on a queue of its own that ends late",
         [&](auto answer) {
             worker.async([answer] {
                 std::this_thread::sleep_for(kSlowness);
                 dispatchMain([answer] { answer("找到 3 条"); });
             });
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        show(std::make_shared<AskingScreen>(c.ask));

        std::string shown = answerShownAfterAsking();

        EXPECT_NE(shown.find("label \"找到 3 条\""), std::string::npos) << shown;
    }
}

TEST_F(TerminalSettleTest, AnAnimationThatTicksForEverDoesNotHideWhatTheCommandShowedForAWhile) {
    // Three out of step, as three spinners on one screen: the loop is never idle for a quiet moment.
    std::vector<std::unique_ptr<ScheduledTimer>> frames;
    for (int i = 0; i < 3; ++i) {
        dispatchAfter(i * 4ms, [&frames] {
            frames.push_back(std::make_unique<ScheduledTimer>(12ms, true, [] {}));
        });
    }
    show(std::make_shared<AskingScreen>([](auto answer) {
        answer("已保存");
        dispatchAfter(700ms, [answer] { answer(""); });
    }));

    std::string shown = answerShownAfterAsking();

    EXPECT_NE(shown.find("label \"已保存\""), std::string::npos) << shown;
}
