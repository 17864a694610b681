/*
 * Runs the parts that the list screens share: the empty-list notices, the subject menu with its
 * marker in the navigation bar, and the return from an opened item or the channel search.
 * initListChrome builds the notices and the button and then observes the account, whose changes
 * replace both. A search or menu choice sets isSearch, which decides the notice showEmptyState
 * uses. rememberOpened and flash record why the screen was left, and reappear acts on them.
 * Callbacks hold the screen weakly, so none of them keeps it alive.
 */
#include "Controllers/BaseClass/FilteredListViewController.h"

#include <set>

#include "Models/CurrentAccount.h"
#include "Models/Items/ViewInteractiveModel.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/UIKit/UINavigationController.h"
#include "Platform/UIKit/UIScreen.h"
#include "Utils/KAVOUtil.h"
#include "View-Models/Bind/BindStudentCodeViewModel.h"
#include "View-Models/Subscribe/SearchViewModel.h"

namespace {

constexpr const char* kSubscribedMenuTitle = "订阅";
constexpr const char* kAllSubjectsMenuTitle = "全部";
// Where the menu opens: right below the navigation bar, on the screen.
constexpr CGFloat kMenuTop = 64;

}  // namespace

FilteredListViewController::FilteredListViewController(std::shared_ptr<KAVOTableViewModel> viewModel)
    : SearchHeaderListViewController(std::move(viewModel)) {}

// Without an account record this is false, so the menu button is offered then too.
bool FilteredListViewController::unbound() const {
    auto account = CurrentAccount::record();
    return account && account->type == AccountRecord::unboundType;
}

void FilteredListViewController::initListChrome() {
    increaseView = makeInvitation();
    view()->addSubview(increaseView);
    initEmptyNotice();
    backgroundView->setTipString("暂无内容");
    installMenuButton();
    initTableHeader();
    std::weak_ptr<FilteredListViewController> weak =
        std::static_pointer_cast<FilteredListViewController>(shared_from_this());
    // Observed last, because followAccount replaces an increaseView that must already be in the
    // view.
    accountObserver_ = CurrentAccount::observe([weak] {
        if (auto self = weak.lock()) self->followAccount();
    });
}

void FilteredListViewController::installMenuButton() {
    if (unbound()) {
        navigationItem()->setRightBarButtonItem(nullptr);
        return;
    }
    std::weak_ptr<FilteredListViewController> weak =
        std::static_pointer_cast<FilteredListViewController>(shared_from_this());
    navigationItem()->setRightBarButtonItem(std::make_shared<UIBarButtonItem>(
        "筛选", UIBarButtonItemStyle::Plain, nullptr, [weak](const std::shared_ptr<UIBarButtonItem>&) {
            if (auto self = weak.lock()) self->showMaskView();
        }));
}

// The new notice goes in directly above the earlier one before that is removed, so it takes the
// same place among the subviews.
void FilteredListViewController::followAccount() {
    auto earlier = increaseView;
    increaseView = makeInvitation();
    view()->insertSubviewAbove(increaseView, earlier);
    earlier->removeFromSuperview();
    // A new notice starts hidden, so it is shown here if the earlier one was in sight.
    if (!earlier->isHidden()) showEmptyNotice(increaseView, true);
    installMenuButton();
}

std::shared_ptr<IncreasedView> FilteredListViewController::makeInvitation() {
    std::weak_ptr<FilteredListViewController> weak =
        std::static_pointer_cast<FilteredListViewController>(shared_from_this());
    auto invitation = std::make_shared<IncreasedView>(view()->bounds(), unbound() ? 1 : 0);
    invitation->setHidden(true);
    invitation->setBindBlock([weak] {
        if (auto self = weak.lock())
            self->pushLater(create<BindStudentCodeViewModel>(self->viewModel()->services()));
    });
    invitation->setAttentionBlock([weak] {
        auto self = weak.lock();
        if (!self) return;
        // Set only on this way out: reappear reloads the list after the channel search, but not
        // after the page for binding a student code.
        self->flash = true;
        self->pushLater(create<SearchViewModel>(self->viewModel()->services()));
    });
    return invitation;
}

void FilteredListViewController::showEmptyState(bool empty) {
    std::shared_ptr<UIView> notice = isSearch ? std::static_pointer_cast<UIView>(backgroundView)
                                              : std::static_pointer_cast<UIView>(increaseView);
    showEmptyNotice(notice, empty);
}

void FilteredListViewController::rememberOpened(const NSIndexPath& indexPath, const Value& item) {
    currentIndexPath = indexPath;
    openedItem = item.object();
    interactiveModel = ViewInteractiveModel::initWithObject(item.object());
}

void FilteredListViewController::search(const std::string& keyword) {
    // Set before the base class searches, so that an empty result already finds the plain label
    // chosen.
    isSearch = true;
    SearchHeaderListViewController::search(keyword);
}

