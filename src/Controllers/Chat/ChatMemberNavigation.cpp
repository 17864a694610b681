/*
 * Opens the screen behind a group member, chosen by the isAdmin flag alone. For an admin it copies
 * the member's fields into a new teacher record and pushes the detail screen built on it; for
 * anyone else it fills in a private conversation and pushes that.
 */
#include "Controllers/Chat/ChatMemberNavigation.h"

#include "Controllers/Chat/PrivateConversationViewController.h"
#include "Controllers/MyTeachers/MyTeacherDetailViewController.h"
#include "Utils/Chat/ChatScreenServices.h"

void openGroupMember(const std::shared_ptr<UINavigationController>& navigation,
                     const CarryingStatusUserInfo& member) {
    if (!navigation) return;
    if (member.isAdmin) {
        auto services = chatScreenServices();
        // An admin without services opens nothing at all; there is no falling back to the private
        // chat.
        if (!services) return;
        // The chat id doubles as the user id; a missing school id reads as school 0.
        auto teacher = std::make_shared<MyTeacher>();
        teacher->userId = member.userInfo.userId;
        teacher->rongYunId = member.userInfo.userId;
        teacher->code = member.teacherCode;
        teacher->name = member.userInfo.name;
        teacher->portraitUrl = member.userInfo.portraitUri;
        teacher->schoolId = Value(member.schoolID).integer();
        auto detail =
            create<MyTeacherDetailViewModel>(services, Value::Dictionary{{"teacher", teacher}, {"flag", 1}});
        navigation->pushViewController(std::make_shared<MyTeacherDetailViewController>(detail), true);
        return;
    }
    // The target and type are set before the push, so the conversation screen already knows whom
    // it talks to when it loads.
    auto chat = std::make_shared<PrivateConversationViewController>();
    chat->conversationType = ChatConversationType::Private;
    chat->targetId = member.userInfo.userId;
    chat->userName = member.userInfo.name;
    chat->setTitle(member.userInfo.name);
    navigation->pushViewController(chat, true);
}
