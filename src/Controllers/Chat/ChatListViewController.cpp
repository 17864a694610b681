/*
 * Runs the conversation list screen: it dresses the navigation bar, keeps an activity header above
 * the rows and sends each tap to a matching screen. The header is built when the table first asks
 * for it, then refilled on every appearance and whenever the data source posts an activity update.
 * Rows are adjusted just before display, when group rows with unread messages are checked for a
 * mention of the student. The plus button opens a menu whose two entries push the classmates or
 * teachers screen. Those pushes and the header's tap look up the shared chat services at the
 * moment of use and do nothing without them.
 */
#include "Controllers/Chat/ChatListViewController.h"

#include "Categories/ColorUtil.h"
#include "Controllers/Chat/ChatGroupViewController.h"
#include "Controllers/Chat/ChatSystemViewController.h"
#include "Controllers/Chat/PrivateConversationViewController.h"
#include "Controllers/MyClassmates/MyClassmatesViewController.h"
#include "Controllers/MyTeachers/MyTeachersViewController.h"
#include "Models/Chat/SystemUpdateMessage.h"
#include "Models/CurrentAccount.h"
#include "Platform/PopMenu/PopMenu.h"
#include "Platform/UIKit/UINavigationController.h"
#include "Utils/Chat/ChatMention.h"
#include "Utils/Chat/ChatScreenServices.h"
#include "Utils/Chat/RongIMDataSource.h"
#include "View-Models/Chat/CommunicateViewModel.h"

void ChatListViewController::viewDidLoad() {
    ChatConversationListViewController::viewDidLoad();
    setTitle("学习沟通");
    conversationListTableView->setSeparatorColor(colorWithHexString("dfdfdf", 1));
    conversationListTableView->setTableFooterView(std::make_shared<UIView>());
    flatPlainButton = UIButton::buttonWithType(UIButtonType::Custom);
    flatPlainButton->setFrame(CGRectMake(0, 0, 20, 20));
    flatPlainButton->setImage(UIImage::imageNamed("icon_add_msg"), UIControlStateNormal);
    flatPlainButton->setTag(1000);
    flatPlainButton->setTintColor(UIColor::whiteColor());
    // shared_from_this needs an object already owned by a shared_ptr, so this wiring belongs here
    // and could not run in the constructor.
    auto self = std::static_pointer_cast<ChatListViewController>(shared_from_this());
    flatPlainButton->addTarget(self, &ChatListViewController::showMenu, UIControlEventTouchUpInside);
    navigationItem()->setRightBarButtonItem(std::make_shared<UIBarButtonItem>(flatPlainButton));
    PopMenu::setTintColor(UIColor::colorWithRed(0.18, 0.73, 0.58, 1));
    // The observer is stored in this controller, so a strong capture would have the controller
    // keep itself alive; the weak one lets it go, and a late notification then does nothing.
    std::weak_ptr<ChatListViewController> weak = self;
    dynamicObserver_ = NotificationCenter::defaultCenter().addObserver(
        RongIMDataSource::dynamicNotificationUpdate, nullptr, [weak](const Notification& notification) {
            if (auto screen = weak.lock()) screen->dynamicNotificationUpdate(notification);
        });
}

void ChatListViewController::viewWillAppear(bool animated) {
    ChatConversationListViewController::viewWillAppear(animated);
    // On the first appearance the table may not have asked for its header yet, so there may be
    // nothing to refill; the header fills itself when it is created.
    if (headView) headView->createUI(std::nullopt);
}

// Takes the items from the "data" entry of the notification and rebuilds the header with them,
// where the other callers of createUI pass nullopt. An update that arrives before the header
// exists is dropped.
void ChatListViewController::dynamicNotificationUpdate(const Notification& notification) {
    if (headView) headView->createUI(activityItemsFromValue(notification.userInfo["data"]));
}

// Creates the header once, at the table's width, and hands back the same view afterwards, so
// headView stays valid for the refills. The section is ignored here; the height method is what
// keeps other sections from showing a header.
std::shared_ptr<UIView> ChatListViewController::tableViewViewForHeaderInSection(UITableView& tableView, int) {
    if (!headView) {
        headView = std::make_shared<CommunicateHeaderView>(
            CGRectMake(0, 0, tableView.frame().size.width, CommunicateHeaderView::kHeight), [] {
                // Looked up on each tap rather than captured, so the header can be built before
                // the services are there.
                auto services = chatScreenServices();
                if (services) services->pushViewModel(create<CommunicateViewModel>(services), true);
            });
        headView->createUI(std::nullopt);
    }
    return headView;
}