void FilteredListViewController::showMaskView() {
    // The button works as a switch. The menu's complete block clears popView, after which the next
    // tap builds a new menu.
    if (popView) {
        popView->disAppear();
        return;
    }
    std::vector<std::string> titles;
    std::set<std::string> seen;
    for (const std::string& subject : menuSubjects()) {
        // Repeated subjects are dropped and the first order is kept: "", "数学", "数学" give "全部",
        // "数学" and, added below, "订阅".
        if (seen.insert(subject).second) titles.push_back(subject.empty() ? kAllSubjectsMenuTitle : subject);
    }
    titles.push_back(kSubscribedMenuTitle);

    CGFloat width = UIScreen::mainScreen().bounds().size.width;
    views = std::make_shared<UIImageView>(CGRectMake(width - 32, 38, 14, 7));
    views->setImage(UIImage::imageNamed("sanjiao"));
    // The marker lies in the navigation bar and not in the menu, so it has to be removed
    // separately, by removeMarker.
    if (auto navigation = navigationController()) navigation->navigationBar()->addSubview(views);

    std::weak_ptr<FilteredListViewController> weak =
        std::static_pointer_cast<FilteredListViewController>(shared_from_this());
    auto menu = PopView::initPopViewWithColumn(3);
    for (const std::string& title : titles) {
        menu->addIcon(KAVOUtil::returnImageBySubject(title), title, [weak, title] {
            auto self = weak.lock();
            if (!self) return;
            // Dismissing the menu destroys this action and what it holds.
            std::string chosen = title;
            // Set before selectSubject, so an empty list for the chosen subject shows the plain
            // label.
            self->isSearch = true;
            if (self->popView) self->popView->disAppear();
            // The chosen subject's list is read from its top, wherever the last one was left.
            auto table = self->tableView();
            // The top of the list lies at minus the inset: a top inset of 64 gives an offset of
            // -64, while 0 would leave the first rows under the inset.
            table->setContentOffset({table->contentOffset().x, -table->contentInset().top});
            // Subclasses receive the title as shown, so the empty subject arrives as "全部" and the
            // added entry as "订阅".
            self->selectSubject(chosen);
        });
    }
    menu->setCompleteBlock([weak] {
        auto self = weak.lock();
        if (!self) return;
        self->removeMarker();
        self->popView.reset();
    });
    menu->showInView(view());
    popView = menu;
    // The scroll and layout callbacks do nothing until popView is set, so the first placing is
    // done here.
    keepMenuInSight();
}

void FilteredListViewController::scrollViewDidScroll(UIScrollView&) {
    keepMenuInSight();
}

void FilteredListViewController::viewDidLayoutSubviews() {
    SearchHeaderListViewController::viewDidLayoutSubviews();
    keepMenuInSight();
}

// The menu lies in the list, which scrolls: it follows the part in sight, and new section
// headers are not laid over it.
void FilteredListViewController::keepMenuInSight() {
    auto table = tableView();
    // Only a menu that lies directly in the table has to be moved against the scrolling.
    if (!popView || !table || popView->superview() != table) return;
    CGRect frame = popView->frame();
    // A null view means window coordinates. For a table at the window's top scrolled down by 300,
    // window y 64 is table y 364.
    frame.origin.y = table->convertPointFromView({0, kMenuTop}, nullptr).y;
    popView->setFrame(frame);
    table->bringSubviewToFront(popView);
}

void FilteredListViewController::removeMarker() {
    if (views) views->removeFromSuperview();
}

void FilteredListViewController::reappear() {
    writeBackOpenedItem();
    if (flash) {
        // Cleared before the reload, so one visit to the channel search reloads the list once.
        flash = false;
        reloadAfterChannelSearch();
    }
}

// A page may have arrived while the item was open: the counters go back only into the row that
// still holds the opened item.
void FilteredListViewController::writeBackOpenedItem() {
    if (!currentIndexPath || !interactiveModel) return;
    NSIndexPath path = *currentIndexPath;
    // Forgotten before the checks, so each opening is written back at most once, even if the row
    // now holds another item.
    currentIndexPath.reset();
    Value item = itemAt(viewModel()->dataSource.get(), path);
    if (item.object() != openedItem) return;
    if (!copyCounters(item, *interactiveModel)) return;
    if (auto table = tableView()) table->reloadRowsAtIndexPaths({path}, UITableViewRowAnimation::None);
}

void FilteredListViewController::viewWillDisappear(bool animated) {
    SearchHeaderListViewController::viewWillDisappear(animated);
    // The bar belongs to the navigation controller and outlasts this screen, so the marker would
    // otherwise stay over the next one.
    removeMarker();
}

void FilteredListViewController::pushLater(const KAVOViewModelPtr& viewModel) {
    // The task holds the services and the view model but not the screen, so the push does not
    // depend on the screen still being there.
    dispatchMain(
        [services = this->viewModel()->services(), viewModel] { services->pushViewModel(viewModel, true); });
}
