// Piped sessions in which a tap goes where a person means it: of views alike, the one that does
// something; a button by the picture it draws itself; a row the list has not made yet, also by the
// address of a picture it loads; a letter of a list's side index; and a refusal that names what
// took the finger. A list under an overlay of its own, or being edited, takes no row picked or
// swiped, and one that takes no selection says so.
#include <gtest/gtest.h>

#include <optional>

#include "Platform/UIKit/ScreenInspector.h"
#include "Platform/UIKit/UIButton.h"
#include "Platform/UIKit/UICollectionView.h"
#include "Platform/UIKit/UICollectionViewCell.h"
#include "Platform/UIKit/UICollectionViewFlowLayout.h"
#include "Platform/UIKit/UIGestureRecognizers.h"
#include "Platform/UIKit/UIImageView.h"
#include "Platform/UIKit/UILabel.h"
#include "Platform/UIKit/UINavigationBar.h"
#include "Platform/UIKit/UITableView.h"
#include "Platform/UIKit/UITextField.h"
#include "TerminalFixtureViews.h"
#include "TerminalScreenFixture.h"

namespace {

// Rows of texts made as the list scrolls to them; picked rows are kept.
class TextRows : public UITableViewDataSource, public UITableViewDelegate {
public:
    std::vector<std::string> rows;
    std::vector<std::string> picked;

    int tableViewNumberOfRowsInSection(UITableView&, int) override { return static_cast<int>(rows.size()); }
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView&,
                                                                    const NSIndexPath& at) override {
        auto cell = std::make_shared<UITableViewCell>();
        auto label = std::make_shared<UILabel>(CGRectMake(15, 12, 200, 20));
        label->setText(rows[static_cast<size_t>(at.row)]);
        cell->contentView()->addSubview(label);
        return cell;
    }
    void tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath& at) override {
        picked.push_back(rows[static_cast<size_t>(at.row)]);
    }
    // Rows are deleted by a swipe unless the list is being edited.
    bool editing = false;
    bool implementsCommitEditingStyle() const override { return true; }
    bool tableViewCanEditRowAtIndexPath(UITableView&, const NSIndexPath&) override { return !editing; }
    void tableViewCommitEditingStyle(UITableView&, UITableViewCellEditingStyle, const NSIndexPath&) override {
    }
};

// Sections "A" to "E" of ten rows each under a side index led by the search entry, answering an
// entry as the app's lists do: the search entry brings the list to its top (and no section), a
// letter its own section.
class LetteredRows : public TextRows {
public:
    static constexpr int kRowsPerSection = 10;
    const std::vector<std::string> letters{"A", "B", "C", "D", "E"};

    int numberOfSectionsInTableView(UITableView&) override { return static_cast<int>(letters.size()); }
    int tableViewNumberOfRowsInSection(UITableView&, int) override { return kRowsPerSection; }
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView&, const NSIndexPath& at) override {
        auto cell = std::make_shared<UITableViewCell>();
        cell->textLabel()->setText(letters[static_cast<size_t>(at.section)] + std::to_string(at.row));
        return cell;
    }
    std::optional<std::string> tableViewTitleForHeaderInSection(UITableView&, int section) override {
        return letters[static_cast<size_t>(section)];
    }
    std::vector<std::string> sectionIndexTitlesForTableView(UITableView&) override {
        std::vector<std::string> index{UITableViewIndexSearch};
        index.insert(index.end(), letters.begin(), letters.end());
        return index;
    }
    int tableViewSectionForSectionIndexTitle(UITableView& table, const std::string&, int index) override {
        if (index == 0) table.setContentOffset(table.minimumContentOffset());
        return index - 1;
    }
    void tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath& at) override {
        picked.push_back(letters[static_cast<size_t>(at.section)] + std::to_string(at.row));
    }
};

// The address a picture of the fixtures below is loaded from.
std::string pictureAddress(const std::string& name) {
    return "http://school.test/images/" + name + ".png";
}

// A picture loaded from `name`'s address that records its taps in `tapped`.
std::shared_ptr<UIImageView> tappablePicture(const std::string& name, CGRect frame,
                                             std::vector<std::string>& tapped) {
    auto picture = std::make_shared<UIImageView>(frame);
    picture->setImageWithURL(pictureAddress(name));
    picture->setUserInteractionEnabled(true);
    picture->addGestureRecognizer(
        std::make_shared<UITapGestureRecognizer>([&tapped, name](const auto&) { tapped.push_back(name); }));
    return picture;
}

