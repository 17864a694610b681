/*
 * Drives a list of two classes, M1 and M2, and checks which choice reaches the delegate and when
 * the screen is dismissed. open() builds the view model around a current class, and tapCard() then
 * selects a section as a tap would. The outcome is read from two recorders, one for the delegate's
 * calls and one for the services'. When the current class is not in the list, an alert stands
 * between the tap and both outcomes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Controllers/ClassSignUp/ClassListViewController.h"
#include "support/RecordingServices.h"
#include "support/WidgetFixture.h"

namespace {

// Keeps the codes in the order they were chosen. Taking a choice back sends a null class, kept
// here as "none" so that it still counts as a call.
class RecordingChoice : public ClassListViewModelProtocol {
public:
    void classDict(const Value& chosenClass, const NSIndexPath&) override {
        chosen.push_back(chosenClass.isNull() ? "none" : chosenClass["ClassCode"].string());
    }
    std::vector<std::string> chosen;
};

// The mathematics classes of a slot whose choice is `current`.
class ClassListScreenTest : public WidgetTest {
protected:
    std::shared_ptr<ClassListViewController> open(const std::string& current) {
        auto model = create<ClassListViewModel>(
            services, Value::Dictionary{{"subject", "数"},
                                        {"dataList", Value::Array{Value::Dictionary{{"ClassCode", "M1"}},
                                                                  Value::Dictionary{{"ClassCode", "M2"}}}},
                                        {"indexPath", indexPathValue(NSIndexPath::indexPathForRow(0, 1))},
                                        {"hasSelected", 0},
                                        {"selectClassCode", current}});
        model->delegate = choice;
        auto screen = std::make_shared<ClassListViewController>(model);
        // Asking for the view loads it, so the table exists before the first tap.
        screen->view();
        return screen;
    }

    // Each class is a section of one row, so section 0 is M1 and section 1 is M2.
    void tapCard(const std::shared_ptr<ClassListViewController>& screen, int section) {
        screen->tableViewDidSelectRowAtIndexPath(*screen->tableView(),
                                                 NSIndexPath::indexPathForRow(0, section));
    }

    std::shared_ptr<RecordingServices> services = std::make_shared<RecordingServices>();
    std::shared_ptr<RecordingChoice> choice = std::make_shared<RecordingChoice>();
};

}  // namespace

TEST_F(ClassListScreenTest, ChoosingWithinTheSubjectNeedsNoQuestionAndASecondTapTakesItBack) {
    auto screen = open("M1");
    EXPECT_EQ(screen->viewModel()->title.get(), "数学-请选择班级");
    tapCard(screen, 1);
    tapCard(screen, 1);
    // M1 is in the list, so moving to M2 raises no alert. The second tap finds M2 already chosen
    // and sends null; each of the two taps dismisses the screen.
    EXPECT_EQ(choice->chosen, (std::vector<std::string>{"M2", "none"}));
    EXPECT_FALSE(SystemAlert::topAlert());
    EXPECT_EQ(services->labels(), (std::vector<std::string>{"dismiss", "dismiss"}));
}

TEST_F(ClassListScreenTest, ReplacingAnotherSubjectsClassAsksFirst) {
    // E9 is neither M1 nor M2, so the current choice counts as another subject's.
    auto screen = open("E9");
    tapCard(screen, 0);
    auto alert = SystemAlert::topAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->message(), "同一时段只能选择单科目下的一个班级，确定要更换班级？");
    ASSERT_TRUE(alert->tapButtonWithTitle("取消"));
    // Cancelling reaches neither the delegate nor the services, and E9 stays the current class,
    // which is why the next tap asks again.
    EXPECT_TRUE(choice->chosen.empty());
    EXPECT_TRUE(services->labels().empty());

    tapCard(screen, 1);
    ASSERT_TRUE(SystemAlert::topAlert()->tapButtonWithTitle("确定"));
    EXPECT_EQ(choice->chosen, std::vector<std::string>{"M2"});
    EXPECT_EQ(screen->viewModel()->selectClassCode.get(), "M2");
    EXPECT_EQ(services->labels(), std::vector<std::string>{"dismiss"});
}
