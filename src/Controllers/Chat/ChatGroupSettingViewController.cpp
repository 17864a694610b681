/*
 * Shows a class group's settings in a grouped table of three sections and passes taps on to the
 * chat client. Answers are stored in the fields first and then written to the cells kept for that
 * purpose, so a cell built later starts with the same values. Pinning is settled within the call,
 * while do-not-disturb and the member list wait for a callback. classCode and conversationType
 * must be set before the view loads, because viewDidLoad already queries the client with them.
 */
#include "Controllers/Chat/ChatGroupSettingViewController.h"

#include <cmath>

#include "Categories/Network/KAVOEngine.h"
#include "Controllers/Chat/ChatMemberNavigation.h"
#include "Controllers/Chat/ShowGroupMemberViewController.h"
#include "Models/CurrentAccount.h"
#include "Platform/Chat/ChatClient.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Toast/Toast.h"
#include "Platform/UIKit/UINavigationController.h"
#include "Platform/UIKit/UIScreen.h"

namespace {

constexpr CGFloat kSettingRowHeight = 44;
constexpr CGFloat kItemRowHeight = 110;
// Equals ten rows of kItemRowHeight.
constexpr CGFloat kMaximumHeaderHeight = 1100;

// The client answers on its own thread.
template <class F>
void onMain(std::weak_ptr<ChatGroupSettingViewController> weak, F apply) {
    // The weak pointer is locked on the main thread, when the work runs, so a screen closed
    // between the answer and that moment is skipped.
    dispatchMain([weak, apply] {
        if (auto self = weak.lock()) apply(*self);
    });
}

}  // namespace

ChatGroupSettingViewController::ChatGroupSettingViewController(std::vector<CarryingStatusUserInfoPtr> users)
    : userArray(std::move(users)) {}

// Height is the number of started rows times 110. With 4 per row, 9 members need 3 rows or 330
// points, and 36 need 9 rows or 990; from 37 on the height stays at 1100. With 5 per row, 46
// members fill 10 rows, which is 1100 as well. No members give height 0.
CGFloat ChatGroupSettingViewController::headerHeightForMembers(size_t count) {
    CGSize screen = UIScreen::mainScreen().bounds().size;
    // The longer side is compared, so the result does not depend on the orientation.
    bool bigPhone = std::max(screen.width, screen.height) == 736;
    size_t perRow = bigPhone ? 5 : 4;
    size_t fullGrid = bigPhone ? 46 : 36;
    if (count > fullGrid) return kMaximumHeaderHeight;
    // The division must be done in floating point; integer division would drop a partly filled
    // last row before ceil sees it.
    return std::ceil(static_cast<double>(count) / static_cast<double>(perRow)) * kItemRowHeight;
}

void ChatGroupSettingViewController::viewDidLoad() {
    // No cell exists yet at this point. The values land in the fields, and switchCell reads them
    // when the table asks for its rows.
    setSwitchState();
    setTitle("群聊详情");
    // The table fills the view as its interface file lays it out; a translucent bar above insets it.
    tableView = std::make_shared<UITableView>(view()->bounds(), UITableViewStyle::Grouped);
    tableView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    // The head cell is dequeued for an index path, which in UIKit requires its identifier to be
    // registered beforehand.
    tableView->registerClass<GroupHeadImageCell>(GroupHeadImageCell::kReuseIdentifier);
    auto self = std::static_pointer_cast<ChatGroupSettingViewController>(shared_from_this());
    tableView->setDataSource(std::static_pointer_cast<UITableViewDataSource>(self));
    tableView->setDelegate(std::static_pointer_cast<UITableViewDelegate>(self));
    view()->addSubview(tableView);
}

void ChatGroupSettingViewController::viewWillAppear(bool animated) {
    UIViewController::viewWillAppear(animated);
    loadMemberData();
}

// The field is kept even when the cell has not been built. In UIKit, setOn called from code sends
// no value-changed event, so the tap handler is not run again.
void ChatGroupSettingViewController::setSwitchIsTop(bool on) {
    switchIsTop_ = on;
    if (topCell_) topCell_->swich->setOn(on);
}

// On means do not disturb, although the name suggests the reverse: the row is labelled 消息免打扰, and
// callers pass true for a status other than 1.
void ChatGroupSettingViewController::setSwitchNewMessageNotify(bool on) {
    switchNewMessageNotify_ = on;
    if (notifyCell_) notifyCell_->swich->setOn(on);
}

