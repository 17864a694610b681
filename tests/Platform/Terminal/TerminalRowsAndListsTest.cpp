// Piped sessions that reach what a screen prints and the old commands could not: a counter button
// by the number it shows, one of several alike by the row it lies in, rows above and below the
// view, the list inside a container of pages, and the backdrop of a panel in front.
#include <gtest/gtest.h>

#include <set>

#include "Platform/UIKit/PopupPresenter.h"
#include "Platform/UIKit/UIButton.h"
#include "Platform/UIKit/UILabel.h"
#include "TerminalFixtureViews.h"
#include "TerminalScreenFixture.h"

namespace {

using namespace TerminalFixtures;

// A window in front that holds a panel at its bottom and goes when a touch meets it outside the
// panel, as the enrolment pickers' window does.
class PanelWindow : public UIWindow {
public:
    PanelWindow() : UIWindow(CGRectMake(0, 0, 320, 568)) {
        setWindowLevel(UIWindowLevelAlert);
        auto panel = std::make_shared<UIView>(CGRectMake(0, 368, 320, 200));
        panel->setBackgroundColor(UIColor::whiteColor());
        auto label = std::make_shared<UILabel>(CGRectMake(15, 10, 100, 20));
        label->setText("选择年级");
        panel->addSubview(label);
        addSubview(panel);
    }
    bool handlesTouches() const override { return true; }
    void touchesBegan(const std::vector<UITouch>&) override { setHidden(true); }
};

// A search's overlay as the lists lay it into themselves: its own bar over a darkened screen, whose
// touches the overlay takes to end the search.
class SearchOverlay : public UIView {
public:
    explicit SearchOverlay(CGRect frame) : UIView(frame) {
        setBackgroundColor(UIColor::colorWithWhite(0, 0.5));
        auto bar = std::make_shared<UIView>(CGRectMake(0, 0, frame.size.width, 64));
        bar->setBackgroundColor(UIColor::whiteColor());
        addSubview(bar);
        auto shade = std::make_shared<UIView>(CGRectMake(0, 64, frame.size.width, frame.size.height - 64));
        shade->setBackgroundColor(UIColor::colorWithWhite(0, 0.5));
        addSubview(shade);
    }
    int ended = 0;
    bool handlesTouches() const override { return true; }
    void touchesBegan(const std::vector<UITouch>&) override {
        ++ended;
        setHidden(true);
    }
};

// A view that counts how often it is laid out.
class LayoutCounter : public UIView {
public:
    int layouts = 0;
    void layoutSubviews() override { ++layouts; }
};

class TerminalRowsAndListsTest : public TerminalScreenFixture {
protected:
    void SetUp() override {
        TerminalScreenFixture::SetUp();
        window->makeKeyAndVisible();
    }

};

}  // namespace

TEST_F(TerminalRowsAndListsTest, ACounterButtonIsTappedByTheNumberItShowsRatherThanALabelAlike) {
    auto header = std::make_shared<UILabel>(CGRectMake(10, 80, 40, 20));
    header->setText("4");
    window->addSubview(header);
    int praised = 0;
    auto counter = std::make_shared<CounterButton>(CGRectMake(160, 300, 160, 40), "4");
    counter->addTarget(nullptr, [&](const auto&) { ++praised; }, UIControlEventTouchUpInside);
    window->addSubview(counter);

    std::string transcript = run("tap 4\n");

    EXPECT_EQ(status, 0) << transcript;
    EXPECT_EQ(praised, 1) << transcript;
}

TEST_F(TerminalRowsAndListsTest, ATapToggleOrSwipeNamingARowActsOnThatRowAlone) {
    auto list = std::make_shared<LessonList>(3);
    addList(list, CGRectMake(0, 64, 320, 400), window);

    std::string transcript = run(
        "tap button_unselected in row 1\n"
        "toggle 提醒 in row 2\n"
        "tap button_unselected in row 7\n");

    EXPECT_EQ(list->ticked, std::set<int>{1}) << transcript;
    EXPECT_EQ(list->reminded, std::set<int>{2}) << transcript;
    EXPECT_NE(transcript.find("! nothing that shows \"button_unselected\" in row 7 takes a tap\n"), std::string::npos)
        << transcript;
    EXPECT_EQ(status, 1);
}

