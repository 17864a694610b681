/*
 * Shows the study home list from the view model's dataArray, and a drop-down menu behind the plus
 * button. Appearing, a new message and an account change all end in refresh, which runs the view
 * model's command and, on completion, rebuilds the rows and reloads the table. Row numbers decide
 * both how a cell is drawn and what a tap opens. Whether the menu is open is kept in the button's
 * tag, which showMaskView, the menu's actions and its completion block all share.
 */
#include "Controllers/Study/StudyViewController.h"

#include "Categories/ScrollViewUtil.h"
#include "Controllers/Chat/ChatListViewController.h"
#include "Controllers/Chat/SystemConversationViewController.h"
#include "Models/CurrentAccount.h"
#include "Models/Records/HomePageRecord.h"
#include "Platform/CoreData/CoreDataStack.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/UIKit/UINavigationController.h"
#include "Platform/UIKit/UIScreen.h"
#include "Platform/UIKit/UITabBarController.h"
#include "Utils/Chat/RongIMDataSource.h"
#include "View-Models/ClassSignUp/ClassSignUpViewModel.h"
#include "View-Models/Data/DataViewModel.h"
#include "View-Models/Movie/MovieViewModel.h"
#include "View-Models/Subscribe/SearchViewModel.h"
#include "View-Models/Testing/TestingViewModel.h"
#include "Views/StudyTableViewCell.h"

namespace {

// Only this school takes enrolments in the app.
constexpr int64_t kEnrollingSchoolId = 1;
// Used both to draw the chat cell and to open the chat list, so it must match the position of the
// chat row in the view model's dataArray.
constexpr int kChatRow = 4;
// The first count that is no longer shown as a number: 99 appears as it is, 100 becomes the dots.
constexpr int kBadgeCap = 100;
constexpr const char* kBadgeOverflow = "···";
constexpr const char* kHotlineKey = "KAVOEnrolmentHotline";

// The question in the alert and the call itself both read the number here, so they cannot differ.
std::string hotline() {
    return Bundle::main().stringForInfoDictionaryKey(kHotlineKey);
}

}  // namespace

// The chat data source reports on the chat library's thread and keeps its delegate for good;
// this relay holds the screen weakly and brings the report to the main loop.
class StudyViewController::NewMessageRelay : public RongImNewMessageProtocol {
public:
    explicit NewMessageRelay(std::weak_ptr<StudyViewController> screen) : screen_(std::move(screen)) {}

    void hasNewMessage() override {
        // Captures a copy of the weak pointer, not the relay, so the queued block stays valid if
        // the relay is gone by then. The screen is locked only when the block runs on the main
        // loop.
        dispatchMain([screen = screen_] {
            if (auto study = screen.lock()) study->hasNewMessage();
        });
    }

private:
    std::weak_ptr<StudyViewController> screen_;
};

StudyViewController::StudyViewController(std::shared_ptr<StudyViewModel> viewModel)
    : KAVOTableViewController(std::move(viewModel)) {
    // Put into the bag once; refresh() later replaces the subscription it holds through set, so
    // the bag does not grow with every refresh.
    disposeBag.add(refreshSubscription_);
}

void StudyViewController::viewDidLoad() {
    KAVOTableViewController::viewDidLoad();
    auto self = std::static_pointer_cast<StudyViewController>(shared_from_this());
    RongIMDataSource::shareInstance()->setDelegate(std::make_shared<NewMessageRelay>(self));
    std::weak_ptr<StudyViewController> weak = self;
    // A strong capture could keep the screen alive for as long as the account is observed.
    accountObserver_ = CurrentAccount::observe([weak] {
        if (auto study = weak.lock()) study->accountChanged();
    });

    auto table = tableView();
    // The insets of 64 at the top and 49 at the bottom are added by hand, so the automatic
    // adjustment is switched off; with both, the content could be inset twice.
    setAutomaticallyAdjustsScrollViewInsets(false);
    addBarInsets(*table, {64, 0, 49, 0});
    table->registerClass<StudyTableViewCell>(StudyTableViewCell::kReuseIdentifier);

    flatPlainButton = FlatButton::buttonWithFrame(CGRectMake(0, 64, 20, 20), FlatButtonType::Add,
                                                  FlatButtonStyle::Plain, true);
    flatPlainButton->lineThickness = 2;
    flatPlainButton->setTintColor(UIColor::whiteColor());
    // showMaskView treats any other tag as an open menu, so the button must start with this one
    // for the first tap to open it.
    flatPlainButton->setTag(kMenuClosedTag);
    flatPlainButton->addTarget(self, &StudyViewController::showMaskView, UIControlEventTouchUpInside);
    view()->addSubview(flatPlainButton);
    navigationItem()->setRightBarButtonItem(std::make_shared<UIBarButtonItem>(flatPlainButton));
    table->setScrollEnabled(true);
}

