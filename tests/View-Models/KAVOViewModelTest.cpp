/*
 * Checks how view models made with create<T>() are built and what their base classes provide.
 * Three nested subclasses log their constructors and initialize() calls, so a test can compare the
 * whole order with an expected list. The table view model's empty-view flag is read as its
 * sections change and while a page request is held open, and the web view model's request is
 * compared with the one in its params. RunLoop::main() is shared state, so the fixture resets it
 * before and after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Foundation/RunLoop.h"
#include "Utils/KAVOViewModelServicesImpl.h"
#include "View-Models/BaseClass/KAVOTableViewModel.h"
#include "View-Models/BaseClass/KAVOWebViewModel.h"
#include "support/SignalRecorder.h"
#include "support/TextLists.h"

namespace {

// Each level writes its constructor and initialize() into `steps`, and reads in initialize()
// what its constructor stored.
class LevelOne : public KAVOViewModel {
public:
    LevelOne(Creation creation, KAVOViewModelServicesPtr services, Value params)
        : KAVOViewModel(creation, std::move(services), std::move(params)) {
        // Made in the innermost constructor because LevelTwo's constructor and the initialize()
        // overrides use the pointer without a null check.
        steps = std::make_shared<Texts>();
        steps->push_back("construct one");
        // The parameter params hides the method of that name and has already been moved from, so
        // this-> is needed to read the stored value.
        name = this->params()["name"].string();
    }
    std::shared_ptr<Texts> steps;
    std::string name;
    std::string nameSeenByInitialize;

protected:
    void initialize() override {
        KAVOViewModel::initialize();
        steps->push_back("initialize one");
        nameSeenByInitialize = name;
    }
};

class LevelTwo : public LevelOne {
public:
    LevelTwo(Creation creation, KAVOViewModelServicesPtr services, Value params)
        : LevelOne(creation, std::move(services), std::move(params)) {
        steps->push_back("construct two");
        // Runs after LevelOne's constructor has ended. An initialize() called from that
        // constructor would see "张三", where the test expects "张三 two".
        name += " two";
    }

protected:
    void initialize() override {
        LevelOne::initialize();
        steps->push_back("initialize two");
    }
};

// Declares no constructor of its own.
class LevelThree : public LevelTwo {
public:
    using LevelTwo::LevelTwo;

protected:
    void initialize() override {
        LevelTwo::initialize();
        steps->push_back("initialize three");
    }
};

class ViewModelTest : public ::testing::Test {
protected:
    void SetUp() override { RunLoop::main().reset(); }
    void TearDown() override { RunLoop::main().reset(); }

    KAVOViewModelServicesPtr services = std::make_shared<KAVOViewModelServicesImpl>();
};

TEST_F(ViewModelTest, InitializeRunsOnceAfterTheOutermostConstructorAtEveryDepth) {
    Value params = Value::Dictionary{{"name", "张三"}};

    auto one = create<LevelOne>(services, params);
    EXPECT_EQ(*one->steps, (Texts{"construct one", "initialize one"}));
    EXPECT_EQ(one->nameSeenByInitialize, "张三");

    auto two = create<LevelTwo>(services, params);
    EXPECT_EQ(*two->steps, (Texts{"construct one", "construct two", "initialize one", "initialize two"}));
    EXPECT_EQ(two->nameSeenByInitialize, "张三 two");

    // LevelThree inherits its constructors, so its log has two construct entries but three
    // initialize entries.
    auto three = create<LevelThree>(services, params);
    EXPECT_EQ(*three->steps, (Texts{"construct one", "construct two", "initialize one", "initialize two",
                                    "initialize three"}));
    EXPECT_EQ(three->services(), services);
}

TEST_F(ViewModelTest, TheBaseSetsUpTheItemActionsAndKeepsAnyParameterAsGiven) {
    auto viewModel = create<KAVOViewModel>(services, "1");
    EXPECT_EQ(viewModel->params(), Value("1"));
    EXPECT_TRUE(viewModel->commentCommand && viewModel->collectCommand && viewModel->clickCommand);
    EXPECT_TRUE(viewModel->collectRequestModel && viewModel->praiseRequestModel);
    EXPECT_EQ(viewModel->titleType.get(), 0u);
    EXPECT_FALSE(viewModel->shouldRequestRemoteDataOnViewDidLoad);
}

TEST_F(ViewModelTest, AListStartsOnPageOneOfThirtyAndShowsTheEmptyViewWhileItHasNoRows) {
    struct Case {
        const char* name;
        std::optional<KAVOSections> sections;
        bool empty;
    };
    const std::vector<Case> cases = {
        {"no sections at all", std::nullopt, true},
        {"one empty section", KAVOSections{{}}, true},
        {"one row", KAVOSections{{"a"}}, false},
        {"two empty sections", KAVOSections{{}, {}}, true},
        {"a row in the second section", KAVOSections{{}, {"b"}}, false},
    };
    // One list serves all the cases, so the flag must move both ways: one row turns it false, two
    // empty sections turn it true again.
    auto list = create<KAVOTableViewModel>(services);
    EXPECT_EQ(list->page, 1u);
    EXPECT_EQ(list->perPage, 30u);
    EXPECT_TRUE(list->shouldDisplayEmptyDataSet.get());
    for (const auto& c : cases) {
        list->dataSource.set(c.sections);
        EXPECT_EQ(list->shouldDisplayEmptyDataSet.get(), c.empty) << c.name;
    }
}

// A list whose page request runs until the test ends it.
class WaitingList : public KAVOTableViewModel {
public:
    using KAVOTableViewModel::KAVOTableViewModel;
    // The signal sends nothing itself: subscribing stores the subscriber in pending, and the
    // request stays open until a test completes it.
    Signal<Value> requestRemoteDataSignalWithPage(unsigned page) override {
        requestedPages.push_back(page);
        return Signal<Value>::create([this](Subscriber<Value> subscriber) {
            pending = subscriber;
            return Disposable();
        });
    }
    std::vector<unsigned> requestedPages;
    std::optional<Subscriber<Value>> pending;
};

TEST_F(ViewModelTest, TheEmptyViewHidesWhileAPageIsRequested) {
    auto list = create<WaitingList>(services);
    // The result is dropped and the run loop is not turned here, so the command must subscribe at
    // once, or pending would be empty when dereferenced below.
    list->requestRemoteDataCommand->execute(3);
    EXPECT_EQ(list->requestedPages, std::vector<unsigned>{3});
    EXPECT_FALSE(list->shouldDisplayEmptyDataSet.get());
    list->pending->sendCompleted();
    EXPECT_TRUE(list->shouldDisplayEmptyDataSet.get());
}

TEST_F(ViewModelTest, TheBasePageRequestCompletesWithoutRows) {
    auto list = create<KAVOTableViewModel>(services);
    SignalRecorder<Value> outcome(list->requestRemoteDataCommand->execute(2));
    EXPECT_EQ(outcome.events(), Events{"completed"});
    // Asking for page 2 leaves page at 1, and dataSource stays unset rather than holding an empty
    // list.
    EXPECT_EQ(list->page, 1u);
    EXPECT_FALSE(list->dataSource.get().has_value());
}

class AboutPage : public KAVOWebViewModel {
public:
    using KAVOWebViewModel::KAVOWebViewModel;

protected:
    void initialize() override {
        KAVOWebViewModel::initialize();
        // Assigned after the base initialize(), so this address stands whatever the base did with
        // the "request" param.
        request = std::make_shared<URLRequest>("file:///HTML/setting/about.html");
    }
};

TEST_F(ViewModelTest, AWebPageLoadsTheRequestItWasGivenUnlessItSetsItsOwn) {
    auto given = std::make_shared<URLRequest>("http://127.0.0.1/order");
    auto page = create<KAVOWebViewModel>(services, Value::Dictionary{{"request", given}});
    // Compares pointers: the page must hold the very object it was given, not an equal copy.
    EXPECT_EQ(page->request, given);
    EXPECT_EQ(create<KAVOWebViewModel>(services)->request, nullptr);

    auto about = create<AboutPage>(services, Value::Dictionary{{"request", given}});
    EXPECT_EQ(about->request->url, "file:///HTML/setting/about.html");
}

}  // namespace