TEST_F(TerminalRowsAndListsTest, ASwitchBelowTheViewAndARowAboveItAreScrolledTo) {
    auto list = std::make_shared<LessonList>(40);
    list->switchRow = 30;
    addList(list, CGRectMake(0, 64, 320, 400), window);

    std::string transcript = run(
        "toggle 消息免打扰\n"
        "tap 第1课\n"
        "end\n"
        "row 第2课\n");

    EXPECT_EQ(status, 0) << transcript;
    EXPECT_EQ(list->reminded, std::set<int>{30}) << transcript;
    EXPECT_EQ(list->picked, (std::vector<int>{1, 2})) << transcript;
}

TEST_F(TerminalRowsAndListsTest, ATextNoRowShowsIsRefusedAfterLookingAtEachRowAFewTimesAtMost) {
    // A page at a time down the list, each page costs what it shows, not the rows above it nor
    // the rest the list holds: the rows looked at grow with the list, where laying out every row
    // again for each page made them grow with its square (hundreds of times the list here), and
    // so did laying out again at each page all the list holds, its side index of a title a
    // section included. A view laid into the list that asks to be laid out as the list scrolls
    // tells how often that happened.
    constexpr int kRows = 1500;
    struct Case {
        const char* title;
        int sections;
        int rowsEach;
    } cases[] = {{"one section", 1, kRows}, {"a section a row", kRows, 1}};
    for (const auto& c : cases) {
        for (const char* command : {"tap 第99999期", "row 第99999期"}) {
            auto list = std::make_shared<PeriodList>(c.sections, c.rowsEach);
            auto table = addList(list, CGRectMake(0, 64, 320, 504), window);
            auto laidIn = std::make_shared<LayoutCounter>();
            table->addSubview(laidIn);
            list->scrolled = [laidIn] { laidIn->setNeedsLayout(); };
            table->layoutIfNeeded();
            size_t before = table->rowsLookedAt();
            laidIn->layouts = 0;

            std::string transcript = run(std::string(command) + "\n");

            EXPECT_EQ(status, 1) << c.title << transcript;
            EXPECT_NE(transcript.find("! "), std::string::npos) << c.title << transcript;
            EXPECT_LE(table->rowsLookedAt() - before, 4u * kRows) << c.title << " " << command;
            EXPECT_LE(laidIn->layouts, 5) << c.title << " " << command;
            table->removeFromSuperview();
        }
    }
}

TEST_F(TerminalRowsAndListsTest, ASwitchThatNoScrollingBringsIntoViewIsSaidToBeOutOfView) {
    auto clip = std::make_shared<UIView>(CGRectMake(0, 64, 320, 100));
    clip->setClipsToBounds(true);
    window->addSubview(clip);
    auto row = std::make_shared<UIView>(CGRectMake(0, 200, 320, 44));
    clip->addSubview(row);
    auto label = std::make_shared<UILabel>(CGRectMake(15, 12, 150, 20));
    label->setText("消息免打扰");
    row->addSubview(label);
    auto toggle = std::make_shared<UISwitch>(CGRectMake(250, 7, 51, 31));
    row->addSubview(toggle);

    std::string transcript = run("toggle 消息免打扰\n");

    EXPECT_EQ(status, 1);
    EXPECT_FALSE(toggle->isOn());
    EXPECT_NE(transcript.find("! \"消息免打扰\" is out of view, and no scrolling brings it into view\n"),
              std::string::npos)
        << transcript;
}

