/*
 * Checks what the counter button and the three-button bar show: label, icon, colours, frames and
 * accessibility name. The table-driven tests build a fresh button for each row, set its
 * properties, run a layout pass and only then read the subviews, since the lit state reaches the
 * icon at layout. Another test separates the changes that show at once from those that wait for
 * that pass. Kinds travel as plain numbers: 0 for comment, 1 for favourite and 2 for praise.
 */
#include <gtest/gtest.h>

#include "Views/HorizontalImageButton.h"
#include "support/WidgetFixture.h"

namespace {

// Hue 0.46, saturation 0.71, brightness 0.75.
const UIColor kCounterGreen{0.2175, 0.75, 0.62223, 1};

class CounterButtonTest : public WidgetTest {};

// A count of 0 gives way to the word of the kind, so praise reads 赞 at 0 and "12" at 12. Style 1
// replaces a non-zero count with the logo text, and style 2 leaves the label empty. Kind 7 matches
// nothing and must give neither text nor icon.
TEST_F(CounterButtonTest, LabelAndIconFollowKindCountStyleAndLitState) {
    struct Case {
        const char* name;
        uint64_t type;
        uint64_t style;
        uint64_t amount;
        bool isSelect;
        uint64_t textColor;
        const char* label;
        const char* icon;  // null: no icon
    };
    const Case cases[] = {
        {"praise at 0", 2, 0, 0, false, 0, "赞", "zannoclick"},
        {"praise counted", 2, 0, 12, true, 0, "12", "zanclick"},
        {"favourite lit", 1, 0, 3, true, 0, "3", "shoucangshixin"},
        {"favourite not lit", 1, 0, 3, false, 0, "3", "shoucangkong"},
        {"comment lit looks the same", 0, 0, 0, true, 0, "评论", "commentclick"},
        {"comment not lit", 0, 0, 0, false, 0, "评论", "commentclick"},
        {"style 1 shows the logo text", 1, 1, 7, false, 0, "已收藏", "shoucangkong"},
        {"style 1 at 0 shows the name", 1, 1, 0, false, 0, "收藏", "shoucangkong"},
        {"style 2 leaves the label", 2, 2, 9, false, 0, "", "zannoclick"},
        {"white praise", 2, 0, 1, true, 1, "1", "Baizanclick"},
        {"white favourite", 1, 0, 0, false, 1, "收藏", "Baishoucangkong"},
        {"white comment", 0, 0, 0, true, 1, "评论", "Baicommentclick"},
        {"unknown kind", 7, 0, 0, true, 0, "", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto button = std::make_shared<HorizontalImageButton>(CGRectMake(0, 0, 106, 44));
        // Read before any setter runs, so this pins the default: 0 stands for the green look.
        EXPECT_EQ(button->textColor(), 0u);
        button->setType(c.type);
        button->setStyle(c.style);
        button->setLogoString("已收藏");
        button->setTextColor(c.textColor);
        button->setAmount(c.amount);
        button->setIsSelect(c.isSelect);
        button->layoutIfNeeded();

        EXPECT_EQ(button->amountLabel->text(), c.label);
        auto icon = button->iconImageView->image();
        if (c.icon) {
            // Stops the test here, because the next line dereferences the icon.
            ASSERT_NE(icon, nullptr);
            EXPECT_EQ(icon->name(), c.icon);
        } else {
            EXPECT_EQ(icon, nullptr);
        }
        // A non-zero text colour selects white text and drops the border; 0 keeps the green text
        // and a 0.3 border.
        EXPECT_EQ(button->amountLabel->textColor(), c.textColor ? UIColor::whiteColor() : kCounterGreen);
        EXPECT_EQ(button->layer().borderWidth, c.textColor ? 0 : 0.3);
    }
}

TEST_F(CounterButtonTest, CountShowsAtOnceAndTheLitStateAtTheNextRedraw) {
    auto button = std::make_shared<HorizontalImageButton>(CGRectMake(0, 0, 106, 44));
    button->setType(HorizontalImageButton::Praise);
    button->layoutIfNeeded();
    EXPECT_EQ(button->amountLabel->text(), "赞");
    EXPECT_EQ(button->layer().borderColor, UIColor::colorWithRGB255(227, 227, 229));

    button->setAmount(12);
    EXPECT_EQ(button->amountLabel->text(), "12");
    // The lit state alone leaves the old icon in place until the layout pass below, unlike the
    // count, which has already reached the label.
    button->setIsSelect(true);
    EXPECT_EQ(button->iconImageView->image()->name(), "zannoclick");
    button->layoutIfNeeded();
    EXPECT_EQ(button->iconImageView->image()->name(), "zanclick");

    // The icon ends at the middle; the number starts just right of it, both a little high.
    EXPECT_EQ(button->iconImageView->frame(), CGRectMake(53 - 25, 22 - 14, 25, 25));
    // The button is 106 by 44, so its middle is (53, 22): the icon spans x 28 to 53 and the label
    // starts one point further, at 54.
    EXPECT_EQ(button->amountLabel->frame(), CGRectMake(54, 22 - 9, 40, 14));
    EXPECT_EQ(button->amountLabel->font(), UIFont::systemFontOfSize(15));
    ScreenDescription description;
    button->describeTree(description);
    EXPECT_EQ(description.text(), "button \"12\" image \"zanclick\"\n");
}

TEST_F(CounterButtonTest, BarHoldsCommentFavouriteAndPraiseInThirdsOfTheScreen) {
    auto bar = std::make_shared<HorizontalView>(CGRectMake(0, 0, 320, 44));
    EXPECT_EQ(bar->backgroundColor(), UIColor::colorWithRGB255(245, 245, 248));
    struct Expected {
        std::shared_ptr<HorizontalImageButton> button;
        uint64_t type;
        CGFloat x;
    };
    // 320 / 3 has no exact binary value, so positions and widths are compared within 1e-9.
    const CGFloat third = 320.0 / 3;
    for (const auto& e : {Expected{bar->commentButton, 0, 0}, Expected{bar->collectButton, 1, third},
                          Expected{bar->clickButton, 2, 2 * third}}) {
        EXPECT_EQ(e.button->type(), e.type);
        EXPECT_EQ(e.button->style(), 0u);
        EXPECT_NEAR(e.button->frame().origin.x, e.x, 1e-9);
        EXPECT_NEAR(e.button->frame().size.width, third, 1e-9);
        EXPECT_EQ(e.button->frame().size.height, 44);
        EXPECT_EQ(e.button->superview(), bar);
    }
}

}  // namespace

TEST_F(CounterButtonTest, APersonNamesItByTheWordItShowsOrElseByItsIcon) {
    struct Case {
        const char* name;
        uint64_t type;
        uint64_t style;
        uint64_t amount;
        const char* named;
    };
    // A word on the label serves as the name, but a bare number does not: with a count of 12 the
    // name falls back to that of the icon.
    const Case cases[] = {
        {"no comments yet", HorizontalImageButton::Comment, 0, 0, "评论"},
        {"a count", HorizontalImageButton::Praise, 0, 12, "zannoclick"},
        {"the logo text", HorizontalImageButton::Favourite, 1, 3, "已收藏"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto button = std::make_shared<HorizontalImageButton>(CGRectMake(0, 0, 106, 44));
        button->setType(c.type);
        button->setStyle(c.style);
        button->setLogoString("已收藏");
        button->setAmount(c.amount);
        button->layoutIfNeeded();
        EXPECT_EQ(button->accessibilityLabel(), c.named);
    }
}