void ChatGroupSettingViewController::loadMemberData() {
    userArray.clear();
    auto account = CurrentAccount::record();
    // Without an account, or with a school id of 0, the request uses school "1".
    std::string schoolId = account && account->schoolId != 0 ? std::to_string(account->schoolId) : "1";
    std::weak_ptr<ChatGroupSettingViewController> weak =
        std::static_pointer_cast<ChatGroupSettingViewController>(shared_from_this());
    KAVOEngine::shareManager().gainCurrentClassMember(
        classCode, schoolId,
        [weak](int, ResultCode resultCode, const Value&, const Value& payload) {
            auto self = weak.lock();
            if (!self || resultCode != 1) return;
            auto members = CarryingStatusUserInfo::membersFrom(payload);
            // Tells an empty class from an unusable answer. An empty result is accepted only if
            // the payload has both teacherList and studentList; otherwise the table is left alone.
            if (members.empty() && !(payload.contains("teacherList") && payload.contains("studentList")))
                return;
            self->userArray = std::move(members);
            // The portraits sit in a collection view inside the cell, which needs its own reload.
            // Reloading the table afterwards updates the row count, the height of the grid row and
            // the total in the row for all members.
            if (self->headCell_) {
                self->headCell_->users = self->userArray;
                self->headCell_->headImageCollectionView->reloadData();
            }
            self->tableView->reloadData();
        },
        [](int, const HttpError&) {});
}

void ChatGroupSettingViewController::setSwitchState() {
    auto& client = ChatClient::shared();
    auto weak = std::weak_ptr<ChatGroupSettingViewController>(
        std::static_pointer_cast<ChatGroupSettingViewController>(shared_from_this()));
    client.getConversationNotificationStatus(
        conversationType, classCode,
        [weak](int status) {
            // Status 1 turns the switch off, and other values turn it on.
            onMain(weak, [status](auto& self) { self.setSwitchNewMessageNotify(status != 1); });
        },
        [](int) {});
    auto conversation = client.getConversation(conversationType, classCode);
    // A conversation the client does not know is shown as not pinned.
    setSwitchIsTop(conversation && conversation->isTop);
}

void ChatGroupSettingViewController::settingOnClickIsTopSwitch(const std::shared_ptr<UISwitch>& sender) {
    bool wanted = sender->isOn();
    // A change the client refused (it has no such conversation yet) leaves the switch as it was.
    bool pinned = ChatClient::shared().setConversationToTop(conversationType, classCode, wanted);
    // The tap has already moved the control, so !wanted is the state before it. Going through the
    // setter also brings the stored field up to date.
    setSwitchIsTop(pinned ? wanted : !wanted);
}

void ChatGroupSettingViewController::settingOnClickNewMessageNotificationSwitch(
    const std::shared_ptr<UISwitch>& sender) {
    bool wanted = sender->isOn();
    auto weak = std::weak_ptr<ChatGroupSettingViewController>(
        std::static_pointer_cast<ChatGroupSettingViewController>(shared_from_this()));
    ChatClient::shared().setConversationNotificationStatus(
        conversationType, classCode, wanted,
        [weak](int status) {
            // On success the switch follows the status the client reports, not the position the
            // user tapped.
            onMain(weak, [status](auto& self) { self.setSwitchNewMessageNotify(status != 1); });
        },
        // A change the client refused leaves the switch where it was before.
        [weak, wanted](int) {
            onMain(weak, [wanted](auto& self) { self.setSwitchNewMessageNotify(!wanted); });
        });
}

void ChatGroupSettingViewController::settingOnClickShowGroupMember() {
    auto list = std::make_shared<ShowGroupMemberViewController>();
    list->userArray = userArray;
    if (auto navigation = navigationController()) navigation->pushViewController(list, true);
}

// This only asks for confirmation; the history is cleared in actionSheetClickedButtonAtIndex once
// the user agrees.
void ChatGroupSettingViewController::clearHistoryMessage() {
    const auto& client = ChatClient::shared();
    clearMsgHistoryActionSheet = std::make_shared<UIActionSheet>(
        client.localizedString("IsDeleteHistoryMsg"),
        std::static_pointer_cast<UIActionSheetDelegate>(
            std::static_pointer_cast<ChatGroupSettingViewController>(shared_from_this())),
        client.localizedString("Cancel"), client.localizedString("OK"), std::vector<std::string>{});
    clearMsgHistoryActionSheet->showInView(view());
}

void ChatGroupSettingViewController::actionSheetClickedButtonAtIndex(UIActionSheet&, long buttonIndex) {
    // UIKit numbers the destructive button first, so 0 is "OK" here and cancelling ends at this
    // line.
    if (buttonIndex != 0) return;
    bool cleared = ChatClient::shared().clearMessages(conversationType, classCode);
    // The messages are cleared whether or not a completion is set, but the toast and the report
    // need one. A failed clear is reported without a toast.
    if (!clearHistoryCompletion) return;
    if (cleared) makeToast(view(), "清除聊天信息成功", 1.5, ToastPosition::Center);
    clearHistoryCompletion(cleared);
}

