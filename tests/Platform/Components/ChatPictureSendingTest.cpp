/*
 * Sends pictures through the shared chat client to a scripted local server and checks what reaches
 * the upload and send paths. The fixture scripts the connection, the message poll and the send,
 * then connects; each test scripts the upload answer, sends, waits for the newest message to leave
 * the Sending state and inspects the recorded requests. A picture is uploaded first, and the relay
 * hears of the message only once the upload has given a usable address. A picture that is not a
 * kept file fails before either request.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "Platform/Chat/ChatClient.h"
#include "Platform/Chat/ChatImagePicture.h"
#include "Platform/Chat/ChatPictureUpload.h"
#include "Platform/Foundation/FileIO.h"
#include "Platform/Foundation/FileLocations.h"
#include "Platform/Foundation/RegularFileRead.h"
#include "Platform/Graphics/CGImage.h"
#include "Platform/Graphics/ImageHeader.h"
#include "support/ComponentReset.h"
#include "demo-school/FakeSchoolServer.h"
#include "demo-school/TemporaryDirectory.h"

using namespace std::chrono_literals;

namespace {

const char* const kTeacher = "rc40001";

// A client connected through a relay that takes every message; what its picture upload answers
// is up to each test.
class ChatPictureSendingTest : public ComponentTest {
protected:
    void SetUp() override {
        ComponentTest::SetUp();
        FileLocations::setDataRoot(directory.path());
        // The replies are scripted before connecting, because the client starts making requests as
        // soon as it is told to connect.
        server.reply("/chat/connect", ScriptedReply::json(Value::Dictionary{{"userId", "rc30001"}}));
        server.reply("/chat/messages", ScriptedReply::json(Value::Dictionary{{"messages", Value::Array{}}}));
        server.reply("/chat/send", ScriptedReply::json(Value::Dictionary{{"id", 1}}));
        chat.setRelayURL(server.baseURL());
        std::atomic<bool> connected = false;
        chat.connectWithToken("demo-token", [&](const std::string&) { connected = true; }, {}, {});
        ASSERT_TRUE(RunLoop::main().runUntil([&] { return connected.load(); }, 30s));
    }

    // A picture of 300 × 200 pixels kept as the chat keeps the ones it sends.
    static std::shared_ptr<ChatImageMessage> keptPicture() {
        std::vector<uint32_t> pixels(300 * 200);
        // The product is cut to its low 32 bits and the top byte is then forced to ff, so each
        // pixel is opaque: index 0 gives 0xff000000 and index 1 gives 0xff3779b1.
        for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = 0xff000000u | static_cast<uint32_t>(i * 2654435761u);
        return chatImageMessageWithImage(UIImage::imageWithCGImage(std::make_shared<CGImage>(300, 200, pixels)));
    }

    // Throws when the conversation holds no message, so it is called only after a send.
    ChatMessage latest() const { return chat.getLatestMessages(ChatConversationType::Private, kTeacher, 1).at(0); }

    // Both Sent and Failed end the wait, so the caller still has to check which one it was.
    void runUntilSettled() {
        ASSERT_TRUE(RunLoop::main().runUntil([&] { return latest().sentStatus != ChatSentStatus::Sending; }, 30s));
    }

    // Picks requests by exact path, in the order recorded, so the client's polling for messages
    // does not disturb the counts.
    std::vector<RecordedRequest> requestsTo(const std::string& path) const {
        std::vector<RecordedRequest> found;
        for (const auto& request : server.requests())
            if (request.path == path) found.push_back(request);
        return found;
    }

    ChatClient& chat = ChatClient::shared();
    // Members are destroyed in reverse order, so the server goes before the directory that holds
    // the data root.
    TemporaryDirectory directory;
    FakeSchoolServer server;
};

TEST_F(ChatPictureSendingTest, APictureGoesUpAndTheRelayGetsItsServedAddressWithAThumbnailInTheMessage) {
    const std::string served = server.url("/chat/pictures/1.png");
    server.reply("/chat/upload", ScriptedReply::json(Value::Dictionary{{"url", served}}));
    auto kept = keptPicture();
    ASSERT_TRUE(kept);
    chat.sendImageMessage(ChatConversationType::Private, kTeacher, kept);
    runUntilSettled();
    EXPECT_EQ(latest().sentStatus, ChatSentStatus::Sent);

    auto uploads = requestsTo("/chat/upload");
    ASSERT_EQ(uploads.size(), 1u);
    ASSERT_EQ(uploads[0].parts.size(), 2u);
    EXPECT_EQ(uploads[0].parts[0].name, "token");
    EXPECT_EQ(uploads[0].parts[0].content, "demo-token");
    EXPECT_EQ(uploads[0].parts[1].name, "picture");
    EXPECT_EQ(uploads[0].parts[1].contentType, "image/png");
    EXPECT_EQ(uploads[0].parts[1].content, readRegularFile(ownChatPictureFile(kept->imageUri).value_or(""), ImageHeader::maximumFileSize))
        << "the picture as it is kept";

    auto sends = requestsTo("/chat/send");
    ASSERT_EQ(sends.size(), 1u);
    ChatImageMessage sent;
    sent.decode(sends[0].field("content").value_or(""));
    EXPECT_EQ(sent.imageUri, served);
    auto thumbnail = chatThumbnailImage(sent.thumbnail);
    ASSERT_TRUE(thumbnail) << "a picture in the message itself: " << sent.thumbnail.substr(0, 80);
    // 300 × 200 shrinks by 0.4 on both sides to 120 × 80, which keeps the 3:2 shape.
    EXPECT_EQ(thumbnail->size().width, 120);
    EXPECT_EQ(thumbnail->size().height, 80);
    EXPECT_EQ(sends[0].field("content")->find(directory.path().string()), std::string::npos)
        << "nothing of the sender's disk";

    auto stored = std::dynamic_pointer_cast<ChatImageMessage>(latest().content);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->imageUri, kept->imageUri) << "the sender keeps showing the local copy";
}

TEST_F(ChatPictureSendingTest, AnUploadTheServiceDoesNotTakeFailsTheMessageAndItsResendUploadsAgain) {
    struct Case {
        const char* name;
        ScriptedReply upload;
    };
    // Having a url is not enough: the file address and the bare path are both refused. The last
    // address is 17 characters of prefix plus as many letters as the bound allows, so it is 17 too
    // long.
    const Case cases[] = {
        {"refused", ScriptedReply::json(Value::Dictionary{{"error", "too large"}}, 413)},
        {"no address", ScriptedReply::json(Value::Dictionary{})},
        {"no JSON", ScriptedReply::raw(200, "text/plain", "ok")},
        {"a file address", ScriptedReply::json(Value::Dictionary{{"url", "file:///etc/passwd"}})},
        {"a path", ScriptedReply::json(Value::Dictionary{{"url", "/chat/pictures/1.png"}})},
        {"an address past the bound",
         ScriptedReply::json(Value::Dictionary{{"url", "http://127.0.0.1/" + std::string(kLargestPictureAddress, 'a')}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Makes the counts below belong to one case. They are not cleared again before the resend,
        // so uploads go from one to two while sends go from none to one.
        server.clearRequests();
        server.reply("/chat/upload", c.upload);
        chat.sendImageMessage(ChatConversationType::Private, kTeacher, keptPicture());
        runUntilSettled();
        EXPECT_EQ(latest().sentStatus, ChatSentStatus::Failed);
        EXPECT_EQ(requestsTo("/chat/upload").size(), 1u);
        EXPECT_TRUE(requestsTo("/chat/send").empty()) << "nothing went to the relay";

        const std::string served = server.url("/chat/pictures/2.png");
        server.reply("/chat/upload", ScriptedReply::json(Value::Dictionary{{"url", served}}));
        // The message has to be Sending again by the time this returns; otherwise the wait below
        // would end at once on the old Failed status.
        ASSERT_TRUE(chat.resendMessage(latest()));
        runUntilSettled();
        EXPECT_EQ(latest().sentStatus, ChatSentStatus::Sent);
        EXPECT_EQ(requestsTo("/chat/upload").size(), 2u) << "the retry uploads again";
        auto sends = requestsTo("/chat/send");
        ASSERT_EQ(sends.size(), 1u);
        ChatImageMessage sent;
        sent.decode(sends[0].field("content").value_or(""));
        EXPECT_EQ(sent.imageUri, served);
    }
}

TEST_F(ChatPictureSendingTest, APictureThatIsNoKeptFileFailsWithoutAnUpload) {
    // This upload would succeed if it were asked for, so a failure below can only come from the
    // client turning the picture down beforehand.
    server.reply("/chat/upload", ScriptedReply::json(Value::Dictionary{{"url", server.url("/chat/pictures/1.png")}}));
    struct Case {
        const char* name;
        std::string imageUri;
    };
    auto outside = directory.path() / "outside.png";
    auto kept = keptPicture();
    ASSERT_TRUE(kept);
    // Copies the bytes of a properly kept picture, so that only its location sets this file apart
    // from one the chat would send.
    ASSERT_TRUE(writeFileAtomically(outside, *readRegularFile(ownChatPictureFile(kept->imageUri).value_or(""), ImageHeader::maximumFileSize)));
    const Case cases[] = {
        {"a file outside the chat's folder", outside.string()},
        {"a file that is gone", (chatImageFolder() / "gone.png").string()},
        {"no address", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRequests();
        // Built by hand, because chatImageMessageWithImage would keep a file and fill in an
        // address of its own.
        auto picture = std::make_shared<ChatImageMessage>();
        picture->imageUri = c.imageUri;
        chat.sendImageMessage(ChatConversationType::Private, kTeacher, picture);
        runUntilSettled();
        EXPECT_EQ(latest().sentStatus, ChatSentStatus::Failed);
        // The client asks the relay for messages meanwhile, as it does while connected.
        EXPECT_TRUE(requestsTo("/chat/upload").empty());
        EXPECT_TRUE(requestsTo("/chat/send").empty());
    }
}

}  // namespace
