// Piped sessions that reach, by what the screen shows, the controls a phone user reaches: pictures
// by their address, buttons by their picture, the field being edited, a field's clear button,
// texts scrolled out of view, the return key of a text view, what a swiped row uncovers and the
// row of a label; and that lists under a menu are out of reach, and one without rows is not.
#include <gtest/gtest.h>

#include "Platform/Foundation/RunLoop.h"
#include "Platform/ListViews/EmptyDataSet.h"
#include "Platform/PopMenu/PopMenu.h"
#include "Platform/UIKit/MenuPanel.h"
#include "Platform/UIKit/PopupPresenter.h"
#include "Platform/UIKit/SystemAlert.h"
#include "Platform/UIKit/UIActionSheet.h"
#include "Platform/UIKit/UIAlertView.h"
#include "Platform/UIKit/UIApplication.h"
#include "Platform/UIKit/UIButton.h"
#include "Platform/UIKit/UIControl.h"
#include "Platform/UIKit/UIGestureRecognizers.h"
#include "Platform/UIKit/UIImageView.h"
#include "Platform/UIKit/UILabel.h"
#include "Platform/UIKit/UIScreen.h"
#include "Platform/UIKit/UITableView.h"
#include "Platform/UIKit/UITextField.h"
#include "Platform/UIKit/UITextView.h"
#include "Platform/UIKit/UIWindow.h"
#include "TerminalFixtureViews.h"
#include "TerminalScreenFixture.h"
#include "support/PipedSession.h"

using namespace std::chrono_literals;

namespace {

// Rows of texts; a swipe uncovers the delete button, and a row may carry, past its right edge,
// a delete picture of its own that deletes it as well.
class ReachList : public UITableViewDataSource, public UITableViewDelegate {
public:
    std::vector<std::string> rows;
    // One height for all rows. The test with a bar over the first row raises it, so that part of
    // that row shows below the bar.
    CGFloat rowHeight = 44;
    // Where a row's text lies in it.
    CGRect textFrame = CGRectMake(15, 12, 200, 20);
    bool carriesDeletePicture = false;
    // The texts of the picked rows in the order of the picks; it stays empty when no tap gets
    // through to the list.
    std::vector<std::string> picked;

    int tableViewNumberOfRowsInSection(UITableView&, int) override { return static_cast<int>(rows.size()); }
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& table,
                                                                    const NSIndexPath& at) override {
        auto cell = std::make_shared<UITableViewCell>();
        auto label = std::make_shared<UILabel>(textFrame);
        label->setText(rows[static_cast<size_t>(at.row)]);
        cell->contentView()->addSubview(label);
        if (carriesDeletePicture) {
            // The row is 320 wide, so the picture spans 342 to 382 and lies outside it until a
            // swipe slides the content to the left.
            auto remove = std::make_shared<UIButton>(CGRectMake(320 + 22, 2, 40, 40));
            // Set as the background and not as the image, which is why the screen's line reads:
            // button background "delete_btn".
            remove->setBackgroundImage(UIImage::imageNamed("delete_btn"), UIControlStateNormal);
            // Copied, because the row's number may have changed by the time of the tap and the
            // handler goes by the text.
            std::string text = rows[static_cast<size_t>(at.row)];
            remove->addTarget(
                nullptr, [this, &table, text](const auto&) { deleteRow(table, text); },
                UIControlEventTouchUpInside);
            cell->contentView()->addSubview(remove);
        }
        return cell;
    }
    CGFloat tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return rowHeight; }
    void tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath& at) override {
        picked.push_back(rows[static_cast<size_t>(at.row)]);
    }
    void tableViewCommitEditingStyle(UITableView& table, UITableViewCellEditingStyle,
                                     const NSIndexPath& at) override {
        deleteRow(table, rows[static_cast<size_t>(at.row)]);
    }
    // UIKit offers swipe to delete only for a data source that implements the commit method; here
    // the source answers that question itself.
    bool implementsCommitEditingStyle() const override { return true; }
    std::optional<std::string> tableViewTitleForDeleteConfirmationButtonForRowAtIndexPath(
        UITableView&, const NSIndexPath&) override {
        return "删除";
    }

