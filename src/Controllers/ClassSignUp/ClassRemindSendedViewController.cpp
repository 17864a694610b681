/*
 * Builds a list screen by hand and ties it to its view model in both directions. loadView stacks
 * the table and the bar in one container, viewDidLoad fills the bar with its two buttons, and
 * bindViewModel connects these to the model, so the three must run in that order. Taps run
 * commands on the model, while the look of the buttons is set from the selectedAmount signal and
 * not from the taps. The row methods give the base table controller the cell, its content and the
 * spacing.
 */
#include "Controllers/ClassSignUp/ClassRemindSendedViewController.h"

#include "Platform/UIKit/UIScreen.h"
#include "Views/ClassSignUpTableViewCell.h"

namespace {

constexpr CGFloat kRemindCardRowHeight = 180;
constexpr CGFloat kRemindBarHeight = 50;

}  // namespace

// The list over a bar with select all and confirm.
void ClassRemindSendedViewController::loadView() {
    CGRect screen = UIScreen::mainScreen().bounds();
    auto container = std::make_shared<UIView>(screen);
    auto table = std::make_shared<UITableView>(screen, UITableViewStyle::Plain);
    // The two setView calls differ by base class: this one hands the table to the table
    // controller, and the later one makes the container the screen's view. The table therefore
    // shares the screen with the bar instead of filling it as the root view.
    KAVOTableViewController::setView(table);
    container->addSubview(table);
    bar = std::make_shared<UIView>(
        CGRectMake(0, screen.size.height - kRemindBarHeight, screen.size.width, kRemindBarHeight));
    bar->setBackgroundColor(UIColor::whiteColor());
    container->addSubview(bar);
    KAVOViewController::setView(container);
}

void ClassRemindSendedViewController::viewDidLoad() {
    KAVOTableViewController::viewDidLoad();
    auto table = tableView();
    table->registerClass<ClassRemindSendedTableViewCell>(ClassRemindSendedTableViewCell::kReuseIdentifier);
    table->setTableFooterView(std::make_shared<UIView>());
    table->setSeparatorStyle(UITableViewCellSeparatorStyle::None);

    selectAllButton = std::make_shared<UIButton>(CGRectMake(0, 0, 100, kRemindBarHeight));
    selectAllButton->setTitle("全选", UIControlStateNormal);
    selectAllButton->setImage(UIImage::imageNamed("button_unselected"), UIControlStateNormal);
    selectAllButton->setImage(UIImage::imageNamed("button_radio"), UIControlStateSelected);
    bar->addSubview(selectAllButton);
    confirmButton =
        std::make_shared<UIButton>(CGRectMake(bar->bounds().size.width - 120, 0, 120, kRemindBarHeight));
    confirmButton->setTitle("加入报班", UIControlStateNormal);
    confirmButton->setBackgroundColor(UIColor::colorWithRGB255(89, 201, 173));
    bar->addSubview(confirmButton);
}

// The navigation bar may leave the screen less room than it had when the view was made.
void ClassRemindSendedViewController::viewDidLayoutSubviews() {
    KAVOTableViewController::viewDidLayoutSubviews();
    CGRect bounds = view()->bounds();
    // For a view 320 by 504, the table takes the top 454 points and the bar starts at y 454, so
    // the last card can scroll clear of the bar.
    tableView()->setFrame(CGRectMake(0, 0, bounds.size.width, bounds.size.height - kRemindBarHeight));
    bar->setFrame(CGRectMake(0, bounds.size.height - kRemindBarHeight, bounds.size.width, kRemindBarHeight));
}

void ClassRemindSendedViewController::bindViewModel() {
    KAVOTableViewController::bindViewModel();
    auto model = viewModel();
    // The closures below are kept by the dispose bag and the buttons, which belong to this screen.
    // A strong pointer in them would form a cycle and keep the screen alive.
    std::weak_ptr<ClassRemindSendedViewController> weak =
        std::static_pointer_cast<ClassRemindSendedViewController>(shared_from_this());
    disposeBag.add(model->selectedAmount.signal().subscribeNext([weak](int amount) {
        auto self = weak.lock();
        if (!self) return;
        auto classes = static_cast<int>(self->viewModel()->dataList.get().size());
        // With 3 classes, an amount of 3 ticks the select-all button; an amount of 1 leaves it
        // unticked but still enables confirm.
        self->selectAllButton->setSelected(amount == classes);
        self->confirmButton->setEnabled(amount != 0);
    }));
    selectAllButton->addTarget(
        nullptr,
        [weak](const auto&) {
            // Sends 0 when the button is already ticked and 1 when it is not, so a second tap asks
            // for the opposite. The button does not flip itself here; it waits for the next
            // selectedAmount.
            if (auto self = weak.lock())
                self->viewModel()->selectAllCommand->execute(self->selectAllButton->isSelected() ? 0 : 1);
        },
        UIControlEventTouchUpInside);
    confirmButton->addTarget(
        nullptr,
        [weak](const auto&) {
            if (auto self = weak.lock()) self->viewModel()->confirmCommand->execute();
        },
        UIControlEventTouchUpInside);
}

void ClassRemindSendedViewController::setSelectedAtIndexPath(bool selected, const NSIndexPath& indexPath) {
    viewModel()->setSelected(selected, indexPath);
}

std::shared_ptr<UITableViewCell> ClassRemindSendedViewController::tableViewDequeueReusableCellWithIdentifier(
    UITableView& tableView, const std::string&, const NSIndexPath& indexPath) {
    // The identifier passed in is ignored, because viewDidLoad registers a single cell class under
    // this one.
    return tableView.dequeueReusableCellWithIdentifier(ClassRemindSendedTableViewCell::kReuseIdentifier,
                                                       indexPath);
}

void ClassRemindSendedViewController::configureCell(UITableViewCell& cell, const NSIndexPath& indexPath,
                                                    const Value& object) {
    auto* row = dynamic_cast<ClassRemindSendedTableViewCell*>(&cell);
    auto offer = object.objectAs<MyClassInfoModel>();
    // A cell of another class, or a value that holds no MyClassInfoModel, is left as it was
    // dequeued.
    if (row && offer) row->bindObject(offer, indexPath);
}

CGFloat ClassRemindSendedViewController::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
    return kRemindCardRowHeight;
}

CGFloat ClassRemindSendedViewController::tableViewHeightForHeaderInSection(UITableView&, int section) {
    // The gap is a section header, so it falls between sections; the first one sits flush with the
    // top.
    return section == 0 ? 0 : ClassSignUpTableViewCell::kCardGap;
}
