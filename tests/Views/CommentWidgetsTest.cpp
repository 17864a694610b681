/*
 * Checks the pieces of a comment list: the model read from a service row, the table row that shows
 * it, and the bar in which a comment is typed. Rows are bound through setCommentAll, which fills
 * the labels and keeps the comment for the reply button. Pressing that button climbs from the row
 * to a screen that implements CommentPopping, here one that records what it is asked. The bar is
 * tested alone, where typed text and text set by code act differently on its send button.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Models/Comment.h"
#include "Platform/UIKit/UITableView.h"
#include "Platform/UIKit/UIViewController.h"
#include "Views/CommentPopping.h"
#include "Views/CommentTextView.h"
#include "Views/MovieDetailTableViewCell.h"
#include "support/WidgetFixture.h"

namespace {

class CommentWidgetsTest : public WidgetTest {
protected:
    // The first responder is found through a static call, so focus left by one test could reach
    // the next; it is given up before the base teardown runs.
    void TearDown() override {
        if (auto responder = UIResponder::currentFirstResponder()) responder->resignFirstResponder();
        WidgetTest::TearDown();
    }

    // Gives null for JSON that is not a dictionary, such as an array.
    static std::shared_ptr<Comment> comment(Value row) { return JsonModel::modelOfClass<Comment>(row); }

    static std::shared_ptr<MovieDetailTableViewCell> row() {
        return std::make_shared<MovieDetailTableViewCell>(UITableViewCellStyle::Default,
                                                          MovieDetailTableViewCell::kReuseIdentifier);
    }
};

// A screen that shows comment rows and notes what its rows ask of it.
class PoppingScreen : public UIViewController, public CommentPopping {
public:
    // Noted as "prompt / id", with "none" for a missing id, so one string comparison covers both
    // arguments.
    void _popCommentTextView(const std::string& prompt, const std::optional<std::string>& parentId) override {
        asked.push_back(prompt + " / " + parentId.value_or("none"));
    }
    std::vector<std::string> asked;
};

}  // namespace

TEST_F(CommentWidgetsTest, CommentTakesEveryKeyOfTheServiceRowAsItIs) {
    // Ids arrive in both forms, UserId as text and SourceId as a number. ReplyToUserId is sent as
    // the number 1002 and expected as the text "1002", while ParentId stays a number.
    auto full = comment(Value::Dictionary{{"Id", 7},
                                          {"UserId", "1001"},
                                          {"UserName", "王芳"},
                                          {"SourceId", 501},
                                          {"SourceType", 1},
                                          {"SourceAttribute", "class"},
                                          {"Comment", "好"},
                                          {"CreateTime", "2016-03-01 08:00:00"},
                                          {"ParentId", 3},
                                          {"SchoolId", 2},
                                          {"UserCode", "S001"},
                                          {"UserType", 1},
                                          {"Client", "ios"},
                                          {"ReplyTo", "李雷"},
                                          {"ReplyToUserId", 1002},
                                          {"HeaderUrl", "http://img/1001.png"}});
    ASSERT_TRUE(full);
    EXPECT_EQ(full->commentId, 7);
    EXPECT_EQ(full->userId, "1001");
    EXPECT_EQ(full->userName, "王芳");
    EXPECT_EQ(full->sourceId, 501);
    EXPECT_EQ(full->sourceType, 1);
    EXPECT_EQ(full->sourceAttribute, "class");
    EXPECT_EQ(full->comment, "好");
    EXPECT_EQ(full->createTime, "2016-03-01 08:00:00");
    EXPECT_EQ(full->parentId, 3);
    EXPECT_EQ(full->schoolId, 2);
    EXPECT_EQ(full->userCode, "S001");
    EXPECT_EQ(full->userType, 1);
    EXPECT_EQ(full->client, "ios");
    EXPECT_EQ(full->replyTo, "李雷");
    EXPECT_EQ(full->replyToUserId, "1002");
    EXPECT_EQ(full->headerUrl, "http://img/1001.png");

    // Null and absent are told apart for the answered user: a null ReplyToUserId becomes empty
    // text, while a row without the key leaves it unset. A null Id or UserName is simply unset.
    auto nulls =
        comment(Value::Dictionary{{"Id", Value()}, {"ReplyToUserId", Value()}, {"UserName", Value()}});
    EXPECT_EQ(nulls->replyToUserId, "") << "the one conversion: a null answered user is the empty text";
    EXPECT_FALSE(nulls->commentId);
    EXPECT_FALSE(nulls->userName);
    EXPECT_FALSE(comment(Value::Dictionary{})->replyToUserId);
    EXPECT_FALSE(comment(Value::Array{})) << "no comment from what is not a row";
}

TEST_F(CommentWidgetsTest, RowShowsARepliedNameInGreenAndAPlainCommentAlone) {
    struct Case {
        const char* name;
        Value replyTo;
        std::string text;
        std::vector<ColoredSpan> spans;
    };
    const UIColor green = UIColor::colorWithRed(0.18, 0.73, 0.58, 1);
    // The green range begins after the two characters of "回复" and covers the @, the name and the
    // colon: 1 + 2 + 1 = 4 for a two-character name, 5 for "Tom". The space after the colon is
    // left out. Without a name there is neither prefix nor span.
    const std::vector<Case> cases = {
        {"a reply", "李雷", "回复@李雷: 好", {{NSMakeRange(2, 4), green}}},
        {"a reply to a Latin name", "Tom", "回复@Tom: 好", {{NSMakeRange(2, 5), green}}},
        {"an empty name", "", "好", {}},
        {"a null name", Value(), "好", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto cell = row();
        cell->setCommentAll(comment(Value::Dictionary{{"Id", 9},
                                                      {"UserName", "王芳"},
                                                      {"CreateTime", "2016-03-01 08:00:00"},
                                                      {"Comment", "好"},
                                                      {"ReplyTo", c.replyTo},
                                                      {"HeaderUrl", ""}}),
                            UIImage::imageNamed("icon_portrait"));
        EXPECT_EQ(cell->commentLabel->text(), c.text);
        EXPECT_EQ(cell->commentLabel->coloredSpans(), c.spans);
        EXPECT_EQ(cell->firstLabel->text(), "王芳");
        EXPECT_EQ(cell->secondLabel->text(), "2016-03-01 08:00:00");
        EXPECT_EQ(cell->commentLabel->numberOfLines(), 0);
        EXPECT_EQ(cell->commentAll->commentId, 9);
        ASSERT_TRUE(cell->headImageView->image());
        EXPECT_EQ(cell->headImageView->image()->name(), "icon_portrait");
    }

    auto cell = row();
    cell->setCommentAll(comment(Value::Dictionary{{"Comment", "x"}}));
    cell->setFrame(CGRectMake(0, 0, 320, 90));
    cell->layoutIfNeeded();
    EXPECT_EQ(cell->headImageView->layer().cornerRadius, 22.5);
    EXPECT_TRUE(cell->headImageView->layer().masksToBounds);
}

TEST_F(CommentWidgetsTest, RowHeightIsTheTextWithinTheScreenLessMarginsPlusSeventy) {
    // 320 - 127 = 193 points: twelve 15-point Chinese characters a line, each line 18 high.
    struct Case {
        const char* name;
        Value replyTo;
        std::string text;
        CGFloat height;
    };
    // Twelve characters take 180 of the 193 points; a thirteenth would need 195, so it wraps and
    // the text is 2 x 18 = 36 high. In the reply case "回复", the two-character name and the eight
    // characters already fill 180, and the @, colon and space push the text over. An empty comment
    // adds no line, leaving 70.
    const std::vector<Case> cases = {
        {"one short line", Value(), "好", 18 + 70},
        {"exactly one full line", Value(), "一二三四五六七八九十一二", 18 + 70},
        {"thirteen characters wrap", Value(), "一二三四五六七八九十一二三", 36 + 70},
        {"the reply prefix counts", "李雷", "一二三四五六七八", 36 + 70},
        {"nothing at all", Value(), "", 70},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto model = comment(Value::Dictionary{{"Comment", c.text}, {"ReplyTo", c.replyTo}});
        // Works from the model alone, so a height can be had before a cell exists.
        EXPECT_EQ(MovieDetailTableViewCell::heightForComment(*model), c.height);
    }
}

TEST_F(CommentWidgetsTest, ReplyButtonAsksTheNearestCommentScreenUpTheChain) {
    // The chain the button climbs is built by hand: row in table, table in the screen's view, and
    // the screen as that view's controller.
    auto screen = std::make_shared<PoppingScreen>();
    auto table = std::make_shared<UITableView>(CGRectMake(0, 0, 320, 400), UITableViewStyle::Plain);
    screen->view()->addSubview(table);
    window->addSubview(screen->view());
    auto cell = row();
    table->addSubview(cell);
    cell->setCommentAll(comment(Value::Dictionary{{"Id", 12}, {"UserName", "王芳"}, {"ReplyTo", "李雷"}}));

    cell->replyButton->sendActionsForControlEvents(UIControlEventTouchUpInside);
    EXPECT_EQ(screen->asked, (std::vector<std::string>{"回复@王芳: / 12"}))
        << "the prompt names the row's own author, with no blank after the colon, and its id";
    // The screen has two base classes, so its pointer is converted to CommentPopping* before the
    // two are compared.
    EXPECT_EQ(cell->cellNextResponder(), static_cast<CommentPopping*>(screen.get()));

    // A plain controller does not implement CommentPopping, so the climb finds nobody and gives
    // null, and the press must pass without effect. The count at the end shows that neither this
    // row nor the loose one reached the first screen.
    auto plain = std::make_shared<UIViewController>();
    auto elsewhere = std::make_shared<UITableView>(CGRectMake(0, 0, 320, 400), UITableViewStyle::Plain);
    plain->view()->addSubview(elsewhere);
    window->addSubview(plain->view());
    auto stray = row();
    elsewhere->addSubview(stray);
    stray->setCommentAll(comment(Value::Dictionary{{"Id", 13}, {"UserName", "李雷"}}));
    stray->replyButton->sendActionsForControlEvents(UIControlEventTouchUpInside);
    EXPECT_EQ(stray->cellNextResponder(), nullptr) << "no comment screen above it";

    auto loose = row();
    loose->setCommentAll(comment(Value::Dictionary{{"Id", 14}}));
    loose->replyButton->sendActionsForControlEvents(UIControlEventTouchUpInside);
    EXPECT_EQ(loose->cellNextResponder(), nullptr) << "a row in no table";
    EXPECT_EQ(screen->asked.size(), 1u);
}

TEST_F(CommentWidgetsTest, InputBarIsBuiltToItsMeasures) {
    auto bar = std::make_shared<CommentTextView>(CGRectMake(0, 518, 320, 50));
    EXPECT_EQ(bar->backgroundColor(), UIColor::colorWithRed(0.95, 0.95, 0.96, 1));
    // The 34-high field leaves 8 above and below in the 50-high bar, and a corner radius of 17,
    // half its height, makes the ends round.
    EXPECT_EQ(bar->textField->frame(), CGRectMake(8, 8, 260, 34));
    EXPECT_EQ(bar->textField->backgroundColor(), UIColor::whiteColor());
    EXPECT_EQ(bar->textField->layer().cornerRadius, 17);
    EXPECT_TRUE(bar->textField->layer().masksToBounds);
    EXPECT_EQ(bar->textField->layer().borderWidth, 1);
    EXPECT_EQ(bar->textField->layer().borderColor, UIColor::colorWithRed(0.9, 0.9, 0.9, 1));
    EXPECT_EQ(bar->textField->returnKeyType(), UIReturnKeyType::Send);
    EXPECT_EQ(bar->textField->keyboardType(), UIKeyboardType::Default);
    // UIKit does not show a left view unless the mode asks for it; this one, 10 points wide, keeps
    // the text off the rounded end.
    EXPECT_EQ(bar->textField->leftViewMode(), UITextFieldViewMode::Always);
    ASSERT_TRUE(bar->textField->leftView());
    EXPECT_EQ(bar->textField->leftView()->frame().size, CGSizeMake(10, 34));
    EXPECT_EQ(bar->sendButton->frame(), CGRectMake(275, 8, 34, 34));
}

TEST_F(CommentWidgetsTest, SendButtonFollowsTypedTextAndWaitsForTextChangeAfterCode) {
    auto bar = std::make_shared<CommentTextView>(CGRectMake(0, 518, 320, 50));
    window->addSubview(bar);
    auto image = [&] { return bar->sendButton->imageForState(UIControlStateNormal)->name(); };
    EXPECT_FALSE(bar->sendButton->isEnabled());
    EXPECT_EQ(image(), "fasong");
    EXPECT_FALSE(bar->textField->pressReturn()) << "the return key waits for text";

    bar->textField->typeText("好");
    EXPECT_TRUE(bar->sendButton->isEnabled());
    EXPECT_EQ(image(), "fasongR");

    // Setting the text from code raises no change event, so the button keeps its old state until
    // textChange() is called. Code that clears the field has to make that call itself.
    bar->textField->setText("");
    EXPECT_TRUE(bar->sendButton->isEnabled()) << "text from code tells no one";
    EXPECT_EQ(image(), "fasongR");
    bar->textChange();
    EXPECT_FALSE(bar->sendButton->isEnabled());
    EXPECT_EQ(image(), "fasong");

    // Typing and deleting both reach the bar, so no textChange() call is needed here.
    bar->textField->typeText("a");
    bar->textField->deleteBackward();
    EXPECT_FALSE(bar->sendButton->isEnabled()) << "deleting the last character turns it off again";
}
