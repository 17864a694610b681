#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/UIKit/UIButton.h"
#include "Platform/UIKit/UIImageView.h"
#include "Platform/UIKit/UILabel.h"
#include "Platform/UIKit/UIPageControl.h"
#include "Platform/UIKit/UISegmentedControl.h"
#include "Platform/UIKit/UISlider.h"
#include "Platform/UIKit/UIWindow.h"

using namespace std::chrono_literals;

namespace {

std::string describeView(const UIView& view) {
    ScreenDescription description;
    view.describeTree(description);
    return description.text();
}

// Runs what is already posted to the main loop.
void drainMainLoop() {
    // The marker is posted last, so once it has run, the work posted before it has run too. The 30
    // seconds are only a limit for a loop that hangs. A failed ASSERT here ends this helper, not
    // the test that called it.
    bool reached = false;
    RunLoop::main().post([&] { reached = true; });
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return reached; }, 30s));
}

}  // namespace

TEST(ButtonTest, StateValuesFallBackToTheNormalState) {
    auto red = UIColor::redColor();
    auto gray = UIColor::grayColor();
    struct Case {
        const char* name;
        std::function<void(UIButton&)> configure;
        std::string title;
        UIColor color;
        std::string image;
    };
    const std::vector<Case> cases = {
        {"normal only", [](UIButton&) {}, "获取验证码", UIColor::whiteColor(), "cha"},
        {"disabled without its own values", [](UIButton& b) { b.setEnabled(false); }, "获取验证码",
         UIColor::whiteColor(), "cha"},
        {"disabled with its own title and colour",
         [&](UIButton& b) {
             b.setTitle("重新获取[59]", UIControlStateDisabled);
             b.setTitleColor(gray, UIControlStateDisabled);
             b.setEnabled(false);
         },
         "重新获取[59]", gray, "cha"},
        {"selected image",
         [&](UIButton& b) {
             b.setImage(UIImage::imageNamed("shoucangshixin"), UIControlStateSelected);
             b.setTitleColor(red, UIControlStateSelected);
             b.setSelected(true);
         },
         "获取验证码", red, "shoucangshixin"},
        {"selected and highlighted has no values of its own",
         [&](UIButton& b) {
             // Selected and highlighted together form a state of their own. With no title set for
             // that pair, the button falls back to the normal title and not to the one for
             // selected.
             b.setTitle("选中", UIControlStateSelected);
             b.setSelected(true);
             b.setHighlighted(true);
         },
         "获取验证码", UIColor::whiteColor(), "cha"},
        {"title removed for the state falls back",
         [&](UIButton& b) {
             b.setTitle("x", UIControlStateHighlighted);
             // nullopt removes the entry for the state, which differs from an empty title: the
             // lookup falls back to the normal title again.
             b.setTitle(std::nullopt, UIControlStateHighlighted);
             b.setHighlighted(true);
         },
         "获取验证码", UIColor::whiteColor(), "cha"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto button = UIButton::buttonWithType(UIButtonType::Custom);
        button->setTitle("获取验证码", UIControlStateNormal);
        button->setImage(UIImage::imageNamed("cha"), UIControlStateNormal);
        c.configure(*button);
        EXPECT_EQ(button->currentTitle(), c.title);
        EXPECT_EQ(button->currentTitleColor(), c.color);
        ASSERT_NE(button->currentImage(), nullptr);
        EXPECT_EQ(button->currentImage()->name(), c.image);
        // The label is compared after layout, which is when the button must have passed its
        // current title and colour on to it.
        button->layoutIfNeeded();
        EXPECT_EQ(button->titleLabel()->text(), c.title) << "the title label shows the current title";
        EXPECT_EQ(button->titleLabel()->textColor(), c.color);
    }
}

TEST(ButtonTest, SystemButtonsTakeTheTintAndDescribeTitleImageAndState) {
    auto button = std::make_shared<UIButton>(CGRectMake(0, 0, 100, 40), UIButtonType::System);
    button->setTitle("登录", UIControlStateNormal);
    // No title colour was set, so a system button uses its tint, and a fixed grey once it is
    // disabled.
    EXPECT_EQ(button->currentTitleColor(), button->tintColor());
    button->setEnabled(false);
    EXPECT_EQ(button->currentTitleColor(), UIColor::colorWithRGB255(142, 142, 147));
    EXPECT_EQ(describeView(*button), "button \"登录\" disabled\n") << "its own label is not repeated";

    auto picture = std::make_shared<UIButton>(CGRectMake(0, 0, 20, 20));
    picture->setBackgroundImage(UIImage::imageNamed("cha"), UIControlStateNormal);
    picture->setSelected(true);
    EXPECT_EQ(describeView(*picture), "button background \"cha\" selected\n");
}

TEST(ButtonTest, LaysOutImageThenTitleCentredWithTheirInsets) {
    UIImage::registerNamedImage("icon25", {25, 25});
    auto button = std::make_shared<UIButton>(CGRectMake(0, 0, 200, 50));
    button->setImage(UIImage::imageNamed("icon25"), UIControlStateNormal);
    button->setTitle("赞", UIControlStateNormal);
    button->layoutIfNeeded();
    // Image 25 + title 15 (one full-width character at 15 points) centred in 200.
    EXPECT_EQ(button->imageView()->frame(), CGRectMake(80, 12.5, 25, 25));
    // Each part is centred in the height of 50 by itself: the image at (50 - 25) / 2 = 12.5, and
    // the title, 18 high at 15 points, at (50 - 18) / 2 = 16.
    EXPECT_EQ(button->titleLabel()->frame(), CGRectMake(105, 16, 15, 18));
    // The widths add up, 25 + 15 = 40, and the taller part, the image, gives the height.
    EXPECT_EQ(button->sizeThatFits(CGSizeZero), CGSizeMake(40, 25));

    // An inset on one side shifts the centre by half its size: 10 on the right moves the image
    // from 80 to 75, and 6 on the left moves the title from 105 to 108.
    button->setImageEdgeInsets(UIEdgeInsetsMake(0, 0, 0, 10));
    button->setTitleEdgeInsets(UIEdgeInsetsMake(0, 6, 0, 0));
    button->layoutIfNeeded();
    EXPECT_EQ(button->imageView()->frame().origin.x, 75) << "centred: moved by half the difference";
    EXPECT_EQ(button->titleLabel()->frame().origin.x, 108);
    // The registry of named images is shared, so icon25 must not remain for later tests.
    UIImage::clearRegisteredImages();
}

TEST(LabelTest, SizesWithTheFixedMetric) {
    struct Case {
        const char* name;
        std::string text;
        CGFloat fontSize;
        int lines;
        CGFloat width;
        CGSize expected;
    };
    const std::vector<Case> cases = {
        {"one line ignores the width", "abcdefghij", 10, 1, 20, {50, 12}},
        {"Chinese is full width", "暂无内容", 15, 1, 0, {60, 18}},
        {"unlimited lines wrap at the width", "暂无内容暂无内容", 15, 0, 50, {45, 54}},
        {"two lines at most", "暂无内容暂无内容", 15, 2, 50, {45, 36}},
        {"line breaks start lines", "ab\ncd", 10, 0, 0, {10, 24}},
        {"empty", "", 17, 0, 100, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UILabel label;
        label.setText(c.text);
        label.setFont(UIFont::systemFontOfSize(c.fontSize));
        label.setNumberOfLines(c.lines);
        EXPECT_EQ(label.sizeThatFits({c.width, 1000}), c.expected);
    }
}

TEST(LabelTest, ShowsWhatFitsItsBoundsCutByTheLineBreakMode) {
    struct Case {
        const char* name;
        NSLineBreakMode mode;
        int lines;
        CGSize size;
        std::vector<std::string> shown;
    };
    // Ten characters of 5 points; "…" is 10 points wide.
    const std::string text = "abcdefghij";
    // In a width of 30 the ellipsis takes 10 and leaves 20, room for four letters; clipping uses
    // all 30 for six. With two lines of 20, the first holds four letters and the second only two
    // before the ellipsis. A height too small for one line still shows one, and an empty size cuts
    // nothing.
    const std::vector<Case> cases = {
        {"fits", NSLineBreakMode::ByTruncatingTail, 1, {50, 12}, {"abcdefghij"}},
        {"tail", NSLineBreakMode::ByTruncatingTail, 1, {30, 12}, {"abcd…"}},
        {"head", NSLineBreakMode::ByTruncatingHead, 1, {30, 12}, {"…ghij"}},
        {"middle", NSLineBreakMode::ByTruncatingMiddle, 1, {30, 12}, {"ab…ij"}},
        {"clipped", NSLineBreakMode::ByClipping, 1, {30, 12}, {"abcdef"}},
        {"two lines then tail", NSLineBreakMode::ByTruncatingTail, 0, {20, 24}, {"abcd", "ef…"}},
        {"shorter than a line still shows one",
         NSLineBreakMode::ByTruncatingTail,
         0,
         {100, 5},
         {"abcdefghij"}},
        {"not laid out shows everything", NSLineBreakMode::ByTruncatingTail, 1, {0, 0}, {"abcdefghij"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UILabel label(CGRect{CGPointZero, c.size});
        label.setFont(UIFont::systemFontOfSize(10));
        label.setText(text);
        label.setLineBreakMode(c.mode);
        label.setNumberOfLines(c.lines);
        EXPECT_EQ(label.displayedLines(), c.shown);
    }
    UILabel label(CGRectMake(0, 0, 100, 20));
    label.setText("暂无订阅");
    EXPECT_EQ(describeView(label), "label \"暂无订阅\"\n");
    label.setText("");
    EXPECT_EQ(describeView(label), "") << "an empty label shows nothing";
}

TEST(LabelTest, AOneLineLabelThatAdjustsShrinksItsFontToFitDownToItsMinimumScale) {
    struct Case {
        const char* name;
        std::string text;
        bool adjusts;
        CGFloat minimumScale;
        int lines;
        CGSize size;
        std::vector<std::string> shown;
        CGFloat fontSize;
    };
    // Two characters take 34 points at 17 points; the badge is 30 wide.
    const std::vector<Case> cases = {
        {"a fixed font is cut", "高物", false, 0, 1, {30, 30}, {"…"}, 17},
        {"shrinks until it fits", "高物", true, 0, 1, {30, 30}, {"高物"}, 15},
        {"a text that fits keeps its font", "物", true, 0, 1, {30, 30}, {"物"}, 17},
        {"no smaller than the minimum scale", "高物", true, 0.95, 1, {30, 30}, {"…"}, 16.15},
        {"a long text shrinks to a 1-point font",
         std::string(300, 'x'),
         true,
         0,
         1,
         {30, 30},
         {std::string(58, 'x') + "…"},
         1},
        {"more lines wrap instead", "高物", true, 0, 2, {30, 60}, {"高", "物"}, 17},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UILabel label(CGRect{CGPointZero, c.size});
        label.setText(c.text);
        label.setAdjustsFontSizeToFitWidth(c.adjusts);
        label.setMinimumScaleFactor(c.minimumScale);
        label.setNumberOfLines(c.lines);
        EXPECT_EQ(label.displayedLines(), c.shown);
        // A scaled size such as 16.15 comes from floating-point arithmetic, so it is compared with
        // a small tolerance.
        EXPECT_NEAR(label.displayedFont().pointSize(), c.fontSize, 1e-9);
    }
}

TEST(LabelTest, AHugeTextIsWrappedOnceAndCutToWhatItsBoundsShow) {
    std::string middle;
    for (int i = 0; i < 10'000'000; ++i) middle += "数";
    // Only the first and last characters differ from the rest, which shows whether a cut kept the
    // right end of the text.
    const std::string huge = "首" + middle + "尾";
    const std::string nine = "数数数数数数数数数";
    struct Case {
        NSLineBreakMode mode;
        int lines;
        CGSize size;
        std::vector<std::string> shown;
    };
    // Characters of 10 points, ten to a line of 100.
    const std::vector<Case> cases = {
        {NSLineBreakMode::ByTruncatingTail, 1, {100, 12}, {"首数数数数数数数数…"}},
        {NSLineBreakMode::ByTruncatingHead, 1, {100, 12}, {"…数数数数数数数数尾"}},
        {NSLineBreakMode::ByTruncatingMiddle, 1, {100, 12}, {"首数数数数…数数数尾"}},
        {NSLineBreakMode::ByTruncatingHead, 0, {100, 36}, {"首" + nine, nine + "数", "…数数数数数数数数尾"}},
        {NSLineBreakMode::ByClipping, 0, {100, 24}, {"首" + nine, nine + "数"}},
    };
    for (const auto& c : cases) {
        UILabel label(CGRect{CGPointZero, c.size});
        label.setFont(UIFont::systemFontOfSize(10));
        label.setLineBreakMode(c.mode);
        label.setNumberOfLines(c.lines);
        label.setText(huge);
        // Twenty draws of one unchanged text would be very slow if each wrapped ten million
        // characters again. The label may keep its result only while text and width stay the same,
        // which the steps after the loop check.
        for (int draw = 0; draw < 20; ++draw) EXPECT_EQ(label.displayedLines(), c.shown);
    }

    UILabel label(CGRectMake(0, 0, 100, 12));
    label.setFont(UIFont::systemFontOfSize(10));
    label.setText(huge);
    EXPECT_EQ(label.displayedLines(), std::vector<std::string>{"首数数数数数数数数…"});
    label.setText("短");
    EXPECT_EQ(label.displayedLines(), std::vector<std::string>{"短"}) << "a new text is wrapped anew";
    label.setText(huge);
    label.setFrame(CGRectMake(0, 0, 50, 12));
    EXPECT_EQ(label.displayedLines(), std::vector<std::string>{"首数数数…"}) << "so is a new width";
}

class ImageViewTest : public ::testing::Test {
protected:
    // One recorded load: its address, the handle to answer it with, and a flag that turns true
    // when the view gives the load up.
    struct Request {
        std::string url;
        UIImageView::LoadCompletion done;
        std::shared_ptr<bool> givenUp;
    };

    void SetUp() override {
        RunLoop::main().reset();
        // The loader answers nothing by itself, so a test decides when and in what order replies
        // come. The flag is shared because the cancel callback and the record both need it, and
        // either may outlive the other.
        UIImageView::setImageLoader([this](const std::string& url, size_t, UIImageView::LoadCompletion done) {
            auto givenUp = std::make_shared<bool>(false);
            done.onCancel([givenUp] { *givenUp = true; });
            requests.push_back({url, done, givenUp});
        });
    }
    void TearDown() override {
        // The installed loader points at this fixture and would dangle after the test. The loop is
        // reset so that tasks left over do not run in a later test.
        UIImageView::setImageLoader(nullptr);
        RunLoop::main().reset();
    }

    std::string shownName(const UIImageView& view) {
        auto image = view.displayedImage();
        return image ? image->name() : "";
    }

    std::vector<Request> requests;
};

TEST_F(ImageViewTest, ShowsThePlaceholderThenTheLoadedPictureOnTheMainLoop) {
    auto view = std::make_shared<UIImageView>(CGRectMake(0, 0, 60, 60));
    std::vector<std::string> completed;
    view->setImageWithURL("http://127.0.0.1/a.png", UIImage::imageNamed("icon_portrait"),
                          [&](std::shared_ptr<UIImage> image, const std::string& url) {
                              completed.push_back(url + (image ? " loaded" : " failed"));
                          });
    EXPECT_EQ(shownName(*view), "icon_portrait");
    EXPECT_EQ(view->imageURL(), "http://127.0.0.1/a.png");
    ASSERT_EQ(requests.size(), 1u);

    // The loader answers on its own thread; the picture appears on the main loop.
    std::thread worker([&] { requests[0].done(std::make_shared<UIImage>("a.png", CGSizeMake(60, 60))); });
    worker.join();
    EXPECT_EQ(shownName(*view), "icon_portrait");
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return shownName(*view) == "a.png"; }, 30s));
    EXPECT_EQ(completed, (std::vector<std::string>{"http://127.0.0.1/a.png loaded"}));
}

TEST_F(ImageViewTest, DropsRepliesForAViewThatMovedOnOrWentAway) {
    auto view = std::make_shared<UIImageView>();
    view->setImageWithURL("http://x/old.png", UIImage::imageNamed("shipin"));
    view->setImageWithURL("http://x/new.png", UIImage::imageNamed("shipin"));
    ASSERT_EQ(requests.size(), 2u);
    // The reply to the first request comes after the view has asked for a second picture, as
    // happens when a table reuses a row's cell.
    requests[0].done(std::make_shared<UIImage>("old.png", CGSizeMake(1, 1)));
    drainMainLoop();
    EXPECT_EQ(shownName(*view), "shipin") << "the reused view never shows the old row's picture";

    requests[1].done(nullptr);
    drainMainLoop();
    EXPECT_EQ(shownName(*view), "shipin") << "a failed load keeps the placeholder";

    view->setImageWithURL("", UIImage::imageNamed("touxiang"));
    EXPECT_EQ(requests.size(), 2u) << "an empty URL loads nothing";
    EXPECT_EQ(shownName(*view), "touxiang");

    view->setImageWithURL("http://x/late.png", nullptr);
    // Copies the handle so that the reply can be given after the view is destroyed. Nothing is
    // left to compare then; the reply must simply do no harm.
    auto late = requests.back().done;
    view.reset();
    late(std::make_shared<UIImage>("late.png", CGSizeMake(1, 1)));
    drainMainLoop();
}

TEST_F(ImageViewTest, GivesUpALoadNoOneWillSee) {
    struct Case {
        const char* name;
        std::function<void(std::shared_ptr<UIImageView>& view, UIView& screen, UIWindow& window)> act;
        bool givenUp;
        bool shown = true;
    };
    // What ends a load is a new picture or address, an explicit stop, leaving the window or the
    // view's end. A move from one parent to another in the same window must not end it.
    const Case cases[] = {
        {"given another address", [](auto& view, auto&, auto&) { view->setImageWithURL("http://x/b.png"); }, true},
        {"given a picture", [](auto& view, auto&, auto&) { view->setImage(UIImage::imageNamed("shipin")); }, true},
        {"told to stop", [](auto& view, auto&, auto&) { view->cancelCurrentImageLoad(); }, true},
        {"taken off the screen", [](auto& view, auto&, auto&) { view->removeFromSuperview(); }, true},
        {"its screen taken from the window", [](auto&, auto& screen, auto&) { screen.removeFromSuperview(); }, true},
        {"gone", [](auto& view, auto&, auto&) { view.reset(); }, true, false},
        {"moved within the window", [](auto& view, auto&, auto& window) { window.addSubview(view); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        requests.clear();
        auto window = std::make_shared<UIWindow>();
        auto screen = std::make_shared<UIView>(window->bounds());
        window->addSubview(screen);
        auto view = std::make_shared<UIImageView>(CGRectMake(0, 0, 60, 60));
        // The "gone" case leaves the view out of the tree, because a parent would hold it too and
        // resetting the local pointer would not destroy it.
        if (c.shown) screen->addSubview(view);
        view->setImageWithURL("http://x/a.png", UIImage::imageNamed("icon_portrait"));
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_FALSE(*requests[0].givenUp);

        c.act(view, *screen, *window);
        EXPECT_EQ(*requests[0].givenUp, c.givenUp);
        // Answers even a load that was given up, to show that a late reply is ignored. In the case
        // that moves the view, the same reply must show its picture.
        requests[0].done(std::make_shared<UIImage>("a.png", CGSizeMake(60, 60)));
        drainMainLoop();
        if (view) EXPECT_EQ(shownName(*view) == "a.png", !c.givenUp);
        // A second address makes a second request, and giving up the first must leave that one
        // running.
        for (size_t later = 1; later < requests.size(); ++later) EXPECT_FALSE(*requests[later].givenUp);
    }
}

TEST_F(ImageViewTest, AViewBackInAWindowAsksAgainForThePictureItWaitedFor) {
    auto window = std::make_shared<UIWindow>();
    auto view = std::make_shared<UIImageView>(CGRectMake(0, 0, 60, 60));
    window->addSubview(view);
    std::vector<std::string> completed;
    view->setImageWithURL("http://x/a.png", UIImage::imageNamed("icon_portrait"),
                          [&](std::shared_ptr<UIImage>, const std::string& url) { completed.push_back(url); });
    view->removeFromSuperview();
    // Leaving the window stops the load but keeps the address and the caller's completion, so the
    // load can start again when the view returns.
    EXPECT_EQ(view->loadingURL(), "http://x/a.png") << "still wanted";
    EXPECT_EQ(requests.size(), 1u) << "not asked again out of a window";

    window->addSubview(view);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].url, "http://x/a.png");
    requests[1].done(std::make_shared<UIImage>("a.png", CGSizeMake(60, 60)));
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return shownName(*view) == "a.png"; }, 30s));
    // The completion passed with the first request runs once, for the second request's reply.
    EXPECT_EQ(completed, std::vector<std::string>{"http://x/a.png"});

    view->removeFromSuperview();
    window->addSubview(view);
    EXPECT_EQ(requests.size(), 2u) << "a picture that came is not asked for again";
}