private:
    // Finds the row by its text and not by its number, because rows move up when one goes: after 甲
    // is deleted, 乙 is row 0. Two rows with the same text could not be told apart, so the tests
    // keep theirs distinct. The reload comes last and builds the cells from what is left.
    void deleteRow(UITableView& table, const std::string& text) {
        std::erase(rows, text);
        table.reloadData();
    }
};

// A bare window of the screen's size on the real clock; each test lays out what it needs.
class TerminalReachTest : public TerminalScreenFixture {
protected:
    void SetUp() override {
        TerminalScreenFixture::SetUp();
        window->makeKeyAndVisible();
    }
    void TearDown() override {
        // The loader is static and outlives a test, so it is taken out after each one; otherwise
        // one test's pictures would be served to the next.
        UIImageView::setImageLoader(nullptr);
        TerminalScreenFixture::TearDown();
    }

    // Returns the label because some tests hand in an empty text and let a tap's handler write its
    // result there.
    std::shared_ptr<UILabel> addLabel(const std::string& text, CGRect frame,
                                      const std::shared_ptr<UIView>& to) {
        auto label = std::make_shared<UILabel>(frame);
        label->setText(text);
        to->addSubview(label);
        return label;
    }

};

}  // namespace

// The same command is given twice and has to reach two different views: first the picture, then
// the copy that now lies in front of it. Were the picture hit again, a second copy would be added
// instead of the first being removed.
TEST_F(TerminalReachTest, ALoadedPictureAndItsEnlargedCopyAreTappedByTheirAddress) {
    const std::string address = "http://school.test/avatars/rc30001-1.png";
    // Calls back at once, so the picture is there before the session starts and no waiting is
    // involved.
    UIImageView::setImageLoader([](const std::string&, size_t, UIImageView::LoadCompletion done) {
        done(UIImage::imageWithColor(UIColor::redColor(), {60, 60}));
    });
    auto avatar = std::make_shared<UIImageView>(CGRectMake(10, 80, 60, 60));
    avatar->setImageWithURL(address, UIImage::imageNamed("touxiang"));
    // An image view takes no touches by default in UIKit, and the recognizer below would not fire
    // without this.
    avatar->setUserInteractionEnabled(true);
    // As the avatar browser does: a copy of the picture over the whole screen, which a tap takes away.
    std::weak_ptr<UIImageView> weakAvatar = avatar;
    // The picture owns the recognizer, which owns this function, so a strong pointer to the
    // picture in here would keep all three alive for good. The backdrop below is held weakly for
    // the same reason.
    avatar->addGestureRecognizer(std::make_shared<UITapGestureRecognizer>([this, weakAvatar](const auto&) {
        auto backdrop = std::make_shared<UIView>(window->bounds());
        backdrop->setBackgroundColor(UIColor::blackColor());
        auto enlarged = std::make_shared<UIImageView>(CGRectMake(0, 124, 320, 320));
        // Only the image object is passed on and no address is set, so the copy can be printed by
        // its address only if the address goes with the image.
        if (auto shown = weakAvatar.lock()) enlarged->setImage(shown->image());
        backdrop->addSubview(enlarged);
        std::weak_ptr<UIView> weakBackdrop = backdrop;
        backdrop->addGestureRecognizer(std::make_shared<UITapGestureRecognizer>([weakBackdrop](const auto&) {
            if (auto shown = weakBackdrop.lock()) shown->removeFromSuperview();
        }));
        window->addSubview(backdrop);
    }));
    window->addSubview(avatar);

    std::string transcript = run("tap " + address + "\ntap " + address + "\n");

    EXPECT_EQ(status, 0) << transcript;
    std::string line = "image \"" + address + "\"\n";
    std::string enlarged = shownAfterEcho(transcript, "tap " + address);
    // Two equal lines in a row, one for the picture and one for its copy.
    EXPECT_NE(enlarged.find(line + line), std::string::npos) << "the copy shows the address too\n"
                                                             << transcript;
    // The loaded image is a plain colour made in code, and must be named by its address and not by
    // that colour.
    EXPECT_EQ(transcript.find("image \"colour"), std::string::npos) << transcript;
    // Only the picture remains. Two subviews would mean that the copy stayed or that another was
    // added.
    EXPECT_EQ(window->subviews().size(), 1u) << "the second tap took the copy away";
}

