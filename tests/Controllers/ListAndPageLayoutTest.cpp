/*
 * Shows list and item pages in the app's navigation and checks where their parts land on the
 * screen, whether taps reach them, and how the search bars in list headers are built. Each test
 * holds a table of cases whose lambdas make the page, and one loop runs the same checks over them.
 * The lambdas run inside that loop, after SetUp has scripted the replies, so those are in place
 * before a page asks. The navigation bar's translucency is set before a page is shown, because the
 * layout under test depends on it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "Controllers/ClassPagesFixture.h"
#include "Controllers/Data/DataDetailViewController.h"
#include "Controllers/Data/DataListViewController.h"
#include "Controllers/Movie/AudioViewController.h"
#include "Controllers/Movie/MovieListViewController.h"
#include "Controllers/MyClass/MyClassDetailViewController.h"
#include "Controllers/MyClassmates/MyClassmatesViewController.h"
#include "Controllers/MyCollection/MyCollectionViewController.h"
#include "Controllers/Subscribe/MySubscribeViewController.h"
#include "Controllers/Subscribe/SearchSubscribeViewController.h"
#include "Controllers/Testing/TestingViewController.h"
#include "Models/Items/DataListModel.h"
#include "Models/Items/ViewInteractiveModel.h"
#include "Platform/UIKit/ListActions.h"
#include "Platform/UIKit/ScreenInspector.h"
#include "Platform/UIKit/UIWindow.h"

namespace {

constexpr CGFloat kScreenHeight = 568;
// Where a list's content begins on the screen: right below the status and navigation bars.
constexpr CGFloat kBelowBars = 64;

// One channel record as both subscription queries return it here. Only the code and the name vary,
// and the name is also the text by which the my channels case finds the row to swipe.
Value searchedChannel(const std::string& code, const std::string& name) {
    return Value::Dictionary{{"Code", code},      {"Name", name},      {"KeyWord", "高物"},
                             {"KeyColor", "2"},   {"FansNum", 1280},   {"Description", "简介"},
                             {"Created", "2016"}, {"HasSubscribed", 1}};
}

// Looks one level deep: the first direct child of the header that is a search bar, or null when
// there is no header or no such child. A bar wrapped in a further view is not found.
std::shared_ptr<UISearchBar> headerSearchBar(UITableView& table) {
    auto header = table.tableHeaderView();
    if (!header) return nullptr;
    for (const auto& view : header->subviews())
        if (auto bar = std::dynamic_pointer_cast<UISearchBar>(view)) return bar;
    return nullptr;
}

// The list and item pages of a signed-in student in the app's navigation.
class ListAndPageLayoutTest : public ClassPagesFixture {
protected:
    void SetUp() override {
        ClassPagesFixture::SetUp();
        server.reply("/files/7.pdf", ScriptedReply::raw(200, "application/pdf", "%PDF-1.4"));
        server.reply("/imserver/student/getmyclassmate.do",
                     imReply(Value::Array{Value::Dictionary{{"userId", "30011"}, {"name", "张小雨"}}}));
        // Both queries answer with the same channel, so the search list and the list of followed
        // channels each get the row that showUnderBar waits for.
        server.reply("/Subscrib", "GetSubscribtionListByFuzzyQuery",
                     courseReply(Value::Array{searchedChannel("SUB01", "物理名师订阅号")}));
        server.reply("/Subscrib", "GetSubscribtionListByUserId",
                     courseReply(Value::Array{searchedChannel("SUB01", "物理名师订阅号")}));
        server.reply("/Subscrib", "CancelAttention", courseReply(Value()));
    }

    // The bar as the screen before left it, and the screen shown under it with its rows.
    void showUnderBar(const std::shared_ptr<KAVOTableViewController>& list, bool translucent) {
        // A search case ends with the bar hidden, so the bar is brought back before the next list
        // is measured against it.
        navigation()->setNavigationBarHidden(false);
        navigation()->navigationBar()->setTranslucent(translucent);
        show(list);
        // The first action may need a row to swipe, so the rows must have arrived before the
        // caller goes on. The extra turn after it lets work queued by their arrival run.
        runUntil([&] { return rowCount(list->viewModel()->dataSource.get()) > 0; });
        RunLoop::main().runOnce();
    }

    // What a list hands the page of a class document it opens.
    static Value pageParams() {
        // Both entries come from this one object, so the document and its interactive model
        // describe the same resource.
        Value item(JsonModel::modelOfClass<DataListModel>(
            Value::Dictionary{{"ResourceId", 7}, {"Attribute", "class"}, {"ClassCode", "C1601"}}));
        return Value::Dictionary{
            {"dataListModel", item},
            {"interactiveModel", Value(ViewInteractiveModel::initWithObject(item.object()))}};
    }
};

}  // namespace

TEST_F(ListAndPageLayoutTest, AnItemPagesCommentFavouriteAndPraiseShowWholeUnderAnOpaqueBar) {
    struct Case {
        const char* name;
        std::function<std::shared_ptr<UIViewController>()> open;
    };
    const Case cases[] = {
        {"document",
         [&] {
             auto model = create<DataDetailViewModel>(app->services, pageParams());
             // Address and id are set before the controller gets the model, so they are there
             // whenever its view first asks for them.
             model->resourceUrl = server.url("/files/7.pdf");
             model->resourceId = 7;
             return std::make_shared<DataDetailViewController>(model);
         }},
        {"audio",
         [&] {
             auto model = create<AudioViewModel>(app->services, pageParams());
             model->resourceId = 7;
             return std::make_shared<AudioViewController>(model);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        navigation()->navigationBar()->setTranslucent(false);
        show(c.open());
        for (const char* word : {"评论", "收藏", "赞"}) {
            auto button = ScreenInspector::findViewWithText(word);
            // The assertion also guards the dereferences below; a missing button ends the whole
            // test, later cases included.
            ASSERT_TRUE(button) << word;
            CGRect shown = button->visibleRectInWindow();
            // Height and bottom edge together pin the button to y 524 to 568. A page laid out 64
            // points too low would put it at 588 to 632, past the end of the screen.
            EXPECT_EQ(shown.size.height, 44) << word;
            EXPECT_EQ(CGRectGetMaxY(shown), kScreenHeight) << word;
            CGPoint middle{CGRectGetMidX(shown), CGRectGetMidY(shown)};
            // A button can be in place and still be covered. Asking the window what lies at the
            // button's middle, y 546, finds such a cover, while a hit on the button or on a label
            // inside it passes.
            auto hit = button->window()->hitTest(middle);
            EXPECT_TRUE(hit && hit->isDescendantOfView(button.get())) << word << " takes a tap";
        }
    }
}

TEST_F(ListAndPageLayoutTest, ListsStartBelowATranslucentBarAndRightUnderAnOpaqueOne) {
    struct Case {
        const char* name;
        std::function<std::shared_ptr<KAVOTableViewController>()> make;
        // What a person does first on the list; true when it could be done.
        std::function<bool(KAVOTableViewController&)> firstAction;
    };
    // A hidden navigation bar is the sign that the search has opened. It is read right after the
    // tap, with no turn of the run loop between, and a failed tap makes the result false without
    // looking at the bar.
    auto searchOpens = [](KAVOTableViewController& list) {
        return ScreenInspector::tapText("搜索") && list.navigationController()->isNavigationBarHidden();
    };
    const Case cases[] = {
        {"my classmates",
         [&] {
             return std::make_shared<MyClassmatesViewController>(
                 create<MyClassmatesViewModel>(app->services));
         },
         searchOpens},
        {"channel search",
         [&] {
             return std::make_shared<SearchSubscribeViewController>(create<SearchViewModel>(app->services));
         },
         searchOpens},
        {"my channels",
         [&] {
             return std::make_shared<MySubscribeViewController>(create<MySubscribeViewModel>(app->services));
         },
         [](KAVOTableViewController&) {
             // The swipe has to come first, as the left side of the condition: the tap is tried
             // only once the row has been swiped.
             return ScreenInspector::swipeRowShowing("物理名师订阅号") &&
                    ScreenInspector::tapText("取消订阅");
         }},
    };
    for (const Case& c : cases) {
        for (bool translucent : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (translucent ? ", translucent bar" : ", opaque bar"));
            auto list = c.make();
            showUnderBar(list, translucent);
            auto table = list->tableView();
            // Under a translucent bar the table reaches up behind the bars and an inset of 64
            // pushes its content down; under an opaque bar the table itself begins at 64 and needs
            // no inset. An inset in both cases would leave a gap of 64 points.
            EXPECT_EQ(table->contentInset().top, translucent ? kBelowBars : 0);
            // The table's content origin in window coordinates, which must come out as 64 either
            // way: 0 plus the inset of 64, or 64 plus no inset.
            EXPECT_EQ(table->convertPointToView({0, 0}, nullptr).y, kBelowBars) << "the top of the list";
            EXPECT_TRUE(c.firstAction(*list));
        }
    }
}

TEST_F(ListAndPageLayoutTest, EveryListsSearchBarShowsTheSearchIconOnWhite) {
    struct Case {
        const char* name;
        std::function<std::shared_ptr<KAVOTableViewController>()> make;
        CGRect header;
    };
    const CGRect fullWidth = CGRectMake(0, 0, 320, 48);
    // Leaves 9 points free on both sides of a 320 point width: 9 + 302 + 9.
    const CGRect inset = CGRectMake(9, 0, 302, 48);
    const Case cases[] = {
        {"resources",
         [&] { return std::make_shared<DataListViewController>(create<DataViewModel>(app->services)); },
         inset},
        {"videos",
         [&] { return std::make_shared<MovieListViewController>(create<MovieViewModel>(app->services)); },
         fullWidth},
        {"tests",
         [&] { return std::make_shared<TestingViewController>(create<TestingViewModel>(app->services)); },
         fullWidth},
        {"favourites",
         [&] {
             return std::make_shared<MyCollectionViewController>(
                 create<MyCollectionViewModel>(app->services));
         },
         fullWidth},
        {"class materials",
         [&] {
             return std::make_shared<MyClassDetailViewController>(
                 create<MyClassDetailViewModel>(app->services));
         },
         fullWidth},
        {"classmates",
         [&] {
             return std::make_shared<MyClassmatesViewController>(
                 create<MyClassmatesViewModel>(app->services));
         },
         inset},
        {"channel search",
         [&] {
             return std::make_shared<SearchSubscribeViewController>(create<SearchViewModel>(app->services));
         },
         fullWidth},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto list = c.make();
        // Loads the view without showing the list, so the header still has the frame its
        // controller gave it.
        list->loadViewIfNeeded();
        auto table = list->tableView();
        ASSERT_TRUE(table->tableHeaderView());
        EXPECT_EQ(table->tableHeaderView()->frame(), c.header) << "as built, before the table lays it out";
        auto bar = headerSearchBar(*table);
        ASSERT_TRUE(bar);
        auto icon = bar->imageForSearchBarIcon(UISearchBarIcon::Search, UIControlStateNormal);
        // A missing icon turns into an empty name, so it fails the comparison instead of crashing
        // the test.
        EXPECT_EQ(icon ? icon->name() : "", "sousuo");
        EXPECT_TRUE(bar->barTintColor() && *bar->barTintColor() == UIColor::whiteColor());
        EXPECT_EQ(bar->placeholder(), "搜索");
        // Measured within the header, and the same for both header widths: 5 above, 38 of bar and
        // 5 below fill the header's 48.
        EXPECT_EQ(bar->frame(), CGRectMake(9, 5, 302, 38));
    }
}
