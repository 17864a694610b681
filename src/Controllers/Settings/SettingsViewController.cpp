/*
 * Shows a fixed, two-section list of pages and a sign-out button in the table's footer. loadData
 * fills dataArray, which supplies the counts and titles, while the selection handler chooses the
 * destination by section and row number, so the two must change together. Signing out passes
 * through an alert whose confirm action runs the view model's logout command.
 */
#include "Controllers/Settings/SettingsViewController.h"

#include "Platform/Foundation/Bundle.h"
#include "Platform/UIKit/UIAlertController.h"
#include "Platform/UIKit/UIScreen.h"
#include "View-Models/FAQ/BundlePageViewModels.h"
#include "View-Models/Feedback/FeedbackViewModel.h"
#include "View-Models/GuidePage/GuidePageViewModel.h"

namespace {

constexpr char kAboutTitle[] = "关于卡沃课";

}  // namespace

SettingsViewController::SettingsViewController(std::shared_ptr<SettingsViewModel> viewModel)
    : KAVOTableViewController(std::move(viewModel)) {
    // UIKit reads this when the screen is pushed, so it has to be set before then.
    setHidesBottomBarWhenPushed(true);
}

void SettingsViewController::viewDidLoad() {
    KAVOTableViewController::viewDidLoad();
    loadData();
    auto table = tableView();
    CGFloat width = UIScreen::mainScreen().bounds().size.width;
    // The new footer takes over the y position of the footer the table already has, or 0 when
    // there is none.
    CGFloat footerY = table->tableFooterView() ? table->tableFooterView()->frame().origin.y : 0;
    auto footer = std::make_shared<UIView>(CGRectMake(0, footerY, width, 60));
    // Sits 3 points down in the 60-point footer and is 52 high, which leaves 5 points below it.
    logoutButton = std::make_shared<UIButton>(CGRectMake(0, 3, width, 52), UIButtonType::Custom);
    logoutButton->setTitle("退出登录", UIControlStateNormal);
    logoutButton->setTitle("退出登录", UIControlStateHighlighted);
    logoutButton->setTitleColor(UIColor::blackColor(), UIControlStateNormal);
    logoutButton->setBackgroundColor(UIColor::whiteColor());
    logoutButton->layer().borderWidth = 0.8;
    logoutButton->layer().borderColor = UIColor::colorWithWhite(0.88, 1);
    logoutButton->addTarget(std::static_pointer_cast<SettingsViewController>(shared_from_this()),
                            &SettingsViewController::logout, UIControlEventTouchUpInside);
    footer->addSubview(logoutButton);
    table->setTableFooterView(footer);
}

void SettingsViewController::loadData() {
    // The order matters to tableViewDidSelectRowAtIndexPath: section 0 is the FAQ, and rows 0, 1
    // and 2 of section 1 are about, feedback and welcome.
    dataArray = {{{"常见问题"}}, {{kAboutTitle}, {"帮助反馈"}, {"欢迎页"}}};
}

void SettingsViewController::logout() {
    auto alert = UIAlertController::alertControllerWithTitle("退出", "是否确认退出当前账号？",
                                                             UIAlertControllerStyle::Alert);
    // The confirm action holds the model weakly, so it does nothing if the model has gone by the
    // time it is tapped. Cancel has no handler and just closes the alert.
    std::weak_ptr<SettingsViewModel> weakModel = viewModel();
    alert->addAction(
        UIAlertAction::actionWithTitle("确定", UIAlertActionStyle::Destructive, [weakModel](const auto&) {
            if (auto model = weakModel.lock()) model->logoutCommand->execute();
        }));
    alert->addAction(UIAlertAction::actionWithTitle("取消", UIAlertActionStyle::Cancel));
    alert->popoverPresentationController().sourceView = logoutButton;
    alert->popoverPresentationController().sourceRect = logoutButton->bounds();
    presentViewController(alert, true);
}

int SettingsViewController::numberOfSectionsInTableView(UITableView&) {
    return static_cast<int>(dataArray.size());
}

int SettingsViewController::tableViewNumberOfRowsInSection(UITableView&, int section) {
    // An unknown section gets no rows instead of an index past the end of dataArray.
    if (section < 0 || section >= static_cast<int>(dataArray.size())) return 0;
    return static_cast<int>(dataArray[section].size());
}

std::shared_ptr<UITableViewCell> SettingsViewController::tableViewCellForRowAtIndexPath(
    UITableView&, const NSIndexPath& indexPath) {
    // Indexes directly, so the path must lie within the counts reported by the two methods above.
    const std::string& title = dataArray[indexPath.section][indexPath.row][0];
    // Each call makes a new cell instead of reusing one, so the version text cannot turn up on
    // another row.
    auto cell = std::make_shared<UITableViewCell>(UITableViewCellStyle::Value1, "UITableViewCell");
    cell->textLabel()->setText(title);
    cell->setAccessoryType(UITableViewCellAccessoryType::DisclosureIndicator);
    // Matched by title, not by position, so the version stays with its row if the rows are
    // reordered.
    if (title == kAboutTitle) {
        cell->detailTextLabel()->setText(
            Bundle::main().stringForInfoDictionaryKey("CFBundleShortVersionString"));
        cell->detailTextLabel()->setTextAlignment(NSTextAlignment::Right);
    }
    return cell;
}

CGFloat SettingsViewController::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
    return 52;
}

CGFloat SettingsViewController::tableViewHeightForHeaderInSection(UITableView&, int section) {
    return section == 0 ? 15 : 10;
}

// Together with the header heights this keeps the gaps even: 15 above the first section, 5 + 10 =
// 15 between the two, and 15 below the last.
CGFloat SettingsViewController::tableViewHeightForFooterInSection(UITableView&, int section) {
    return section == static_cast<int>(dataArray.size()) - 1 ? 15 : 5;
}

void SettingsViewController::tableViewDidSelectRowAtIndexPath(UITableView& tableView,
                                                              const NSIndexPath& indexPath) {
    KAVOTableViewController::tableViewDidSelectRowAtIndexPath(tableView, indexPath);
    const auto& services = viewModel()->services();
    // Only section 0 is tested; a row in any other section is taken as one of the second, so
    // adding a section needs a new check here.
    if (indexPath.section == 0) {
        services->pushViewModel(create<FAQViewModel>(services), true);
    } else if (indexPath.row == 0) {
        services->pushViewModel(create<AboutViewModel>(services), true);
    } else if (indexPath.row == 1) {
        services->pushViewModel(create<FeedbackViewModel>(services), true);
    } else if (indexPath.row == 2) {
        // The welcome page is presented over the settings, unlike the others, which are pushed,
        // and gets its title as a parameter.
        services->presentViewModel(
            create<GuidePageViewModel>(services, Value::Dictionary{{"title", "欢迎页"}}), true, [] {});
    }
}