TEST_F(TerminalReachTest, AButtonWithATitleIsAlsoNamedByItsPicture) {
    auto result = addLabel("", CGRectMake(10, 40, 200, 20), window);
    auto collect = UIButton::buttonWithType(UIButtonType::Custom);
    collect->setFrame(CGRectMake(10, 80, 100, 40));
    collect->setTitle("收藏", UIControlStateNormal);
    collect->setImage(UIImage::imageNamed("shoucangkong"), UIControlStateNormal);
    // Appends instead of setting the text, so that two taps can be told from one.
    collect->addTarget(
        nullptr, [result](const auto&) { result->setText(result->text() + "已收藏"); },
        UIControlEventTouchUpInside);
    window->addSubview(collect);

    std::string transcript = run("tap shoucangkong\ntap 收藏\n");

    EXPECT_EQ(status, 0) << transcript;
    EXPECT_EQ(result->text(), "已收藏已收藏");
}

TEST_F(TerminalReachTest, TypingGoesToTheFieldBeingEditedOfTwoThatShowTheSameHint) {
    // A search bar and its copy on the search's own screen, which has the keyboard.
    std::vector<std::shared_ptr<UITextField>> fields;
    // Both fields show the same hint, and neither lies over the other: 60 to 90 and 110 to 140.
    for (CGFloat y : {60, 110}) {
        auto field = std::make_shared<UITextField>(CGRectMake(10, y, 300, 30));
        field->setPlaceholder("搜索");
        window->addSubview(field);
        fields.push_back(field);
    }
    // An ASSERT, since without the second field being edited the hint alone decides and the rest
    // proves nothing.
    ASSERT_TRUE(fields[1]->becomeFirstResponder());

    std::string transcript = run("type 搜索 数学\n");

    EXPECT_EQ(status, 0) << transcript;
    EXPECT_EQ(fields[0]->text(), "");
    EXPECT_EQ(fields[1]->text(), "数学");
    EXPECT_TRUE(fields[1]->isEditing());
}

// The clear button shows only while its field is edited and holds text, and a tap anywhere on this
// screen ends the editing. The tap must therefore reach the button although the screen's
// recognizer sees the same touch.
TEST_F(TerminalReachTest, AFieldsClearButtonTakesATapByTheNameItsLineShows) {
    // As the sign-up cart: a tap on the screen puts the keyboard away, and the scan button shows
    // only while the class code field is empty.
    auto screen = std::make_shared<UIView>(window->bounds());
    std::weak_ptr<UIView> weakScreen = screen;
    auto endEditing = std::make_shared<UITapGestureRecognizer>([weakScreen](const auto&) {
        if (auto shown = weakScreen.lock()) shown->endEditing(true);
    });
    // A recognizer that cancels touches would take the tap away from the views beneath it, the
    // clear button among them.
    endEditing->setCancelsTouchesInView(false);
    screen->addGestureRecognizer(endEditing);
    window->addSubview(screen);
    auto code = std::make_shared<UITextField>(CGRectMake(10, 80, 240, 30));
    code->setPlaceholder("请输入班级编号");
    code->setClearButtonMode(UITextFieldViewMode::WhileEditing);
    screen->addSubview(code);
    auto scan = UIButton::buttonWithType(UIButtonType::Custom);
    scan->setFrame(CGRectMake(260, 80, 50, 30));
    scan->setTitle("扫一扫", UIControlStateNormal);
    screen->addSubview(scan);
    std::weak_ptr<UITextField> weakCode = code;
    // Runs on typing and on clearing alike: the first hides the scan button, and the second has to
    // bring it back.
    code->addTarget(
        nullptr,
        [weakCode, scan](const auto&) {
            if (auto field = weakCode.lock()) scan->setHidden(!field->text().empty());
        },
        UIControlEventEditingChanged);

    std::string transcript = run("type 请输入班级编号 C1702\ntap clear-button\n");

    EXPECT_EQ(status, 0) << transcript;
    EXPECT_NE(
        shownAfterEcho(transcript, "type 请输入班级编号 C1702").find("field \"C1702\" clear-button editing"),
        std::string::npos)
        << transcript;
    std::string cleared = shownAfterEcho(transcript, "tap clear-button");
    // The field's line and the scan button's are matched as one text. This shows that the field is
    // empty, that it is still being edited, and that its change was told to the handler above.
    EXPECT_NE(cleared.find("field placeholder \"请输入班级编号\" editing\nbutton \"扫一扫\""),
              std::string::npos)
        << transcript;
    EXPECT_EQ(code->text(), "");
}