// A strip of three pictures "c0" to "c2" in a collection view of its own, as the group's members show.
class PictureStrip : public UICollectionViewDataSource {
public:
    explicit PictureStrip(std::vector<std::string>& tapped) : tapped_(tapped) {}
    int collectionViewNumberOfItemsInSection(UICollectionView&, int) override { return 3; }
    std::shared_ptr<UICollectionViewCell> collectionViewCellForItemAtIndexPath(
        UICollectionView&, const NSIndexPath& at) override {
        auto item = std::make_shared<UICollectionViewCell>();
        item->contentView()->addSubview(
            tappablePicture("c" + std::to_string(at.row), CGRectMake(0, 0, 40, 40), tapped_));
        return item;
    }

private:
    std::vector<std::string>& tapped_;
};

// Rows each with a text and a picture "p<row>" loaded as the row is made; row kStripRow holds the
// strip instead. Taps of the pictures are kept.
class PictureRows : public UITableViewDataSource, public UITableViewDelegate {
public:
    static constexpr int kStripRow = 30;
    std::vector<std::string> tapped;

    int tableViewNumberOfRowsInSection(UITableView&, int) override { return 40; }
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView&,
                                                                    const NSIndexPath& at) override {
        auto cell = std::make_shared<UITableViewCell>();
        if (at.row == kStripRow) {
            auto layout = std::make_shared<UICollectionViewFlowLayout>();
            layout->setItemSize({40, 40});
            auto collection = std::make_shared<UICollectionView>(CGRectMake(0, 2, 320, 40), layout);
            collection->setDataSource(strip_);
            cell->contentView()->addSubview(collection);
            return cell;
        }
        auto label = std::make_shared<UILabel>(CGRectMake(15, 12, 150, 20));
        label->setText("第" + std::to_string(at.row) + "行");
        cell->contentView()->addSubview(label);
        cell->contentView()->addSubview(
            tappablePicture("p" + std::to_string(at.row), CGRectMake(240, 2, 40, 40), tapped));
        return cell;
    }

private:
    std::shared_ptr<PictureStrip> strip_ = std::make_shared<PictureStrip>(tapped);
};

class TerminalTapChoiceTest : public TerminalScreenFixture {
protected:
    void SetUp() override {
        TerminalScreenFixture::SetUp();
        window->makeKeyAndVisible();
    }

    // A button that records its taps under `name` in `tapped`.
    std::shared_ptr<UIButton> addButton(const std::string& title, CGRect frame, const std::string& name,
                                        std::shared_ptr<UIButton> button = std::make_shared<UIButton>()) {
        button->setFrame(frame);
        button->setTitle(title, UIControlStateNormal);
        button->addTarget(
            nullptr, [this, name](const auto&) { tapped.push_back(name); }, UIControlEventTouchUpInside);
        window->addSubview(button);
        return button;
    }

    // A list of `rows` in the window at `frame`, which the rows' source also picks for.
    std::shared_ptr<UITableView> showList(const std::shared_ptr<TextRows>& rows, CGRect frame) {
        return TerminalFixtures::addList(rows, frame, window);
    }

    // A counter button as the resource page draws it: a word, and the picture in an image view of
    // its own that its line names.
    void addCounterButton(const std::string& word, const std::string& picture, CGRect frame,
                          const std::string& name) {
        class CounterButton : public UIButton {
        public:
            bool describesSubviews() const override { return false; }
        };
        auto button = addButton(word, frame, name, std::make_shared<CounterButton>());
        auto icon = std::make_shared<UIImageView>(CGRectMake(4, 4, 20, 20));
        icon->setImage(UIImage::imageNamed(picture));
        button->addSubview(icon);
    }

    std::vector<std::string> tapped;
};

}  // namespace