int ChatGroupSettingViewController::numberOfSectionsInTableView(UITableView&) {
    return 3;
}

// Row counts must agree with the cells built in tableViewCellForRowAtIndexPath. With 36 members
// section 0 has only the grid; the 37th adds the row that leads to the full list.
int ChatGroupSettingViewController::tableViewNumberOfRowsInSection(UITableView&, int section) {
    if (section == 0) return userArray.size() > kMembersShownInGrid ? 2 : 1;
    return section == 1 ? 2 : 1;
}

std::shared_ptr<UITableViewCell> ChatGroupSettingViewController::tableViewCellForRowAtIndexPath(
    UITableView& table, const NSIndexPath& indexPath) {
    if (indexPath.section == 0 && indexPath.row == 0) {
        auto cell = std::static_pointer_cast<GroupHeadImageCell>(
            table.dequeueReusableCellWithIdentifier(GroupHeadImageCell::kReuseIdentifier, indexPath));
        cell->users = userArray;
        std::weak_ptr<ChatGroupSettingViewController> weak =
            std::static_pointer_cast<ChatGroupSettingViewController>(shared_from_this());
        // The screen keeps this cell in headCell_, so a strong capture in the block would form a
        // cycle and neither would be freed.
        cell->willChatWithUserBlock = [weak](const CarryingStatusUserInfoPtr& member) {
            auto self = weak.lock();
            if (self && member) openGroupMember(self->navigationController(), *member);
        };
        cell->headImageCollectionView->reloadData();
        // Kept so that loadMemberData can refresh the grid directly.
        headCell_ = cell;
        return cell;
    }
    if (indexPath.section == 0) {
        return pushCell("查看全部成员（" + std::to_string(userArray.size()) + "）",
                        &ChatGroupSettingViewController::settingOnClickShowGroupMember);
    }
    if (indexPath.section == 1 && indexPath.row == 0) {
        // Each request builds a new switch cell and replaces the kept one, so later state changes
        // go to the newest cell.
        topCell_ =
            switchCell("置顶聊天", switchIsTop_, &ChatGroupSettingViewController::settingOnClickIsTopSwitch);
        return topCell_;
    }
    if (indexPath.section == 1) {
        notifyCell_ = switchCell("消息免打扰", switchNewMessageNotify_,
                                 &ChatGroupSettingViewController::settingOnClickNewMessageNotificationSwitch);
        return notifyCell_;
    }
    // Section 2 has a single row, and everything not matched above ends here.
    return pushCell("清空聊天记录", &ChatGroupSettingViewController::clearHistoryMessage);
}

// The cell is created anew on each call, so its button never carries an action from an earlier
// row.
std::shared_ptr<UTConversationSettingPushCell> ChatGroupSettingViewController::pushCell(
    const std::string& text, void (ChatGroupSettingViewController::*action)()) {
    auto cell = std::make_shared<UTConversationSettingPushCell>(UITableViewCellStyle::Default, "");
    cell->nameLabel->setText(text);
    cell->touchBtn->addTarget(std::static_pointer_cast<ChatGroupSettingViewController>(shared_from_this()),
                              action, UIControlEventTouchUpInside);
    return cell;
}

std::shared_ptr<UTConversationSettingSwichCell> ChatGroupSettingViewController::switchCell(
    const std::string& text, bool on,
    void (ChatGroupSettingViewController::*action)(const std::shared_ptr<UISwitch>&)) {
    auto cell = std::make_shared<UTConversationSettingSwichCell>(UITableViewCellStyle::Default, "");
    cell->label->setText(text);
    cell->swich->setOn(on);
    // topCell_ and notifyCell_ keep these cells alive, so the handler holds the screen weakly to
    // avoid a cycle.
    std::weak_ptr<ChatGroupSettingViewController> weak =
        std::static_pointer_cast<ChatGroupSettingViewController>(shared_from_this());
    cell->swich->addTarget(
        std::static_pointer_cast<Object>(shared_from_this()),
        [weak, action](const std::shared_ptr<UIControl>& sender) {
            auto self = weak.lock();
            // The handler receives a plain UIControl, while the actions need the UISwitch to read
            // its new position.
            auto swich = std::dynamic_pointer_cast<UISwitch>(sender);
            if (self && swich) ((*self).*action)(swich);
        },
        UIControlEventValueChanged);
    return cell;
}

CGFloat ChatGroupSettingViewController::tableViewHeightForRowAtIndexPath(UITableView&,
                                                                         const NSIndexPath& indexPath) {
    if (indexPath.section == 0 && indexPath.row == 0) return headerHeightForMembers(userArray.size());
    return kSettingRowHeight;
}

CGFloat ChatGroupSettingViewController::tableViewHeightForFooterInSection(UITableView&, int) {
    return 12;
}
