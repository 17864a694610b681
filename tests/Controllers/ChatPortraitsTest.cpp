#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Controllers/Chat/ChatGroupViewController.h"
#include "Controllers/Chat/ChatListViewController.h"
#include "Controllers/Chat/PrivateConversationViewController.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Graphics/CGImage.h"
#include "Platform/Graphics/DecodingBudget.h"
#include "Platform/Graphics/ImageCoding.h"
#include "Utils/PictureLoading.h"
#include "support/ChatScreenFixture.h"

namespace {

// A person as the IM server describes them; `portrait` is a path on the test's server, or empty.
struct Person {
    std::string chatId;
    std::string name;
    std::string portrait;
};

// The people and groups of the chat screens, as the app's data source hears of them from the
// test's server, whose pictures load through the app's own loader (the picture cache). Each
// load the image views ask for is held until the test lets it go, so that what shows before a
// picture has come can be seen.
class ChatPortraitsTest : public ChatScreenFixture {
protected:
    static constexpr const char* kServedPortrait = "/images/served.png";
    static constexpr const char* kMissingPortrait = "/images/missing.png";
    static constexpr const char* kOwnPortrait = "/images/own.png";

    void SetUp() override {
        ChatScreenFixture::SetUp();
        std::string png = UIImagePNGRepresentation(*UIImage::imageWithColor(UIColor::redColor(), {60, 60}));
        for (const char* path : {kServedPortrait, kOwnPortrait, RongIMDataSource::groupPortraitPath})
            server.reply(path, ScriptedReply::raw(200, "image/png", png));
        server.reply("/imserver/class/getclassinfo.do",
                     ScriptedReply::json(Value::Dictionary{
                         {"status", 1}, {"data", Value::Dictionary{{"code", "C1601"}, {"name", "数学班"}}}}));
        source = RongIMDataSource::create();
        ChatClient::shared().setCurrentUserInfo({kUserId, kStudentName, server.url(kOwnPortrait)});
        UIImageView::setImageLoader(
            [held = held](const std::string& url, size_t maxPixelSize, UIImageView::LoadCompletion done) {
                held->push_back({url, maxPixelSize, std::move(done)});
            });
    }

    void TearDown() override {
        UIImageView::setImageLoader(nullptr);
        source.reset();
        ChatScreenFixture::TearDown();
    }

    // The people the IM server knows; it knows no one else.
    void servePeople(const std::vector<Person>& people) {
        std::map<std::string, Value> records;
        for (const Person& person : people) {
            std::string portrait = person.portrait.empty() ? "" : server.url(person.portrait);
            records[person.chatId] = Value::Dictionary{
                {"rongyunId", person.chatId}, {"name", person.name}, {"portrait", portrait}};
        }
        server.reply("/imserver/message/getinfobyid.do", "", [records](const RecordedRequest& request) {
            auto found = records.find(request.field("rongyunId").value_or(""));
            if (found == records.end()) return ScriptedReply::json(Value::Dictionary{{"status", 0}});
            return ScriptedReply::json(Value::Dictionary{{"status", 1}, {"data", found->second}});
        });
    }

    // A text from `chatId` in their private conversation, stored; with `selfName`, the text
    // carries its sender's record, named but without a portrait, and so titles the conversation.
    void receiveFrom(const std::string& chatId, const std::string& selfName = "") {
        ChatTextMessage text("你好");
        if (!selfName.empty()) text.senderUserInfo = ChatUserInfo{chatId, selfName, ""};
        auto& chat = ChatClient::shared();
        chat.simulateReceivedMessage({ChatConversationType::Private, chatId, chatId,
                                      ChatTextMessage::getObjectName(), text.encode(), 1700000000000});
        runUntil([&] { return !chat.getLatestMessages(ChatConversationType::Private, chatId, 1).empty(); });
    }

    // Hands every held load to the app's loader and runs the loop until each has ended and its
    // image view has taken what came. A list that reloads meanwhile may give a row another cell,
    // which asks again: that load goes on too.
    void releaseLoads() {
        auto loader = PictureLoading::loader();
        auto ended = std::make_shared<size_t>(0);
        size_t released = 0;
        while (!held->empty()) {
            for (auto& [url, maxPixelSize, done] : std::exchange(*held, {})) {
                ++released;
                loader(url, maxPixelSize, [ended, done = std::move(done)](std::shared_ptr<UIImage> image) {
                    done(std::move(image));
                    // Queued after the image view's own turn.
                    dispatchMain([ended] { ++*ended; });
                });
            }
            runUntil([&] { return *ended == released; });
        }
    }