TEST_F(TerminalRowsAndListsTest, RefreshAndEndReachTheListInsideAContainerOfPages) {
    struct Case {
        const char* name;
        bool containerScrolls;
    } cases[] = {{"a container that does not scroll", false}, {"pages side by side", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        resetUIKit();
        window = std::make_shared<UIWindow>();
        window->makeKeyAndVisible();
        auto pages = std::make_shared<UIScrollView>(CGRectMake(0, 64, 320, 504));
        pages->setContentSize({640, 504});
        pages->setPagingEnabled(true);
        pages->setScrollEnabled(c.containerScrolls);
        window->addSubview(pages);
        auto list = std::make_shared<LessonList>(30);
        addList(list, CGRectMake(0, 0, 320, 504), pages);

        std::string transcript = run("refresh\nend\n");

        EXPECT_EQ(status, 0) << transcript;
        EXPECT_LT(list->lowest, 0) << transcript;
        EXPECT_GT(list->highest, 30 * 44 - 504 - 1) << transcript;
    }
}

TEST_F(TerminalRowsAndListsTest, ATapBehindAPanelsBackdropLandsOnTheBackdropAndSaysSo) {
    int tapped = 0;
    auto grade = std::make_shared<UIButton>(CGRectMake(10, 100, 100, 40));
    grade->setTitle("高一", UIControlStateNormal);
    grade->addTarget(nullptr, [&](const auto&) { ++tapped; }, UIControlEventTouchUpInside);
    window->addSubview(grade);
    auto panel = std::make_shared<PanelWindow>();
    panel->makeKeyAndVisible();

    std::string transcript = run("tap 高一\n");

    EXPECT_TRUE(panel->isHidden()) << transcript;
    EXPECT_EQ(tapped, 0);
    EXPECT_NE(transcript.find("! \"高一\" lies behind the backdrop of the panel in front; the tap landed on the backdrop"),
              std::string::npos)
        << transcript;
    EXPECT_EQ(status, 1);
    panel->setHidden(true);
}

TEST_F(TerminalRowsAndListsTest, ATapBehindAPopupsDimmedBackgroundLandsOnItWhenItClosesOnATap) {
    struct Case {
        const char* name;
        bool closesOnATap;
        const char* told;
    };
    const Case cases[] = {
        {"closes on a tap", true,
         "! \"力学小测\" lies behind the backdrop of the panel in front; the tap landed on the backdrop"},
        {"closes by its button only", false, "! \"力学小测\" is covered\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto list = std::make_shared<UIView>(window->bounds());
        window->addSubview(list);
        int opened = 0;
        auto test = std::make_shared<UIButton>(CGRectMake(10, 100, 300, 44));
        test->setTitle("力学小测", UIControlStateNormal);
        test->addTarget(nullptr, [&](const auto&) { ++opened; }, UIControlEventTouchUpInside);
        list->addSubview(test);
        auto pop = std::make_shared<UIView>(CGRectMake(0, 0, 200, 150));
        pop->setBackgroundColor(UIColor::whiteColor());
        int closed = 0;
        std::function<void()> backdropTapped;
        if (c.closesOnATap) backdropTapped = [&] { ++closed; };
        auto popup = PopupPresenter::show(list, pop, backdropTapped);

        std::string transcript = run("tap 力学小测\n");

        EXPECT_EQ(closed, c.closesOnATap ? 1 : 0) << transcript;
        EXPECT_EQ(opened, 0) << transcript;
        EXPECT_NE(shownAfterEcho(transcript, "tap 力学小测").find(c.told), std::string::npos) << transcript;
        list->removeFromSuperview();
    }
}

TEST_F(TerminalRowsAndListsTest, ATapBehindASearchsDarkenedScreenEndsTheSearchAndSaysSo) {
    auto list = std::make_shared<LessonList>(3);
    auto table = addList(list, CGRectMake(0, 0, 320, 568), window);
    auto search = std::make_shared<SearchOverlay>(window->bounds());
    table->addSubview(search);

    std::string transcript = run("tap 第2课\n");

    EXPECT_EQ(search->ended, 1) << transcript;
    EXPECT_TRUE(list->picked.empty()) << transcript;
    EXPECT_EQ(shownAfterEcho(transcript, "tap 第2课")
                  .find("! \"第2课\" lies behind the backdrop of the panel in front; the tap landed on the backdrop"),
              0u)
        << transcript;
    EXPECT_EQ(status, 1);
}