void StudyViewController::viewWillAppear(bool animated) {
    if (auto navigation = navigationController()) navigation->navigationBar()->setTranslucent(true);
    KAVOTableViewController::viewWillAppear(animated);
    refresh();
}

void StudyViewController::hasNewMessage() {
    refresh();
}

// The rows follow the account at once, whether or not a refresh is under way to ask the school.
void StudyViewController::accountChanged() {
    viewModel()->refreshData();
    if (auto table = tableView()) table->reloadData();
    refresh();
}

// A trigger while a refresh runs would be refused by the command and bring no refresh of its own;
// the running refresh keeps its subscription, so it still shows its rows.
void StudyViewController::refresh() {
    const auto& command = viewModel()->requestMessageCommand;
    if (!command->isEnabled()) return;
    std::weak_ptr<StudyViewController> weak =
        std::static_pointer_cast<StudyViewController>(shared_from_this());
    // Acts on completion alone. refreshData has to come before reloadData, because the table reads
    // its rows from the dataArray during the reload.
    refreshSubscription_.set(command->execute().subscribe({.completed = [weak] {
        auto self = weak.lock();
        if (!self) return;
        self->viewModel()->refreshData();
        if (auto table = self->tableView()) table->reloadData();
    }}));
}

// Ignores the identifier it is given and asks for the one class registered in viewDidLoad, which
// is what configureCell expects in its cast.
std::shared_ptr<UITableViewCell> StudyViewController::tableViewDequeueReusableCellWithIdentifier(
    UITableView& tableView, const std::string&, const NSIndexPath& indexPath) {
    return tableView.dequeueReusableCellWithIdentifier(StudyTableViewCell::kReuseIdentifier, indexPath);
}

// Takes the row from the view model and ignores the value passed in. A cell of another class or a
// row outside dataArray is left untouched.
void StudyViewController::configureCell(UITableViewCell& cell, const NSIndexPath& indexPath, const Value&) {
    auto* row = dynamic_cast<StudyTableViewCell*>(&cell);
    const auto& rows = viewModel()->dataArray;
    if (!row || indexPath.row < 0 || indexPath.row >= static_cast<int>(rows.size())) return;
    const StudyModel& model = *rows[indexPath.row];
    row->imgView->setImage(UIImage::imageNamed(model.headerImage));
    row->titleLabel->setText(model.titleText);
    row->detailLabel->setText(model.messageContent);
    row->timeLabel->setText(model.refreshTime);
    // A reused cell may still show this marker, so it is hidden first; only the chat branch can
    // bring it back.
    row->messageImageView->setHidden(true);
    // The count is text, and only exactly "0" means that nothing is new.
    bool nothingNew = model.messageCount == "0";
    if (indexPath.row == kChatRow) {
        // Chat shows that something is unread, never how much.
        row->badgeView->setBadgeText("");
        row->badgeView->setHidden(true);
        row->messageImageView->setHidden(nothingNew);
    } else {
        // The text is turned into a number just for comparison with the cap: "0" gives an empty
        // badge, "7" shows as "7", and "250" shows the dots.
        int64_t count = Value(model.messageCount).integer();
        row->badgeView->setBadgeText(nothingNew          ? ""
                                     : count < kBadgeCap ? model.messageCount
                                                         : kBadgeOverflow);
    }
    cell.setSelectionStyle(UITableViewCellSelectionStyle::None);
}