TEST(SegmentedControlTest, OnlyAPersonsChangeOfSegmentFiresValueChanged) {
    auto control = std::make_shared<UISegmentedControl>(std::vector<UISegmentedControl::Item>{
        std::string("上课中"), std::string("未开课"), std::string("已结课")});
    control->setFrame(CGRectMake(0, 0, 180, 29));
    std::vector<int> changes;
    control->addTarget(
        nullptr,
        [&](const auto& sender) {
            changes.push_back(static_cast<UISegmentedControl&>(*sender).selectedSegmentIndex());
        },
        UIControlEventValueChanged);

    control->setSelectedSegmentIndex(0);
    EXPECT_TRUE(changes.empty()) << "selecting from code fires nothing";
    // A tap on the selected segment is accepted and returns true, but nothing changes, so no event
    // is sent. A disabled segment refuses the tap and returns false.
    EXPECT_TRUE(control->tapSegment(0));
    EXPECT_TRUE(changes.empty()) << "the selected segment again";
    EXPECT_TRUE(control->tapSegment(2));
    control->setEnabledForSegmentAtIndex(false, 1);
    EXPECT_FALSE(control->tapSegment(1));
    EXPECT_EQ(changes, (std::vector<int>{2}));
    EXPECT_EQ(describeView(*control), "segments \"上课中\" \"未开课\" [\"已结课\"]\n");

    std::vector<std::string> logged;
    setLogSink([&](const std::string& line) { logged.push_back(line); });
    control->setSelectedSegmentIndex(3);
    // Removes the sink before `logged` goes out of scope, as the lambda holds a reference to it.
    setLogSink(nullptr);
    EXPECT_EQ(control->selectedSegmentIndex(), 2) << "an index past the segments is ignored";
    EXPECT_EQ(logged.size(), 1u);

    auto window = std::make_shared<UIWindow>();
    window->addSubview(control);
    window->makeKeyAndVisible();
    control->setEnabledForSegmentAtIndex(true, 1);
    // Three segments share 180 points, 60 each, so x 70 falls in the second, from 60 to 120. That
    // segment had to be enabled again first, or the tap would be refused.
    window->sendTap({70, 10});
    EXPECT_EQ(changes, (std::vector<int>{2, 1})) << "a tap picks the segment under the finger";
}