TEST_F(TerminalTapChoiceTest, OfViewsAlikeTheTapGoesToTheOneThatDoesSomething) {
    struct Case {
        const char* name;
        std::function<void()> lay;
        const char* command;
        std::vector<std::string> tapped;
    };
    const Case cases[] = {
        {"a header's label before the button",
         [&] {
             auto header = std::make_shared<UILabel>(CGRectMake(10, 70, 100, 20));
             header->setText("评论");
             window->addSubview(header);
             addButton("评论", CGRectMake(10, 500, 100, 40), "the comment button");
         },
         "tap 评论",
         {"the comment button"}},
        {"a counter named by the picture it draws itself",
         [&] { addCounterButton("收藏", "shoucangkong", CGRectMake(10, 100, 80, 30), "favour"); },
         "tap shoucangkong",
         {"favour"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto previous = window->subviews();
        for (const auto& view : previous) view->removeFromSuperview();
        tapped.clear();
        c.lay();

        std::string transcript = run(std::string(c.command) + "\n");

        EXPECT_EQ(status, 0) << transcript;
        EXPECT_EQ(tapped, c.tapped) << transcript;
    }
}

TEST_F(TerminalTapChoiceTest, ARefusalSaysWhatKeptTheFingerFromTheText) {
    addButton("提交", CGRectMake(10, 300, 100, 40), "submit")->setEnabled(false);
    auto bar = std::make_shared<UINavigationBar>();
    bar->setFrame(CGRectMake(0, 20, 320, 44));
    window->addSubview(bar);
    auto under = std::make_shared<UILabel>(CGRectMake(10, 30, 100, 20));
    under->setText("标题下");
    window->insertSubview(under, 0);
    addButton("删除", CGRectMake(200, 400, 80, 40), "delete");
    auto cover = UIButton::buttonWithType(UIButtonType::Custom);
    cover->setFrame(CGRectMake(190, 390, 100, 60));
    cover->setBackgroundImage(UIImage::imageNamed("delete_btn"), UIControlStateNormal);
    window->addSubview(cover);

    // A field being edited brings the keyboard up over the bottom of the screen.
    addButton("发送", CGRectMake(10, 520, 100, 40), "send");
    auto field = std::make_shared<UITextField>(CGRectMake(10, 200, 300, 30));
    window->addSubview(field);

    std::string transcript = run("tap 提交\ntap 标题下\ntap 删除\ntap 没有的\ntype \"\" 你好\ntap 发送\n");

    EXPECT_EQ(status, 1);
    EXPECT_TRUE(tapped.empty());
    EXPECT_EQ(shownAfterEcho(transcript, "tap 提交").find("! \"提交\" is disabled\n"), 0u) << transcript;
    EXPECT_EQ(shownAfterEcho(transcript, "tap 标题下").find("! \"标题下\" is under the navigation bar\n"), 0u)
        << transcript;
    EXPECT_EQ(shownAfterEcho(transcript, "tap 删除").find("! \"删除\" is covered by delete_btn\n"), 0u)
        << transcript;
    EXPECT_EQ(shownAfterEcho(transcript, "tap 没有的").find("! nothing that shows \"没有的\" takes a tap\n"),
              0u)
        << transcript;
    EXPECT_NE(shownAfterEcho(transcript, "type \"\" 你好").find("\nkeyboard\n"), std::string::npos)
        << transcript;
    EXPECT_EQ(shownAfterEcho(transcript, "tap 发送").find("! \"发送\" is under the keyboard\n"), 0u)
        << transcript;
}

TEST_F(TerminalTapChoiceTest, ARowTheListHasNotMadeYetIsScrolledToAndTapped) {
    auto rows = std::make_shared<TextRows>();
    for (int i = 0; i < 40; ++i) rows->rows.push_back("第" + std::to_string(i) + "行");
    showList(rows, CGRectMake(0, 64, 320, 400));

    std::string transcript = run("tap 第37行\ntap 第99行\n");

    EXPECT_EQ(rows->picked, std::vector<std::string>{"第37行"}) << transcript;
    EXPECT_EQ(shownAfterEcho(transcript, "tap 第99行").find("! nothing that shows \"第99行\" takes a tap\n"),
              0u)
        << transcript;
    EXPECT_NE(shownAfterEcho(transcript, "tap 第37行").find("label \"第37行\""), std::string::npos)
        << transcript;
}

TEST_F(TerminalTapChoiceTest, AChatPictureWithALabelIsAlsoTappedByItsAddress) {
    const std::string address = "http://school.test/images/homework.png";
    UIImageView::setImageLoader([](const std::string&, size_t, UIImageView::LoadCompletion done) {
        done(UIImage::imageWithColor(UIColor::blueColor(), {120, 120}));
    });
    auto picture = std::make_shared<UIImageView>(CGRectMake(60, 100, 120, 120));
    picture->setImageWithURL(address);
    picture->setAccessibilityLabel("[图片]");
    picture->setUserInteractionEnabled(true);
    picture->addGestureRecognizer(
        std::make_shared<UITapGestureRecognizer>([this](const auto&) { tapped.push_back("picture"); }));
    window->addSubview(picture);

    std::string transcript = run("tap " + address + "\ntap [图片]\n");
    UIImageView::setImageLoader(nullptr);

    EXPECT_EQ(status, 0) << transcript;
    EXPECT_EQ(tapped, (std::vector<std::string>{"picture", "picture"}));
}

TEST_F(TerminalTapChoiceTest, ALoadedPictureOutOfViewIsFoundByItsAddressAsATextIs) {
    // The picture arrives on a later turn of the main loop, as a download's does.
    UIImageView::setImageLoader([](const std::string&, size_t, UIImageView::LoadCompletion done) {
        done(UIImage::imageWithColor(UIColor::blueColor(), {40, 40}));
    });
    auto rows = std::make_shared<PictureRows>();
    TerminalFixtures::addList(rows, CGRectMake(0, 64, 320, 504), window);

    // In a strip below the view, in a row below it, then in a row above it.
    std::string transcript = run("tap " + pictureAddress("c1") + "\ntap " + pictureAddress("p39") + "\ntap " +
                                 pictureAddress("p2") + "\n");
    UIImageView::setImageLoader(nullptr);

    EXPECT_EQ(status, 0) << transcript;
    EXPECT_EQ(rows->tapped, (std::vector<std::string>{"c1", "p39", "p2"})) << transcript;
    EXPECT_NE(shownAfterEcho(transcript, "tap " + pictureAddress("p2")).find("label \"第2行\""),
              std::string::npos)
        << transcript;
}

TEST_F(TerminalTapChoiceTest, AListUnderAnOverlayOfItsOwnOrBeingEditedTakesNoRowPickedOrSwiped) {
    auto rows = std::make_shared<TextRows>();
    rows->rows = {"函数的单调性讲义", "指数函数练习卷"};
    auto table = showList(rows, CGRectMake(0, 64, 320, 504));
    rows->editing = true;

    std::string edited = run("swipe 指数函数练习卷\n");

    EXPECT_EQ(shownAfterEcho(edited, "swipe 指数函数练习卷")
                  .find("! the row that shows \"指数函数练习卷\" takes no swipe now; a list being edited "
                        "takes none\n"),
              0u)
        << edited;

    // As the resource list's search: a darkened overlay over the whole list, laid into the list.
    auto overlay = std::make_shared<UIView>(CGRectMake(0, 0, 320, 568));
    overlay->setBackgroundColor(UIColor::colorWithWhite(0, 0.5));
    table->addSubview(overlay);

    std::string covered = run("row 函数的单调性讲义\nrow 1\nswipe 函数的单调性讲义\n");

    EXPECT_EQ(status, 1);
    for (const char* command : {"row 函数的单调性讲义", "row 1", "swipe 函数的单调性讲义"})
        EXPECT_EQ(shownAfterEcho(covered, command).find("! the list is covered\n"), 0u) << covered;
    EXPECT_TRUE(rows->picked.empty());
}

TEST_F(TerminalTapChoiceTest, ALetterOfTheSideIndexBringsItsSectionAndTheSearchEntryTheTopWithoutPickingARow) {
    auto rows = std::make_shared<LetteredRows>();
    auto table = showList(rows, CGRectMake(0, 0, 320, 568));
    table->setContentInset(UIEdgeInsetsMake(64, 0, 49, 0));
    table->setContentOffset({0, -64});
    auto topOf = [&](int section) { return table->rectForSection(section).origin.y - 64; };

    std::string transcript = run("tap D\ntap 🔍\ntap B\n");

    EXPECT_EQ(status, 0) << transcript;
    EXPECT_TRUE(rows->picked.empty()) << transcript;
    EXPECT_NE(shownAfterEcho(transcript, "tap D").find("header \"D\"\n  row 3.0"), std::string::npos) << transcript;
    EXPECT_NE(shownAfterEcho(transcript, "tap 🔍").find("header \"A\"\n  row 0.0"), std::string::npos)
        << transcript;
    EXPECT_EQ(table->contentOffset().y, topOf(1)) << transcript;
    // The rows beside the index still take a finger.
    EXPECT_TRUE(ScreenInspector::tapText("B2"));
    EXPECT_EQ(rows->picked, std::vector<std::string>{"B2"});
}

TEST_F(TerminalTapChoiceTest, APickOnAListThatTakesNoSelectionSaysSoUnlessTheRowIsMissing) {
    auto rows = std::make_shared<TextRows>();
    rows->rows = {"高二数学预科班", "高一数学暑假班"};
    showList(rows, CGRectMake(0, 64, 320, 504))->setAllowsSelection(false);

    std::string transcript = run("row 1\nrow 高一数学暑假班\nrow 5\nrow 高三\n");

    EXPECT_EQ(status, 1);
    EXPECT_TRUE(rows->picked.empty());
    const char* const noSelection = "! the list takes no selection; picking a row does nothing\n";
    EXPECT_EQ(shownAfterEcho(transcript, "row 1").find(noSelection), 0u) << transcript;
    EXPECT_EQ(shownAfterEcho(transcript, "row 高一数学暑假班").find(noSelection), 0u) << transcript;
    EXPECT_EQ(shownAfterEcho(transcript, "row 5").find("! the list has no row 5\n"), 0u) << transcript;
    EXPECT_EQ(shownAfterEcho(transcript, "row 高三").find("! no row shows \"高三\"\n"), 0u) << transcript;
}