    static void expectRound(const UIImageView& portrait) {
        EXPECT_EQ(portrait.layer().cornerRadius, portrait.frame().size.height / 2);
        EXPECT_TRUE(portrait.clipsToBounds());
    }

    std::shared_ptr<RongIMDataSource> source;
    struct HeldLoad {
        std::string url;
        size_t maxPixelSize;
        UIImageView::LoadCompletion done;
    };
    std::shared_ptr<std::vector<HeldLoad>> held = std::make_shared<std::vector<HeldLoad>>();
};

std::string shownName(const UIImageView& view) {
    return view.image() ? view.image()->displayName() : "";
}

}  // namespace

TEST_F(ChatPortraitsTest, AMessageShowsItsSendersPortraitOnceLoadedAndTheDefaultUntilThenOrWithoutOne) {
    // Who sent the message: someone else, who may name himself in it, or the student.
    enum class From { them, themNamed, student };
    const struct Case {
        const char* name;
        Person sender;
        From from;
        bool loads;
    } cases[] = {
        {"a teacher whose portrait is served", {"rc40001", "李老师", kServedPortrait}, From::them, true},
        {"a teacher who names himself in it", {"rc40004", "孙老师", kServedPortrait}, From::themNamed, true},
        {"the student's own message", {kUserId, kStudentName, kOwnPortrait}, From::student, true},
        {"a classmate without a portrait", {"rc40002", "张小雨", ""}, From::them, false},
        {"a teacher whose portrait is not served",
         {"rc40003", "赵老师", kMissingPortrait},
         From::them,
         false},
    };
    std::vector<Person> people;
    for (const Case& c : cases) people.push_back(c.sender);
    servePeople(people);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The student writes to someone who has not written yet.
        const std::string target = c.from == From::student ? "rc40009" : c.sender.chatId;
        if (c.from == From::student) {
            receive(ChatConversationType::Private, target, ChatTextMessage::getObjectName(),
                    ChatTextMessage("老师好").encode(), ChatMessageDirection::Send);
        } else {
            receiveFrom(target, c.from == From::themNamed ? c.sender.name : "");
        }
        auto screen = std::make_shared<PrivateConversationViewController>();
        screen->targetId = target;
        show(screen);
        auto cell = [&] {
            screen->conversationMessageTableView->layoutIfNeeded();
            return std::dynamic_pointer_cast<ChatMessageCell>(
                screen->conversationMessageTableView->cellForRowAtIndexPath({0, 0}));
        };
        runUntil([&] { return cell() && cell()->model()->senderName == c.sender.name; });
        const std::string url = c.sender.portrait.empty() ? "" : server.url(c.sender.portrait);
        runUntil([&] { return cell()->portraitImageView->imageURL() == url; });
        EXPECT_EQ(shownName(*cell()->portraitImageView), ChatMessageCell::kPortraitPlaceholder)
            << "before the load";

        releaseLoads();
        auto portrait = cell()->portraitImageView;
        if (c.loads) {
            EXPECT_EQ(shownName(*portrait), url);
            EXPECT_TRUE(portrait->image()->cgImage()) << "not the loaded picture";
        } else {
            EXPECT_EQ(shownName(*portrait), ChatMessageCell::kPortraitPlaceholder);
        }
        expectRound(*portrait);
        navigation()->popViewControllerAnimated(false);
    }
}