CGFloat ChatListViewController::tableViewHeightForHeaderInSection(UITableView&, int section) {
    return section == 0 ? CommunicateHeaderView::kHeight : 0;
}

// Picks the screen by the newest message first and by the conversation type second. A private
// conversation whose latest message is an update notice therefore opens as a system conversation,
// and opens as an ordinary chat once another kind of message is the latest. Types other than
// private and group leave without pushing anything.
void ChatListViewController::onSelectedTableRow(const ChatConversation& model, const NSIndexPath&) {
    std::shared_ptr<UIViewController> screen;
    const auto& latest = model.latestMessage;
    if (latest && std::dynamic_pointer_cast<SystemUpdateMessage>(latest->content)) {
        screen = std::make_shared<ChatSystemViewController>(model.conversationType, model.targetId);
    } else if (model.conversationType == ChatConversationType::Private) {
        auto conversation = std::make_shared<PrivateConversationViewController>();
        conversation->conversationType = model.conversationType;
        conversation->targetId = model.targetId;
        screen = conversation;
    } else if (model.conversationType == ChatConversationType::Group) {
        screen = std::make_shared<ChatGroupViewController>(ChatConversationType::Group, model.targetId);
    } else {
        return;
    }
    // Set after the branches so that all three kinds of screen carry the same title as the tapped
    // row.
    screen->setTitle(ChatConversationCell::titleOf(model));
    if (auto navigation = navigationController()) navigation->pushViewController(screen, true);
}

void ChatListViewController::willDisplayConversationTableCell(ChatConversationCell& cell,
                                                              const NSIndexPath& indexPath) {
    // The row is compared with the current data source before indexing; the negative test comes
    // first because the cast would turn -1 into a huge index.
    if (indexPath.row < 0 || static_cast<size_t>(indexPath.row) >= conversationListDataSource.size()) return;
    const ChatConversation& model = conversationListDataSource[static_cast<size_t>(indexPath.row)];
    // Besides sparing other rows the message lookup, this guarantees a positive count for the cast
    // to size_t below.
    if (model.conversationType != ChatConversationType::Group || model.unreadMessageCount <= 0) return;
    // Asks for as many of the latest messages as are unread: with 3 unread, the last 3 are
    // searched, so a mention that was already read no longer marks the row.
    auto latest = ChatClient::shared().getLatestMessages(ChatConversationType::Group, model.targetId,
                                                         static_cast<size_t>(model.unreadMessageCount));
    auto account = CurrentAccount::record();
    // Without an account record the name passed on is empty.
    if (!mentionsStudent(latest, account ? account->studentName : "")) return;
    cell.messageTypeLabel->setText(kMentionMarker);
    cell.messageTypeLabel->setTextColor(UIColor::colorWithRed(0.72, 0.06, 0.09, 1));
    // The marker replaces a text of another length, so the cell has to lay its labels out again.
    cell.setNeedsLayout();
}

void ChatListViewController::showMenu() {
    auto navigation = navigationController();
    if (!navigation) return;
    std::weak_ptr<ChatListViewController> weak =
        std::static_pointer_cast<ChatListViewController>(shared_from_this());
    std::vector<PopMenuItem> items{{"我的同学", "icon_chat_student",
                                    [weak] {
                                        if (auto self = weak.lock()) self->pushChat();
                                    }},
                                   {"我的老师", "icon_chat_teacher", [weak] {
                                        if (auto self = weak.lock()) self->pushTeacher();
                                    }}};
    auto bar = navigation->navigationBar();
    // The menu is shown in the bar's superview, so the button's bounds are converted to that
    // view's coordinates first.
    CGRect button = flatPlainButton->convertRectToView(flatPlainButton->bounds(), bar->superview().get());
    PopMenu::showMenuInView(bar->superview(),
                            CGRectMake(button.origin.x, button.origin.y + 15, button.size.width, 20),
                            std::move(items));
}

void ChatListViewController::pushChat() {
    auto services = chatScreenServices();
    auto navigation = navigationController();
    // Both are needed: the services to build the view model, the navigation controller to show its
    // screen.
    if (!services || !navigation) return;
    navigation->pushViewController(
        std::make_shared<MyClassmatesViewController>(create<MyClassmatesViewModel>(services)), true);
}

void ChatListViewController::pushTeacher() {
    auto services = chatScreenServices();
    auto navigation = navigationController();
    if (!services || !navigation) return;
    navigation->pushViewController(
        std::make_shared<MyTeachersViewController>(create<MyTeachersViewModel>(services, Value(1))), true);
}