// A screen may put a clear picture of its own at the field's right end, shown while the field is
// edited, in place of the system's; a button there that shows a title, or that shows all the time,
// does something else and is no clear button.
TEST_F(TerminalReachTest, AClearPictureThatAScreenPutsBesideAFieldIsItsClearButton) {
    struct Case {
        const char* name;
        const char* title;
        UITextFieldViewMode mode;
        // Whether the button counts as the field's clear button. It decides the status, the number
        // of taps, the remaining text and the printed line below.
        bool clears;
    };
    const Case cases[] = {
        {"a picture shown while edited", "", UITextFieldViewMode::WhileEditing, true},
        {"a titled button", "获取验证码", UITextFieldViewMode::WhileEditing, false},
        {"a picture shown always", "", UITextFieldViewMode::Always, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto field = std::make_shared<UITextField>(CGRectMake(60, 160, 230, 30));
        field->setPlaceholder("请输入手机号/邮箱");
        // The field starts with a text, and the typed 1 is added at its end.
        field->setText("13800138000");
        auto side = std::make_shared<UIButton>(CGRectMake(0, 0, 20, 20), UIButtonType::Custom);
        side->setImage(UIImage::imageNamed("cha"), UIControlStateNormal);
        side->setTitle(c.title, UIControlStateNormal);
        // Counts the taps that arrive, so a field emptied in some other way would not pass for a
        // tap on the button.
        int tapped = 0;
        side->addTarget(
            nullptr,
            [&](const auto&) {
                ++tapped;
                field->setText("");
            },
            UIControlEventTouchUpInside);
        field->setRightView(side);
        field->setRightViewMode(c.mode);
        window->addSubview(field);

        // Typing comes first because it starts the editing, without which a side view set to
        // WhileEditing does not show.
        std::string transcript = run("type 请输入手机号/邮箱 1\ntap clear-button\n");

        // Taken away before the checks, so that the next case finds one field with this hint and
        // not two.
        field->removeFromSuperview();
        // Where the button is no clear button, the name clear-button fits nothing on the screen
        // and the tap fails.
        EXPECT_EQ(status, c.clears ? 0 : 1) << transcript;
        EXPECT_EQ(tapped, c.clears ? 1 : 0) << transcript;
        EXPECT_EQ(field->text(), c.clears ? "" : "138001380001") << transcript;
        bool named = shownAfterEcho(transcript, "type 请输入手机号/邮箱 1")
                         .find("field \"138001380001\" clear-button editing") != std::string::npos;
        EXPECT_EQ(named, c.clears) << transcript;
    }
}

// The tap names a label, but what takes it is the control in front of that label, which has no
// text of its own.
TEST_F(TerminalReachTest, ATextOutOfViewInAScrollViewIsScrolledToAndTapped) {
    // A day of lessons taller than the page: the afternoon lesson lies below what shows, a clear
    // button over its texts.
    auto day = std::make_shared<UIScrollView>(CGRectMake(0, 100, 320, 300));
    // The page shows 300 of 1200 points, so the label at 700 is out of view when the session
    // starts.
    day->setContentSize({320, 1200});
    window->addSubview(day);
    addLabel("07:00", CGRectMake(10, 0, 60, 20), day);
    addLabel("高一物理同步班", CGRectMake(60, 700, 200, 20), day);
    auto opened = addLabel("", CGRectMake(10, 60, 200, 20), window);
    // Covers 50 to 310 across and 690 to 790 down, and so the whole label that the command names.
    auto block = std::make_shared<UIControl>(CGRectMake(50, 690, 260, 100));
    block->addTarget(
        nullptr, [opened](const auto&) { opened->setText("已打开"); }, UIControlEventTouchUpInside);
    day->addSubview(block);

    std::string transcript = run("tap 高一物理同步班\n");

    EXPECT_EQ(status, 0) << transcript;
    EXPECT_EQ(opened->text(), "已打开");
    EXPECT_NE(shownAfterEcho(transcript, "tap 高一物理同步班").find("label \"高一物理同步班\""),
              std::string::npos)
        << transcript;
    // The label ends at 720 and the page is 300 high, so 420 is the smallest offset that shows it
    // whole.
    EXPECT_EQ(day->contentOffset().y, 700 + 20 - 300) << "scrolled as far as it takes, not further";
}

// In a text view the return key adds to the text and leaves the editing on. The last command
// relies on that, since its empty name again means the view being edited.
TEST_F(TerminalReachTest, TheReturnKeyOfATextViewTypesALineBreak) {
    auto feedback = std::make_shared<UITextView>(CGRectMake(10, 80, 300, 120));
    window->addSubview(feedback);
    ASSERT_TRUE(feedback->becomeFirstResponder());

    std::string transcript = run("type \"\" 第一行\nenter \"\"\ntype \"\" 第二行\n");

    EXPECT_EQ(status, 0) << transcript;
    EXPECT_EQ(feedback->text(), "第一行\n第二行");
}

TEST_F(TerminalReachTest, ASwipedRowsContentSlidesAsideAndWhatItCarriesPastItsEdgeTakesTheTap) {
    auto list = std::make_shared<ReachList>();
    list->rows = {"高一数学暑假班", "高二数学预科班"};
    list->carriesDeletePicture = true;
    auto table = TerminalFixtures::addList(list, CGRectMake(0, 64, 320, 400), window);

    // The second command depends on the first, as the picture lies past the row's right edge until
    // the content has moved.
    std::string transcript = run("swipe 高一数学暑假班\ntap delete_btn\n");

    EXPECT_EQ(status, 0) << transcript;
    EXPECT_NE(shownAfterEcho(transcript, "swipe 高一数学暑假班").find("button background \"delete_btn\""),
              std::string::npos)
        << transcript;
    EXPECT_EQ(list->rows, std::vector<std::string>{"高二数学预科班"});
    // After the deletion row 0 is the former second row.
    auto cell = table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0));
    ASSERT_TRUE(cell);
    // The slide belongs to the row that is gone; an offset left on this cell would show the next
    // row moved aside.
    EXPECT_EQ(cell->contentView()->frame().origin.x, 0) << "the next row's content is in its place";
}