TEST(SmallControlsTest, PageControlAndSliderMoveByAPersonsHand) {
    auto pages = std::make_shared<UIPageControl>();
    pages->setNumberOfPages(4);
    // Pages count from 0, so with four pages 9 is brought down to 3.
    pages->setCurrentPage(9);
    EXPECT_EQ(pages->currentPage(), 3) << "kept on the last page";
    int pageChanges = 0;
    pages->addTarget(
        nullptr, [&](const auto&) { ++pageChanges; }, UIControlEventValueChanged);
    // Already on the last page, so the tap is taken but changes nothing; only the step back from 3
    // to 2 sends an event.
    EXPECT_TRUE(pages->tapNext());
    EXPECT_TRUE(pages->tapPrevious());
    EXPECT_EQ(pages->currentPage(), 2);
    EXPECT_EQ(pageChanges, 1) << "no page after the last one";
    EXPECT_EQ(UIPageControl::sizeForNumberOfPages(4), CGSizeMake(55, 37));
    EXPECT_EQ(describeView(*pages), "pages ○○●○\n");

    auto slider = std::make_shared<UISlider>();
    slider->setMaximumValue(120);
    std::vector<float> values;
    slider->addTarget(
        nullptr, [&](const auto& sender) { values.push_back(static_cast<UISlider&>(*sender).value()); },
        UIControlEventValueChanged);
    slider->setValue(30);
    EXPECT_TRUE(values.empty());
    // A drag past the end stops at the maximum of 120 and sends one event with that value, while
    // setValue from code sends none.
    EXPECT_TRUE(slider->slideTo(500));
    EXPECT_EQ(values, (std::vector<float>{120}));
    EXPECT_EQ(describeView(*slider), "slider 120 of 0–120\n");
}
