#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Models/Chat/CarryingStatusUserInfo.h"
#include "Platform/Chat/ChatTypes.h"
#include "Platform/UIKit/UIActionSheet.h"
#include "Platform/UIKit/UITableView.h"
#include "Platform/UIKit/UIViewController.h"
#include "Views/Chat/GroupHeadImageCell.h"
#include "Views/Chat/UTConversationSettingCells.h"

// The details of a class group ("群聊详情"): the members' portraits (a tap opens a teacher's
// detail or a one-to-one chat), all members when there are more than 36, the pin and
// do-not-disturb switches, and clearing the conversation's history. The members are asked of
// the IM/class server each time the screen shows.
class ChatGroupSettingViewController : public UIViewController,
                                       public UITableViewDataSource,
                                       public UITableViewDelegate,
                                       public UIActionSheetDelegate {
public:
    static constexpr size_t kMembersShownInGrid = 36;

    explicit ChatGroupSettingViewController(std::vector<CarryingStatusUserInfoPtr> users = {});

    // The header's height for `count` members on this device.
    static CGFloat headerHeightForMembers(size_t count);

    std::vector<CarryingStatusUserInfoPtr> userArray;
    // The class name (the group screen's title); kept, not shown.
    std::string classNameText;
    std::string classCode;
    ChatConversationType conversationType = ChatConversationType::Group;
    std::function<void(bool succeeded)> clearHistoryCompletion;
    std::shared_ptr<UITableView> tableView;
    std::shared_ptr<UIActionSheet> clearMsgHistoryActionSheet;

    bool switchIsTop() const { return switchIsTop_; }
    void setSwitchIsTop(bool on);
    bool switchNewMessageNotify() const { return switchNewMessageNotify_; }
    void setSwitchNewMessageNotify(bool on);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    UIInterfaceOrientationMask supportedInterfaceOrientations() const override {
        return UIInterfaceOrientationMaskPortrait;
    }

    void loadMemberData();
    void setSwitchState();
    void settingOnClickIsTopSwitch(const std::shared_ptr<UISwitch>& sender);
    void settingOnClickNewMessageNotificationSwitch(const std::shared_ptr<UISwitch>& sender);
    void settingOnClickShowGroupMember();
    void clearHistoryMessage();

    int numberOfSectionsInTableView(UITableView& tableView) override;
    int tableViewNumberOfRowsInSection(UITableView& tableView, int section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                    const NSIndexPath& indexPath) override;
    CGFloat tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    CGFloat tableViewHeightForFooterInSection(UITableView& tableView, int section) override;
    void actionSheetClickedButtonAtIndex(UIActionSheet& actionSheet, long buttonIndex) override;

    std::string className() const override { return "ChatGroupSettingViewController"; }

private:
    std::shared_ptr<UTConversationSettingPushCell> pushCell(const std::string& text,
                                                            void (ChatGroupSettingViewController::*action)());
    std::shared_ptr<UTConversationSettingSwichCell> switchCell(
        const std::string& text, bool on,
        void (ChatGroupSettingViewController::*action)(const std::shared_ptr<UISwitch>&));

    bool switchIsTop_ = false;
    bool switchNewMessageNotify_ = false;
    std::shared_ptr<GroupHeadImageCell> headCell_;
    std::shared_ptr<UTConversationSettingSwichCell> topCell_;
    std::shared_ptr<UTConversationSettingSwichCell> notifyCell_;
};
