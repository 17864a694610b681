/*
 * Extends HomeFixture for tests of the chat screens: a student is signed in and named, message
 * kinds are registered with the shared ChatClient, and only then is the delegate installed. The
 * helpers put messages and activity items in store, and show() pushes a screen on the navigation
 * controller that the delegate's stack has on top. Waiting is done by running the loop until a
 * condition holds.
 */
#include "support/ChatScreenFixture.h"

#include "Utils/KAVONavigationControllerStack.h"

void ChatScreenFixture::SetUp() {
    HomeFixture::SetUp();
    signIn({});
    save([](Context& context) {
        if (auto account = AccountRecord::findFirstByAttribute("userId", kUserId, context))
            account->studentName = kStudentName;
    });
    auto& chat = ChatClient::shared();
    chat.registerMessageType(ChatMessageType::of<CommentMessage>());
    chat.registerMessageType(ChatMessageType::of<ContinuedClassReminderMessage>());
    chat.registerMessageType(ChatMessageType::of<SystemUpdateMessage>());
    app = installDelegate(nullptr);
}

void ChatScreenFixture::TearDown() {
    app.reset();
    HomeFixture::TearDown();
}

void ChatScreenFixture::receive(ChatConversationType type, const std::string& target, const std::string& objectName,
                                const std::string& bytes, ChatMessageDirection direction) {
    auto& chat = ChatClient::shared();
    // Taken before the message is handed over; counted afterwards, a message already stored would
    // be included and the wait below would never see the count grow.
    size_t before = chat.getLatestMessages(type, target, 1000).size();
    if (direction == ChatMessageDirection::Send) {
        // The sending side handles text only: `bytes` is decoded as a ChatTextMessage and
        // `objectName` plays no part.
        auto text = std::make_shared<ChatTextMessage>();
        text->decode(bytes);
        chat.sendMessage(type, target, text);
    } else {
        chat.simulateReceivedMessage({type, target, "u9", objectName, bytes, 1700000000000});
    }
    runUntil([&] { return chat.getLatestMessages(type, target, 1000).size() > before; });
}

void ChatScreenFixture::receiveText(ChatConversationType type, const std::string& target, const std::string& text) {
    receive(type, target, ChatTextMessage::getObjectName(), ChatTextMessage(text).encode());
}

void ChatScreenFixture::storeActivityItem(const std::string& userId, const std::string& name,
                                          const std::string& time, int64_t isRead) {
    // Captures by copy; only the owner, name, time and read mark vary between items, and the
    // comment text is built from the name.
    save([=](Context& context) {
        auto item = MyCommentRecord::createEntity(context);
        item->myId = userId;
        item->uid = "";
        item->name = name;
        item->time = time;
        item->commentContent = name + "的评论";
        item->resourceName = "函数的单调性讲义";
        item->resId = "501";
        item->sourceType = "1";
        item->sourceAttr = "class";
        item->isRead = isRead;
    });
}

// Asked of the stack at each call, so the answer follows whichever navigation controller is on
// top.
std::shared_ptr<UINavigationController> ChatScreenFixture::navigation() const {
    return app->navigationControllerStack->topNavigationController();
}

std::shared_ptr<UIViewController> ChatScreenFixture::topScreen() const {
    return navigation()->topViewController();
}

void ChatScreenFixture::show(const std::shared_ptr<UIViewController>& screen) {
    navigation()->pushViewController(screen, false);
    // isViewLoaded() is tested first, so the wait does not itself ask for a view that has not been
    // loaded.
    runUntil([&] { return screen->isViewLoaded() && screen->view()->window(); });
}

void ChatScreenFixture::waitFor(const std::string& text) {
    runUntil([&] { return ScreenInspector::findViewWithText(text) != nullptr; });
}
