/*
 * Checks a collection view with a flow layout: where items are placed, which cells are made, how
 * scrolling to an item is limited, and what taps select. Grid is both data source and delegate,
 * and logs the calls it gets so that tests can compare their order. makeGrid ties a view, a layout
 * and a Grid together, and TitleCell shows an item's number in a label. A cell that leaves the
 * view is dropped, so an item's looks depend on its own binding and not on what was shown before.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Platform/UIKit/ScreenDescription.h"
#include "Platform/UIKit/UICollectionViewFlowLayout.h"
#include "Platform/UIKit/UILabel.h"
#include "Platform/UIKit/UIWindow.h"

namespace {

class TitleCell : public UICollectionViewCell {
public:
    explicit TitleCell(CGRect frame) : UICollectionViewCell(frame), label(std::make_shared<UILabel>()) {
        contentView()->addSubview(label);
    }
    void layoutSubviews() override {
        // The base class goes first, so that the label copies the content view's bounds after they
        // are brought up to date.
        UICollectionViewCell::layoutSubviews();
        label->setFrame(contentView()->bounds());
    }
    std::shared_ptr<UILabel> label;
};

// Items titled by number; sizes may differ per item through the flow-layout delegate.
class Grid : public Object, public UICollectionViewDataSource, public UICollectionViewDelegateFlowLayout {
public:
    // One entry for each section, giving its number of items; the default is one section with one
    // item.
    std::vector<int> counts{1};
    std::vector<CGSize> sizes;
    // Entries name the call and the section and item, so "cell 0.1" is the binding of item 1 in
    // section 0.
    std::vector<std::string> log;
    int cellsMade = 0;
    // Items whose title is hidden; the others leave the title as their cell has it.
    std::set<int> untitled;

    int numberOfSectionsInCollectionView(UICollectionView&) override {
        return static_cast<int>(counts.size());
    }
    int collectionViewNumberOfItemsInSection(UICollectionView&, int section) override {
        return counts[static_cast<size_t>(section)];
    }
    std::shared_ptr<UICollectionViewCell> collectionViewCellForItemAtIndexPath(
        UICollectionView& view, const NSIndexPath& ip) override {
        log.push_back("cell " + ip.text());
        // The static cast is valid because makeGrid registers TitleCell under "Title"; another
        // class under that name would make it undefined behaviour.
        auto cell =
            std::static_pointer_cast<TitleCell>(view.dequeueReusableCellWithReuseIdentifier("Title", ip));
        cell->label->setText(std::to_string(ip.item()));
        // The title is hidden here but not shown again for other items, so a cell carried over
        // from a hidden item would give itself away.
        if (untitled.count(ip.item())) cell->label->setHidden(true);
        return cell;
    }
    CGSize collectionViewLayoutSizeForItemAtIndexPath(UICollectionView& view, UICollectionViewLayout& layout,
                                                      const NSIndexPath& ip) override {
        // Items past the end of `sizes` fall back to the base class's answer, so an empty list
        // leaves the sizing to it.
        if (static_cast<size_t>(ip.item()) < sizes.size()) return sizes[static_cast<size_t>(ip.item())];
        return UICollectionViewDelegateFlowLayout::collectionViewLayoutSizeForItemAtIndexPath(view, layout,
                                                                                              ip);
    }
    void collectionViewDidSelectItemAtIndexPath(UICollectionView&, const NSIndexPath& ip) override {
        log.push_back("select " + ip.text());
    }
    void collectionViewDidDeselectItemAtIndexPath(UICollectionView&, const NSIndexPath& ip) override {
        log.push_back("deselect " + ip.text());
    }
};

std::shared_ptr<UICollectionView> makeGrid(CGRect frame,
                                           const std::shared_ptr<UICollectionViewFlowLayout>& layout,
                                           const std::shared_ptr<Grid>& grid) {
    auto view = std::make_shared<UICollectionView>(frame, layout);
    // Registered before the data source is set, so the identifier is known by the time the first
    // cell is asked for.
    view->registerClass<TitleCell>("Title");
    view->setDataSource(grid);
    view->setDelegate(grid);
    return view;
}

}  // namespace

TEST(CollectionViewTest, FlowLayoutFillsLinesAndSpreadsAllButTheLast) {
    // `frames` may hold just the first few items, while `contentSize` covers all `count` of them.
    struct Case {
        const char* name;
        UICollectionViewScrollDirection direction;
        CGSize viewSize;
        CGSize itemSize;
        CGFloat lineSpacing, itemSpacing;
        UIEdgeInsets inset;
        int count;
        std::vector<CGRect> frames;
        CGSize contentSize;
    };
    // In the first case the insets leave 300 points, which hold three items of 90. The spare 30
    // goes into two gaps of 15, giving x 10, 115 and 220. The last row keeps the minimum gap and
    // starts at 4 + 60 + 10 = 74, so the content is 74 + 60 + 4 = 138 high. No spacing follows the
    // last column, so the day pages are 640 + 319 = 959 wide.
    const std::vector<Case> cases = {
        {"rows spread, last row keeps the minimum spacing",
         UICollectionViewScrollDirection::Vertical,
         {320, 500},
         {90, 60},
         10,
         10,
         UIEdgeInsetsMake(4, 10, 4, 10),
         4,
         {CGRectMake(10, 4, 90, 60), CGRectMake(115, 4, 90, 60), CGRectMake(220, 4, 90, 60),
          CGRectMake(10, 74, 90, 60)},
         {320, 138}},
        {"day pages: one column each, one view wide",
         UICollectionViewScrollDirection::Horizontal,
         {320, 1250},
         {319, 1250},
         1,
         1,
         UIEdgeInsetsZero,
         3,
         {CGRectMake(0, 0, 319, 1250), CGRectMake(320, 0, 319, 1250), CGRectMake(640, 0, 319, 1250)},
         {959, 1250}},
        {"week strip: seven items a page",
         UICollectionViewScrollDirection::Horizontal,
         {280, 44},
         {40, 44},
         0,
         0,
         UIEdgeInsetsZero,
         14,
         {CGRectMake(0, 0, 40, 44), CGRectMake(40, 0, 40, 44)},
         {560, 44}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto layout = std::make_shared<UICollectionViewFlowLayout>();
        layout->setScrollDirection(c.direction);
        layout->setItemSize(c.itemSize);
        layout->setMinimumLineSpacing(c.lineSpacing);
        layout->setMinimumInteritemSpacing(c.itemSpacing);
        layout->setSectionInset(c.inset);
        auto grid = std::make_shared<Grid>();
        grid->counts = {c.count};
        auto view = makeGrid(CGRect{CGPointZero, c.viewSize}, layout, grid);
        for (size_t i = 0; i < c.frames.size(); ++i) {
            auto attributes = view->layoutAttributesForItemAtIndexPath({0, static_cast<int>(i)});
            // A null result has to end the test here, as the next line reads through the pointer.
            ASSERT_TRUE(attributes);
            EXPECT_EQ(attributes->frame, c.frames[i]) << "item " << i;
        }
        EXPECT_EQ(view->contentSize(), c.contentSize);
    }
}

TEST(CollectionViewTest, LoadsItemsInViewMakesFreshCellsAndScrollsToAnItem) {
    auto layout = std::make_shared<UICollectionViewFlowLayout>();
    layout->setScrollDirection(UICollectionViewScrollDirection::Horizontal);
    layout->setItemSize({100, 50});
    // The view is as high as one item, so each column holds one, and without spacing item n starts
    // at x = 100n.
    layout->setMinimumLineSpacing(0);
    auto grid = std::make_shared<Grid>();
    grid->counts = {20};
    auto view = makeGrid(CGRectMake(0, 0, 200, 50), layout, grid);

    // The view is 200 wide, so item 2, which starts exactly at its right edge, does not count as
    // visible and no cell is made for it.
    EXPECT_EQ(view->indexPathsForVisibleItems(), (std::vector<NSIndexPath>{{0, 0}, {0, 1}}));
    EXPECT_EQ(grid->log, (std::vector<std::string>{"cell 0.0", "cell 0.1"}));
    // Weak pointers watch the cells without keeping them alive, so they expire once the view lets
    // go.
    std::vector<std::weak_ptr<UICollectionViewCell>> first;
    for (const auto& cell : view->visibleCells()) first.push_back(cell);

    view->scrollToItemAtIndexPath({0, 10}, UICollectionViewScrollPositionLeft, false);
    EXPECT_EQ(view->contentOffset().x, 1000);
    auto later = view->visibleCells();
    ASSERT_EQ(later.size(), 2u);
    for (const auto& gone : first) EXPECT_TRUE(gone.expired()) << "nothing keeps a cell that left the view";
    EXPECT_EQ(std::static_pointer_cast<TitleCell>(later[0])->label->text(), "10");

    view->scrollToItemAtIndexPath({0, 19}, UICollectionViewScrollPositionLeft, false);
    // Item 19 starts at 1900, but the content is 2000 wide and the view 200, so the offset stops
    // at 1800.
    EXPECT_EQ(view->contentOffset().x, 1800) << "no further than the content allows";
    view->scrollToItemAtIndexPath({0, 5}, UICollectionViewScrollPositionRight, false);
    // Item 5 ends at 600, and putting that edge at the view's right side gives 600 - 200 = 400.
    EXPECT_EQ(view->contentOffset().x, 400);
}

// An item shows what its own binding sets and, elsewhere, what its cell had when made, whatever
// item the same place showed before.
TEST(CollectionViewTest, AnItemShowsAsInAGridThatShowedNothingBefore) {
    auto describeFirst = [](UICollectionView& view) {
        ScreenDescription description;
        // Cells are made during layout, so after reloadData the item may have no cell until this
        // has run.
        view.layoutIfNeeded();
        view.cellForItemAtIndexPath({0, 0})->describeTree(description);
        return description.text();
    };
    // Both views share one data source, so they can differ only in what they showed earlier.
    auto grid = std::make_shared<Grid>();
    auto makeView = [&grid] {
        auto layout = std::make_shared<UICollectionViewFlowLayout>();
        layout->setItemSize({100, 50});
        return makeGrid(CGRectMake(0, 0, 200, 50), layout, grid);
    };
    // A hidden label is left out of the description, so the item has no line below it.
    grid->untitled = {0};
    auto view = makeView();
    EXPECT_EQ(describeFirst(*view), "item 0\n");

    grid->untitled.clear();
    // Item 0 is bound again, this time without touching the hidden flag. The title appears only if
    // the cell is a new one and not the one hidden before.
    view->reloadData();
    auto fresh = makeView();
    EXPECT_EQ(describeFirst(*view), "item 0\n  label \"0\"\n");
    EXPECT_EQ(describeFirst(*view), describeFirst(*fresh));
}

TEST(CollectionViewTest, TapsSelectOneItemAndDescribeWhatIsInView) {
    auto layout = std::make_shared<UICollectionViewFlowLayout>();
    layout->setItemSize({100, 40});
    // Two items of 100 fill a row, so the four items make two rows, and the view's height of 40
    // shows just the first. Items 2 and 3 are therefore missing from the description below.
    layout->setMinimumInteritemSpacing(0);
    layout->setMinimumLineSpacing(0);
    auto grid = std::make_shared<Grid>();
    grid->counts = {4};
    auto window = std::make_shared<UIWindow>();
    auto view = makeGrid(CGRectMake(0, 0, 200, 40), layout, grid);
    window->addSubview(view);
    window->makeKeyAndVisible();

    // x 150 lies in item 1, which spans 100 to 200. The tap goes through the window, while the
    // next one names its item directly; both must end in the same selection calls.
    window->sendTap({150, 20});
    EXPECT_TRUE(view->tapItemAtIndexPath({0, 0}));
    EXPECT_EQ(view->indexPathsForSelectedItems(), (std::vector<NSIndexPath>{{0, 0}}));
    // Drops the bindings of the two visible items, leaving the selection calls. The old item is
    // deselected before the new one is selected.
    grid->log.erase(grid->log.begin(), grid->log.begin() + 2);
    EXPECT_EQ(grid->log, (std::vector<std::string>{"select 0.1", "deselect 0.1", "select 0.0"}));
    // The section has items 0 to 3, so there is nothing to tap.
    EXPECT_FALSE(view->tapItemAtIndexPath({0, 7}));

    ScreenDescription description;
    window->layoutNow();
    window->describeTree(description);
    EXPECT_EQ(description.text(),
              "collection\n"
              "  item 0 selected\n"
              "    label \"0\"\n"
              "  item 1\n"
              "    label \"1\"\n");
}
