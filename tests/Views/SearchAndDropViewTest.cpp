/*
 * Drives a search overlay and a pull-down picture through simulated touches, and checks what their
 * owners are told and at what moment. Both fixtures build a fresh view in SetUp, add it to the
 * window and record its callbacks in a member, which the tests compare with exact expected values.
 * The base SetUp has to run first because the window is used straight after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/UIKit/ScreenInspector.h"
#include "Views/DropAnimationView.h"
#include "Views/SearchView.h"
#include "support/WidgetFixture.h"

namespace {

class SearchViewTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        overlay = std::make_shared<SearchView>(UIScreen::mainScreen().bounds());
        // Each entry notes whether the overlay was already hidden when the callback ran, so a
        // single string comparison checks both the call and its order.
        overlay->setCancelBlock(
            [this] { events.push_back(overlay->isHidden() ? "cancel after hiding" : "cancel"); });
        overlay->setSearchBlock([this](const std::string& keyword) {
            events.push_back((overlay->isHidden() ? "search after hiding: " : "search: ") + keyword);
        });
        window->addSubview(overlay);
    }

    std::shared_ptr<SearchView> overlay;
    std::vector<std::string> events;
};

TEST_F(SearchViewTest, CancellingHidesTheOverlayBeforeTellingTheOwner) {
    struct Case {
        const char* name;
        std::function<void()> cancel;
    };
    // A failing ASSERT_TRUE leaves only the lambda, so the checks in the loop still run for that
    // case.
    const std::vector<Case> cases = {
        {"the cancel button", [] { ASSERT_TRUE(ScreenInspector::tapText("取消")); }},
        {"a touch on the darkened screen", [this] { window->sendTap(CGPointMake(160, 400)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        // The previous case left the overlay hidden, which would make the isHidden check below
        // pass without proving anything.
        overlay->setHidden(false);
        c.cancel();
        EXPECT_TRUE(overlay->isHidden());
        EXPECT_EQ(events, std::vector<std::string>{"cancel after hiding"});
    }
}

TEST_F(SearchViewTest, TheSearchKeyHidesTheOverlayAndHandsOverTheKeyword) {
    ASSERT_TRUE(overlay->searchBar->tap());
    EXPECT_TRUE(overlay->searchBar->isEditing());
    // Starting to edit must report nothing; the keyword goes out only with the search key.
    EXPECT_TRUE(events.empty());
    overlay->searchBar->typeText("物理");
    ASSERT_TRUE(overlay->searchBar->pressSearch());
    EXPECT_TRUE(overlay->isHidden());
    EXPECT_FALSE(overlay->searchBar->isEditing());
    EXPECT_EQ(events, std::vector<std::string>{"search after hiding: 物理"});
}

TEST_F(SearchViewTest, IsBuiltAsTheListsExpectIt) {
    EXPECT_EQ(overlay->searchBar->frame(), CGRectMake(9, 20, 320 - 58, 38));
    EXPECT_EQ(overlay->searchBar->placeholder(), "搜索");
    EXPECT_EQ(overlay->searchBar->inputTraits().returnKeyType(), UIReturnKeyType::Search);
    auto cancel = ScreenInspector::findViewWithText("取消");
    ASSERT_TRUE(cancel);
    // The bar ends at 9 + 262 = 271, so the button starts 5 points further on at 276 and ends at
    // 314.
    EXPECT_EQ(cancel->frame(), CGRectMake(9 + 320 - 58 + 5, 20, 38, 38));
}

class DropAnimationViewTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        drop = std::make_shared<DropAnimationView>(CGRectMake(100, 0, 36, 60));
        drop->setImage(UIImage::imageNamed("ring"));
        drop->setCompleteBlock([this] { ++completions; });
        window->addSubview(drop);
    }

    // Returns null when the picture carries no pan recognizer, so callers have to check the result
    // before using it.
    std::shared_ptr<UIPanGestureRecognizer> pan() const {
        for (const auto& recognizer : drop->imgView->gestureRecognizers()) {
            if (auto pan = std::dynamic_pointer_cast<UIPanGestureRecognizer>(recognizer)) return pan;
        }
        return nullptr;
    }

    std::shared_ptr<DropAnimationView> drop;
    int completions = 0;
};

TEST_F(DropAnimationViewTest, APullStretchesThePictureAndTheReleaseSpringsItBack) {
    std::vector<CGFloat> heights;
    auto recognizer = pan();
    ASSERT_TRUE(recognizer);
    // The height is read during the drag because the release restores the frame. A pull of 40 on a
    // picture 60 high gives the expected 100, provided the view has resized the picture by the
    // time this target runs.
    recognizer->addTarget(nullptr, [&](const std::shared_ptr<UIGestureRecognizer>& r) {
        if (r->state() == UIGestureRecognizerState::Changed)
            heights.push_back(drop->imgView->frame().size.height);
    });
    ASSERT_TRUE(recognizer->performPan(CGPointMake(118, 40), CGPointMake(0, 40)));
    EXPECT_EQ(heights, std::vector<CGFloat>{100});
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(drop->imgView->frame(), CGRectMake(0, 20, 36, 60));
}

TEST_F(DropAnimationViewTest, ATapRunsTheCompletionOnce) {
    ASSERT_TRUE(ScreenInspector::tap(drop->imgView));
    EXPECT_EQ(completions, 1);
}

}  // namespace
