/*
 * Drives gesture recognisers in two ways: straight through their perform methods, and by a tap
 * sent to a window, which settles whether a button or a recogniser gets it. Handlers append to a
 * log local to the test, so a comparison shows what fired and in what order. The last test also
 * asks the window for a tap's outcome and holds it against what sendTap then delivers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/UIKit/UIButton.h"
#include "Platform/UIKit/UIGestureRecognizers.h"
#include "Platform/UIKit/UIWindow.h"

namespace {

// A sheet's tap closes it, except on its items, as a pop-up menu decides.
class OutsideItemsOnly : public UIGestureRecognizerDelegate {
public:
    explicit OutsideItemsOnly(std::shared_ptr<UIView> item) : item_(std::move(item)) {}
    // The item's frame is in its superview's coordinates, so the item must be a direct subview of
    // the recogniser's view for the two to match. With the sheet at y 64, a window tap at {100,
    // 114} is {100, 50} in the sheet, inside an item at {70, 30, 70, 90}, and the recogniser may
    // not begin.
    bool gestureRecognizerShouldBegin(UIGestureRecognizer& recognizer) override {
        return !CGRectContainsPoint(item_->frame(), recognizer.locationInView(recognizer.view().get()));
    }

private:
    std::shared_ptr<UIView> item_;
};

}  // namespace

TEST(GestureTest, RecognisersFireOnlyWhenEnabledAndTheirViewTakesTouches) {
    auto window = std::make_shared<UIWindow>();
    auto card = std::make_shared<UIView>(CGRectMake(10, 10, 100, 100));
    window->addSubview(card);
    window->makeKeyAndVisible();
    std::vector<std::string> log;
    auto press = std::make_shared<UILongPressGestureRecognizer>([&](const auto& r) {
        log.push_back(
            std::string(r->state() == UIGestureRecognizerState::Began ? "press began" : "press ended") +
            " at " + std::to_string(static_cast<int>(r->locationInView(card.get()).x)));
    });
    auto pan = std::make_shared<UIPanGestureRecognizer>([&](const auto& r) {
        // The cast reaches translationInView and holds because this handler is given to a pan
        // recogniser alone.
        auto& p = static_cast<UIPanGestureRecognizer&>(*r);
        log.push_back("pan " + std::to_string(static_cast<int>(p.state())) + " dy " +
                      std::to_string(static_cast<int>(p.translationInView(card.get()).y)));
    });
    auto doubleTap =
        std::make_shared<UITapGestureRecognizer>([&](const auto&) { log.push_back("double tap"); });
    doubleTap->setNumberOfTapsRequired(2);
    card->addGestureRecognizer(press);
    card->addGestureRecognizer(pan);
    card->addGestureRecognizer(doubleTap);

    EXPECT_TRUE(press->performLongPress({30, 30}));
    EXPECT_TRUE(pan->performPan({30, 30}, {0, 40}));
    EXPECT_FALSE(doubleTap->recognizesTap()) << "a window's single tap is not a double tap";
    // performTap stands for the whole gesture, here both taps, and so fires once.
    EXPECT_TRUE(doubleTap->performTap({30, 30}));
    // Locations are in the card, whose origin is at 10, so x 30 reads as 20. A pan fires three
    // times, in states 1, 2 and 3 (began, changed, ended), with no translation yet at the first.
    EXPECT_EQ(log, (std::vector<std::string>{"press began at 20", "press ended at 20", "pan 1 dy 0",
                                             "pan 2 dy 40", "pan 3 dy 40", "double tap"}));

    log.clear();
    press->setEnabled(false);
    EXPECT_FALSE(press->performLongPress({30, 30}));
    // The pan recogniser is still enabled, so its refusal comes from the hidden view.
    card->setHidden(true);
    EXPECT_FALSE(pan->performPan({30, 30}, {0, 40}));
    auto loose = std::make_shared<UIPanGestureRecognizer>([&](const auto&) { log.push_back("loose"); });
    EXPECT_FALSE(loose->performPan({0, 0}, {1, 1})) << "not attached to a view";
    EXPECT_TRUE(log.empty());
}

TEST(GestureTest, TheDelegateDecidesWhereATapBegins) {
    auto window = std::make_shared<UIWindow>();
    auto sheet = std::make_shared<UIView>(CGRectMake(0, 64, 320, 504));
    auto item = std::make_shared<UIButton>(CGRectMake(70, 30, 70, 90));
    sheet->addSubview(item);
    window->addSubview(sheet);
    window->makeKeyAndVisible();
    std::vector<std::string> log;
    item->addTarget(
        nullptr, [&](const auto&) { log.push_back("item"); }, UIControlEventTouchUpInside);
    auto close = std::make_shared<UITapGestureRecognizer>([&](const auto&) { log.push_back("close"); });
    auto delegate = std::make_shared<OutsideItemsOnly>(item);
    close->setDelegate(delegate);
    sheet->addGestureRecognizer(close);

    window->sendTap({100, 64 + 50});
    window->sendTap({250, 64 + 300});
    // Each tap sets off one handler: the first lands on the button, the second at {250, 300} in
    // the sheet, outside the item, where the delegate lets the recogniser begin.
    EXPECT_EQ(log, (std::vector<std::string>{"item", "close"}));
    EXPECT_FALSE(close->performTap({100, 64 + 50})) << "performed taps ask the delegate too";
}

TEST(GestureTest, ATapsOutcomeIsFoundWithoutSettingItOffAndDeliveredByTheSameRule) {
    auto window = std::make_shared<UIWindow>();
    auto sheet = std::make_shared<UIView>(CGRectMake(0, 0, 320, 300));
    auto save = UIButton::buttonWithType(UIButtonType::Custom);
    save->setFrame(CGRectMake(10, 10, 100, 40));
    auto caption = std::make_shared<UIView>(CGRectMake(10, 100, 100, 40));
    sheet->addSubview(save);
    sheet->addSubview(caption);
    window->addSubview(sheet);
    window->makeKeyAndVisible();
    std::vector<std::string> log;
    save->addTarget(nullptr, [&](const auto&) { log.push_back("save"); }, UIControlEventTouchUpInside);
    auto closing = std::make_shared<UITapGestureRecognizer>([&](const auto&) { log.push_back("close"); });
    sheet->addGestureRecognizer(closing);

    struct Case {
        const char* name;
        CGPoint point;
        bool cancelsTouches;
        bool recognized;
        std::shared_ptr<UIResponder> taker;
        std::vector<std::string> delivered;
    };
    const Case cases[] = {
        {"a button takes its own tap before the sheet's recogniser", {50, 30}, true, false, save, {"save"}},
        {"the recogniser takes a tap beside the button", {50, 120}, true, true, nullptr, {"close"}},
        {"touches go on when the recogniser lets them", {50, 120}, false, true, nullptr, {"close"}},
        {"nothing is hit outside the sheet", {50, 400}, true, false, nullptr, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        closing->setCancelsTouchesInView(c.cancelsTouches);
        log.clear();

        // Asked before the tap is sent, while log is empty, so anything the question set off would
        // show.
        TapOutcome outcome = window->tapOutcome(c.point);
        EXPECT_TRUE(log.empty()) << "finding the outcome sets nothing off";
        EXPECT_EQ(!outcome.recognizers.empty(), c.recognized);
        // Touches go to the hit view unless a recogniser takes the tap and cancels them. At {50,
        // 120} that gives false with cancelsTouches and true without, yet touchTaker is null both
        // times because the caption is a plain view.
        EXPECT_EQ(outcome.touchesDelivered, outcome.hit && !(c.recognized && c.cancelsTouches));
        EXPECT_EQ(outcome.touchTaker, c.taker);
        window->sendTap(c.point);
        EXPECT_EQ(log, c.delivered);
    }
}