int StudyViewController::tableViewNumberOfRowsInSection(UITableView&, int) {
    return static_cast<int>(viewModel()->dataArray.size());
}

CGFloat StudyViewController::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
    return StudyTableViewCell::kRowHeight;
}

CGFloat StudyViewController::tableViewHeightForFooterInSection(UITableView&, int) {
    return 1;
}

std::shared_ptr<UIView> StudyViewController::tableViewViewForFooterInSection(UITableView&, int) {
    auto footer = std::make_shared<UIView>();
    footer->setBackgroundColor(UIColor::clearColor());
    return footer;
}

// Keeps the empty-list placeholder away even while dataArray has no rows.
bool StudyViewController::emptyDataSetShouldDisplay(UIScrollView&) {
    return false;
}

// The cases follow the row order of dataArray. Rows 0 and 4 zero their stored count and push a
// controller directly, while rows 1 to 3 go through the services by way of pushLater.
void StudyViewController::tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    auto services = viewModel()->services();
    switch (indexPath.row) {
        case 0:
            clearStoredCount(true);
            if (auto navigation = navigationController())
                navigation->pushViewController(std::make_shared<SystemConversationViewController>(), true);
            break;
        case 1:
            pushLater(create<DataViewModel>(services));
            break;
        case 2:
            pushLater(create<TestingViewModel>(services));
            break;
        case 3:
            pushLater(create<MovieViewModel>(services));
            break;
        case kChatRow:
            clearStoredCount(false);
            if (auto navigation = navigationController()) {
                navigation->pushViewController(
                    std::make_shared<ChatListViewController>(
                        std::vector{ChatConversationType::Private, ChatConversationType::Group},
                        std::vector<ChatConversationType>{}),
                    true);
            }
            break;
        default:
            break;
    }
}

// Clears the count in two places: first in the saved record, then, when the save reports back, in
// the live data source. The flag selects the system count or the private one in both.
void StudyViewController::clearStoredCount(bool system) {
    // Read before the save is queued, so the block works on the account that was current at the
    // tap, even if another signs in meanwhile.
    std::string userId = CurrentAccount::userId();
    // The count of this session's data source; once the session has ended there is none to clear.
    std::weak_ptr<RongIMDataSource> askedOf = RongIMDataSource::shareInstance();
    CoreDataStack::saveWithBlock(
        [userId, system](Context& context) {
            // Without a record for this user there is nothing to clear, and none is created.
            auto summary = HomePageRecord::findFirstOf(userId, context);
            if (!summary) return;
            (system ? summary->systemCount : summary->privateCount) = "0";
        },
        [system, askedOf](bool, const std::string&) {
            auto source = askedOf.lock();
            if (!source) return;
            if (system) {
                source->setSystemMessageCount("0");
            } else {
                source->setPrivateMessageCount("0");
            }
        });
}

// The block holds the services and the new view model but not the screen, so the push does not
// depend on the screen still being there.
void StudyViewController::pushLater(const KAVOViewModelPtr& viewModel) {
    dispatchMain(
        [services = this->viewModel()->services(), viewModel] { services->pushViewModel(viewModel, true); });
}