TEST_F(TerminalReachTest, ASwipedRowsDeleteButtonIsWhereTheContentSlidAwayFrom) {
    auto list = std::make_shared<ReachList>();
    list->rows = {"甲", "乙"};
    auto table = TerminalFixtures::addList(list, CGRectMake(0, 64, 320, 400), window);

    // Stops after the swipe, so that the frames can be measured while the row is still open.
    std::string transcript = run("swipe 甲\n");

    auto cell = table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0));
    // Asked in one ASSERT, because the lines below follow both pointers.
    ASSERT_TRUE(cell && cell->deleteConfirmationButton()) << transcript;
    CGRect button = cell->deleteConfirmationButton()->frame();
    // The content moves left by exactly the button's width, and the button fills that space up to
    // the list's right edge at 320.
    EXPECT_EQ(cell->contentView()->frame().origin.x, -button.size.width);
    EXPECT_EQ(CGRectGetMaxX(button), 320);
    // A session of its own: the open row is the table's state and not the session's, so the button
    // is still there to be tapped. The status checked next is that of this second run.
    run("tap 删除\n");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(list->rows, std::vector<std::string>{"乙"});
}

TEST_F(TerminalReachTest, RowsAreNotPickedOrSwipedUnderAMenuThatCoversTheList) {
    auto list = std::make_shared<ReachList>();
    list->rows = {"系统消息", "资料"};
    TerminalFixtures::addList(list, CGRectMake(0, 64, 320, 400), window);
    auto menu = std::make_shared<UIView>(window->bounds());
    // Dark but see-through, so the rows can still be seen although a finger can no longer reach
    // them.
    menu->setBackgroundColor(UIColor::colorWithRed(0, 0, 0, 0.4));
    window->addSubview(menu);

    std::string transcript = run("row 0\nrow 资料\nswipe 资料\ntap 资料\n");

    EXPECT_EQ(status, 1);
    for (const char* command : {"row 0", "row 资料", "swipe 资料"})
        EXPECT_EQ(shownAfterEcho(transcript, command).find("! the list is covered\n"), 0u) << transcript;
    // Speaks also for the plain tap, whose refusal is not compared above.
    EXPECT_TRUE(list->picked.empty());
}