TEST_F(ChatPortraitsTest,
       AConversationRowShowsItsPersonsOrGroupsPortraitOnceLoadedAndTheDefaultUntilThenOrWithoutOne) {
    const struct Case {
        const char* name;
        ChatConversationType type;
        std::string target;
        std::string portrait;
        const char* placeholder;
        bool loads;
    } cases[] = {
        {"a teacher whose portrait is served", ChatConversationType::Private, "rc40001", kServedPortrait,
         ChatConversationCell::kPortraitPlaceholder, true},
        {"a class group", ChatConversationType::Group, "C1601", RongIMDataSource::groupPortraitPath,
         ChatConversationCell::kGroupPortraitPlaceholder, true},
        {"a teacher whose portrait is not served", ChatConversationType::Private, "rc40003", kMissingPortrait,
         ChatConversationCell::kPortraitPlaceholder, false},
    };
    servePeople({{"rc40001", "李老师", kServedPortrait}, {"rc40003", "赵老师", kMissingPortrait}});
    receiveText(ChatConversationType::Group, "C1601", "大家好");
    // Titled before the list asks anyone about them.
    receiveFrom("rc40001", "李老师");
    receiveFrom("rc40003", "赵老师");
    auto list = std::make_shared<ChatListViewController>();
    show(list);
    auto row = [&](const Case& c) -> std::shared_ptr<ChatConversationCell> {
        list->conversationListTableView->layoutIfNeeded();
        const auto& rows = list->conversationListDataSource;
        for (size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].targetId == c.target)
                return std::dynamic_pointer_cast<ChatConversationCell>(
                    list->conversationListTableView->cellForRowAtIndexPath({0, static_cast<int>(i)}));
        }
        return nullptr;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        runUntil([&] { return row(c) && row(c)->headerImageView->imageURL() == server.url(c.portrait); });
        EXPECT_EQ(shownName(*row(c)->headerImageView), c.placeholder) << "before the load";
    }

    releaseLoads();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto portrait = row(c)->headerImageView;
        EXPECT_EQ(shownName(*portrait), c.loads ? server.url(c.portrait) : c.placeholder);
        expectRound(*portrait);
    }
}

TEST_F(ChatPortraitsTest, LargePortraitsInAConversationAreKeptAtTheSizeTheyShow) {
    // Far larger than a portrait shows, each at an address of its own, so that no two share a decode.
    constexpr int kSenders = 20;
    const std::string large = UIImagePNGRepresentation(*UIImage::imageWithCGImage(
        std::make_shared<CGImage>(1000, 800, std::vector<uint32_t>(1000 * 800, 0xff3366ccu))));
    std::vector<Person> people;
    for (int i = 0; i < kSenders; ++i) {
        std::string path = "/images/large-" + std::to_string(i) + ".png";
        server.reply(path, ScriptedReply::raw(200, "image/png", large));
        people.push_back({"rc5" + std::to_string(1000 + i), "同学" + std::to_string(i), path});
    }
    // Each message carries its sender's record, portrait and all, as the chat service relays it.
    auto& chat = ChatClient::shared();
    for (const Person& person : people) {
        ChatTextMessage text("大家好");
        text.senderUserInfo = ChatUserInfo{person.chatId, person.name, server.url(person.portrait)};
        chat.simulateReceivedMessage({ChatConversationType::Group, "C1601", person.chatId,
                                      ChatTextMessage::getObjectName(), text.encode(), 1700000000000});
    }
    runUntil(
        [&] { return chat.getLatestMessages(ChatConversationType::Group, "C1601", 100).size() == kSenders; });
    auto screen = std::make_shared<ChatGroupViewController>(ChatConversationType::Group, "C1601");
    show(screen);
    auto& table = *screen->conversationMessageTableView;
    auto portraits = [&] {
        table.layoutIfNeeded();
        std::vector<std::shared_ptr<UIImageView>> shown;
        for (const auto& cell : table.visibleCells()) {
            auto message = std::dynamic_pointer_cast<ChatMessageCell>(cell);
            if (message && message->portraitImageView->imageURL().starts_with(server.url("/images/large-")))
                shown.push_back(message->portraitImageView);
        }
        return shown;
    };
    runUntil([&] { return portraits().size() > 5; });
    auto& budget = DecodingBudget::shared();
    budget.resetPeaks();

    releaseLoads();
    const auto shown = portraits();
    ASSERT_GT(shown.size(), 5u);
    // What a portrait shows: its side at the screen's two pixels a point, the picture's shape kept.
    const auto side = static_cast<size_t>(ChatMessageCell::kPortraitSize * 2);
    size_t heldBytes = 0;
    for (const auto& portrait : shown) {
        SCOPED_TRACE(portrait->imageURL());
        EXPECT_EQ(shownName(*portrait), portrait->imageURL());
        auto pixels = portrait->image() ? portrait->image()->cgImage() : nullptr;
        ASSERT_TRUE(pixels) << "not the loaded picture";
        EXPECT_EQ(pixels->width(), side);
        EXPECT_EQ(pixels->height(), (side * 800 + 500) / 1000);
        heldBytes += pixels->words().size() * sizeof(uint32_t);
    }
    EXPECT_LE(heldBytes, shown.size() * side * side * sizeof(uint32_t));
    EXPECT_LE(budget.peakBytes(), budget.capacity()) << "decodes at once";
    EXPECT_GE(budget.peakDecodes(), 1u);
}