// Works as a toggle. With the menu open it dismisses it, removes the pointer, resets the tag and
// stops; otherwise it builds a new menu, with entries that depend on the current account.
void StudyViewController::showMaskView() {
    if (flatPlainButton->tag() != kMenuClosedTag) {
        if (popView_) popView_->disAppear();
        removePointer();
        flatPlainButton->setTag(kMenuClosedTag);
        return;
    }
    CGFloat width = UIScreen::mainScreen().bounds().size.width;
    // The small pointer image is placed from the right edge: on a 320-point screen it spans x 287
    // to 301. It is added to the navigation bar, not to the menu, so it does not vanish with the
    // menu and needs removePointer.
    views = std::make_shared<UIImageView>(CGRectMake(width - 33, 38, 14, 7));
    views->setImage(UIImage::imageNamed("sanjiao"));
    if (auto navigation = navigationController()) navigation->navigationBar()->addSubview(views);
    flatPlainButton->animateToType(FlatButtonType::Close);

    auto menu = std::make_shared<PopView>();
    // The menu keeps its action blocks, so they refer to it weakly; a strong reference would make
    // the menu own itself.
    std::weak_ptr<PopView> weakMenu = menu;
    std::weak_ptr<StudyViewController> weak =
        std::static_pointer_cast<StudyViewController>(shared_from_this());
    auto account = CurrentAccount::record();
    // No signed-in account counts as not enrolling.
    bool enrolling = account && account->schoolId == kEnrollingSchoolId;
    // Matches the icons added below: without enrolment only the first one is added.
    if (!enrolling) menu->setPopAmount(1);
    menu->addIcon(UIImage::imageNamed("subcribe_logo"), "订阅", [weak, weakMenu] {
        auto self = weak.lock();
        if (!self) return;
        auto search = create<SearchViewModel>(self->viewModel()->services());
        // The search model is made now but pushed from the main loop, so the screen is locked a
        // second time there, as it may have gone in between.
        dispatchMain([weak, search] {
            auto self = weak.lock();
            if (!self) return;
            self->viewModel()->services()->pushViewModel(search, true);
            self->removePointer();
        });
        if (auto menu = weakMenu.lock()) menu->disAppear();
        self->flatPlainButton->setTag(kMenuClosedTag);
        self->removePointer();
    });
    if (enrolling) {
        menu->addIcon(UIImage::imageNamed("sign"), "报班", [weak, weakMenu] {
            auto self = weak.lock();
            if (!self) return;
            self->openSignUp();
            self->flatPlainButton->setTag(kMenuClosedTag);
            self->removePointer();
            if (auto menu = weakMenu.lock()) menu->disAppear();
        });
    }
    // Repeats the reset done by the actions and also turns the button back into a plus, which
    // happens nowhere else. Doing the reset twice changes nothing further.
    menu->setCompleteBlock([weak] {
        auto self = weak.lock();
        if (!self) return;
        self->flatPlainButton->animateToType(FlatButtonType::Add);
        self->flatPlainButton->setTag(kMenuClosedTag);
        self->removePointer();
    });
    if (auto tabs = tabBarController()) menu->showInView(tabs->view());
    // Kept so that the next tap on the button can dismiss this menu.
    popView_ = menu;
    flatPlainButton->setTag(kMenuOpenTag);
}

// An account without a bound student code cannot enrol in the app; it is offered the hotline.
void StudyViewController::openSignUp() {
    auto current = CurrentAccount::record();
    if (current && current->type == AccountRecord::unboundType) {
        auto self = std::static_pointer_cast<StudyViewController>(shared_from_this());
        // The screen is passed as the delegate, so the answer arrives in
        // alertViewClickedButtonAtIndex.
        auto alert = std::make_shared<UIAlertView>("", "拨打电话" + hotline() + "报班？", self, "取消",
                                                   std::vector<std::string>{"确定"});
        alert->show();
        return;
    }
    auto signUp = create<ClassSignUpViewModel>(viewModel()->services());
    std::weak_ptr<StudyViewController> weak =
        std::static_pointer_cast<StudyViewController>(shared_from_this());
    dispatchMain([weak, signUp] {
        auto self = weak.lock();
        if (!self) return;
        self->viewModel()->services()->pushViewModel(signUp, true);
        self->removePointer();
    });
}

// May be called repeatedly and before the menu was ever opened: the null check covers the latter,
// and removing a view that has no superview does nothing in UIKit.
void StudyViewController::removePointer() {
    if (views) views->removeFromSuperview();
}

void StudyViewController::alertViewClickedButtonAtIndex(UIAlertView&, long buttonIndex) {
    // The cancel button has index 0, so 1 is the confirm button, and only that one places the
    // call.
    if (buttonIndex == 1) callPhone();
}

// Loads a tel: request in a zero-sized web view that is not added to any view here. The member
// keeps it alive after this method returns, and later calls use it again.
void StudyViewController::callPhone() {
    if (!phoneCallWebView) phoneCallWebView = std::make_shared<UIWebView>(CGRectZero);
    phoneCallWebView->loadRequest(URLRequest("tel:" + hotline()));
}