// A menu as the study hub drops it below the bar: items of a picture over a title on a translucent
// sheet that scrolls.
class DropDownMenu : public UIScrollView, public MenuPanel {
public:
    // Items are 70 wide at steps of 110: the first starts at 30, the second at 140, with 40 points
    // between them. The title sits in the item below its picture, and the refusal lists these
    // titles.
    DropDownMenu(CGRect frame, const std::vector<std::string>& titles) : UIScrollView(frame) {
        setBackgroundColor(UIColor::colorWithWhite(1, 0.8));
        CGFloat x = 30;
        for (const std::string& title : titles) {
            auto item = std::make_shared<UIControl>(CGRectMake(x, 30, 70, 90));
            auto icon = std::make_shared<UIImageView>(CGRectMake(5, 5, 60, 60));
            icon->setImage(UIImage::imageNamed("subcribe_logo"));
            item->addSubview(icon);
            auto label = std::make_shared<UILabel>(CGRectMake(0, 65, 70, 25));
            label->setText(title);
            item->addSubview(label);
            addSubview(item);
            x += 110;
        }
    }
};

// Every list command goes through one rule: while something covers the list, none picks, swipes,
// pulls or pushes it, and each names what covers it.
TEST_F(TerminalReachTest, EveryListCommandIsRefusedUnderEveryKindOfCoverAndNamesIt) {
    struct Case {
        const char* name;
        // Lays the cover over the screen or into the list; what takes it away again.
        std::function<std::function<void()>(const std::shared_ptr<UIWindow>&,
                                            const std::shared_ptr<UITableView>&)>
            cover;
        const char* told;
    };
    const Case cases[] = {
        {"an action sheet",
         [](const auto& screen, const auto&) {
             auto sheet = std::make_shared<UIActionSheet>("确定删除聊天记录吗？", nullptr, "取消", "",
                                                          std::vector<std::string>{"确定"});
             sheet->showInView(screen);
             // The sheet is taken away through SystemAlert, which also holds the alerts of the
             // next case, so no pointer has to be kept.
             return [] { SystemAlert::removeAllShownAlerts(); };
         },
         "! the list is covered by the action sheet \"确定删除聊天记录吗？\"\n"},
        {"an alert",
         [](const auto&, const auto&) {
             auto alert = std::make_shared<UIAlertView>("退出", "确定退出吗？", nullptr, "取消",
                                                        std::vector<std::string>{});
             alert->show();
             return [] { SystemAlert::removeAllShownAlerts(); };
         },
         "! the list is covered by the alert \"退出\"\n"},
        {"a pop-up on a dimmed backdrop",
         [](const auto& screen, const auto&) {
             auto pop = std::make_shared<UIView>(CGRectMake(0, 0, 280, 160));
             pop->setBackgroundColor(UIColor::whiteColor());
             auto message = std::make_shared<UILabel>(CGRectMake(0, 0, 280, 160));
             message->setText("测试已截止");
             pop->addSubview(message);
             auto popup = PopupPresenter::show(screen, pop);
             // A pop-up consists of two views, a backdrop and the content on it. Both have to go,
             // or the next case would start under the one left behind.
             return [popup] {
                 popup->backdrop()->removeFromSuperview();
                 popup->content()->removeFromSuperview();
             };
         },
         "! the list is covered by 测试已截止\n"},
        {"a menu's tinted ground",
         [](const auto& screen, const auto&) {
             // Carries no text at all, so the refusal can say that the list is covered but not by
             // what.
             auto menu = std::make_shared<UIView>(screen->bounds());
             menu->setBackgroundColor(UIColor::colorWithRed(0, 0, 0, 0.4));
             screen->addSubview(menu);
             return [menu] { menu->removeFromSuperview(); };
         },
         "! the list is covered\n"},
        {"a drop-down menu that scrolls, larger than the list",
         [](const auto& screen, const auto&) {
             // Reaches from 64 to 568 while the list ends at 464. Being a scroll view and the
             // larger of the two, it would be a likely wrong choice for refresh and end.
             auto menu = std::make_shared<DropDownMenu>(CGRectMake(0, 64, 320, 504),
                                                        std::vector<std::string>{"数学", "订阅"});
             screen->addSubview(menu);
             return [menu] { menu->removeFromSuperview(); };
         },
         "! the list is under the menu of \"数学\", \"订阅\"\n"},
        {"a pop menu on its clear ground, laid into the list",
         [](const auto&, const auto& table) {
             // Shown in the table itself and not in the window, so the cover is found inside the
             // very list it covers.
             PopMenu::showMenuInView(table, CGRectMake(250, 0, 40, 20),
                                     {{"我的同学", "icon_chat_student", nullptr}, {"我的老师", "", nullptr}});
             return [] { PopMenu::dismissMenu(); };
         },
         "! the list is under the menu of \"我的同学\", \"我的老师\"\n"},
    };
    auto list = std::make_shared<ReachList>();
    // 30 rows of 44 make 1320 points in a list 400 high. Row 20 starts at 880, out of view, so a
    // command for it would have to scroll the list first.
    for (int i = 0; i < 30; ++i) list->rows.push_back("第" + std::to_string(i) + "行");
    auto table = TerminalFixtures::addList(list, CGRectMake(0, 64, 320, 400), window);
    const char* const commands[] = {"row 0", "row 第20行", "swipe 第1行", "swipe 第1行 in row 1",
                                    "end",   "refresh"};
    std::string script;
    for (const char* command : commands) script += std::string(command) + "\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Lays the cover now and keeps the function that removes it.
        auto uncover = c.cover(window, table);

        std::string transcript = run(script);

        // Removed before the checks, so a failed case leaves nothing over the list for the next
        // one. The list is used again by each case, and whatever a command did to it still shows
        // below.
        uncover();
        EXPECT_EQ(status, 1);
        for (const char* command : commands)
            EXPECT_EQ(shownAfterEcho(transcript, command).find(c.told), 0u) << command << "\n" << transcript;
        EXPECT_TRUE(list->picked.empty()) << transcript;
        // Nothing may move before the refusal: scrolling towards row 20 or a push from end would
        // leave another offset here.
        EXPECT_EQ(table->contentOffset().y, 0) << transcript;
        // Two of the commands are swipes, and neither may leave a row open.
        EXPECT_FALSE(table->swipedRow()) << transcript;
    }
}

// What a list without rows shows over itself, as the activity feed does.
class GreyEmptyState : public EmptyDataSetSource {
public:
    std::string titleForEmptyDataSet(UIScrollView&) override { return "还没有最新动态"; }
    // An opaque ground over the list, which by its look alone could pass for a cover.
    UIColor backgroundColorForEmptyDataSet(UIScrollView&) override {
        return UIColor::colorWithWhite(0.93, 1);
    }
};

// As a list's search darkens the screen, laid into the list, and ends at a touch there.
class TouchTakingOverlay : public UIView {
public:
    using UIView::UIView;
    bool handlesTouches() const override { return true; }
    void touchesBegan(const std::vector<UITouch>&) override {}
};

// A list's empty state is its own, no cover: the list is pulled and pushed through it, and says it
// stays empty. Over no rows, an overlay covers only when it takes the finger itself.
TEST_F(TerminalReachTest, AListWithoutRowsIsPulledThroughItsEmptyStateButNotThroughAnOverlayTakingTheFinger) {
    struct Case {
        const char* name;
        bool overlaid;
        // What refresh, end and row 0 each tell.
        std::vector<std::string> told;
    };
    const Case cases[] = {
        {"its empty state",
         false,
         {"the list is empty, and the pull brought no rows\n",
          "the list is empty, and the push brought no rows\n", "! the list has no row 0\n"}},
        {"an overlay that takes the finger",
         true,
         {"! the list is covered\n", "! the list is covered\n", "! the list is covered\n"}},
    };
    const char* const commands[] = {"refresh", "end", "row 0"};
    auto list = std::make_shared<ReachList>();
    auto table = TerminalFixtures::addList(list, CGRectMake(0, 64, 320, 400), window);
    auto emptyState = std::make_shared<GreyEmptyState>();
    EmptyDataSetView::attach(table, emptyState, {});
    // Attaching only ties the source to the table; the reload makes the title show, which suits a
    // list whose rows are empty from the start.
    EmptyDataSetView::reloadEmptyDataSet(*table);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made in both cases but added in one, so taking it away afterwards needs no condition: a
        // view without a superview is left as it is.
        auto overlay = std::make_shared<TouchTakingOverlay>(table->bounds());
        overlay->setBackgroundColor(UIColor::colorWithWhite(0, 0.5));
        if (c.overlaid) table->addSubview(overlay);

        std::string transcript = run("refresh\nend\nrow 0\n");

        overlay->removeFromSuperview();
        // The title has to show in both cases, also under the overlay, which is half see-through.
        // So the second case is refused because of the finger and not because the empty state went
        // missing.
        EXPECT_NE(transcript.find("label \"还没有最新动态\""), std::string::npos) << transcript;
        for (size_t i = 0; i < std::size(commands); ++i)
            EXPECT_EQ(shownAfterEcho(transcript, commands[i]).find(c.told[i]), 0u) << commands[i] << "\n"
                                                                                   << transcript;
    }
}

TEST_F(TerminalReachTest, ALabelInARowThatTakesTapsTapsTheRowAlsoUnderABar) {
    // The user centre's header row: its name lies under the translucent bar, its code below it.
    auto list = std::make_shared<ReachList>();
    list->rows = {"王小卡", "我的班级"};
    // Row 0 spans 0 to 100 and the bar covers it down to 64. The name lies at 30 to 50, wholly
    // under the bar, while the lowest 36 points of the row remain free for a finger.
    list->rowHeight = 100;
    list->textFrame = CGRectMake(100, 30, 200, 20);
    TerminalFixtures::addList(list, CGRectMake(0, 0, 320, 400), window);
    auto bar = std::make_shared<UIView>(CGRectMake(0, 0, 320, 64));
    bar->setBackgroundColor(UIColor::whiteColor());
    window->addSubview(bar);

    std::string transcript = run("tap 王小卡\ntap 我的班级\n");

    EXPECT_EQ(status, 0) << transcript;
    // Both picks arrive, in order: the first through the free part of its row, the second, with
    // its label at 130 to 150, clear of the bar.
    EXPECT_EQ(list->picked, (std::vector<std::string>{"王小卡", "我的班级"}));
}
