/*
 * Checks the avatar upload and the two ways of reading a portrait address against the fake server.
 * The upload is a multipart form, tested once on its own and then as the server receives it, and
 * its return value depends on both the HTTP status and the decoded body. One portrait read returns
 * its result directly and the other reports through callbacks; the two treat some replies
 * differently.
 */
#include <fstream>

#include "Categories/Network/AvatarUploadForm.h"
#include "SchoolOperationTable.h"
#include "support/ClosedPort.h"
#include "demo-school/TemporaryDirectory.h"

namespace {

// A PNG signature with the bytes a text builder would lose: CR LF, a zero byte, high bytes.
const std::string png("\x89PNG\r\n\x1a\n\0\xff\xfe--AaB03x", 18);

class AvatarOperationsTest : public EngineTest {
protected:
    // Points every service at a port where nothing listens any more.
    void goOffline() {
        // The server lives only to the end of this function, so its port is closed when the test
        // makes its calls, while the bundle goes on pointing there.
        auto gone = std::make_unique<FakeSchoolServer>();
        offlineBundle_ = std::make_unique<FakeServerBundle>(*gone);
    }

private:
    // Held by the fixture so that the redirection outlasts goOffline. As a member of the derived
    // class it is destroyed before the base's own bundle, the reverse of their creation.
    std::unique_ptr<FakeServerBundle> offlineBundle_;
};

}  // namespace

TEST(AvatarUploadForm, BodyIsTheSignedFieldsThenThePictureUnderTheFixedBoundary) {
    // The expected body has sign before userId although they are passed the other way round, and
    // the picture comes last.
    auto form = avatarUploadForm({{"userId", "42"}, {"sign", "0123ABCD"}}, png);
    EXPECT_EQ(form.contentType(), "multipart/form-data; boundary=AaB03x");
    EXPECT_EQ(form.body(),
              "--AaB03x\r\n"
              "Content-Disposition: form-data; name=\"sign\"\r\n"
              "\r\n"
              "0123ABCD\r\n"
              "--AaB03x\r\n"
              "Content-Disposition: form-data; name=\"userId\"\r\n"
              "\r\n"
              "42\r\n"
              "--AaB03x\r\n"
              "Content-Disposition: form-data; name=\"file1\"; filename=\"file1.png\"\r\n"
              "Content-Type: image/png\r\n"
              "\r\n" +
                  png +
                  "\r\n"
                  "--AaB03x--");
}

TEST_F(AvatarOperationsTest, UploadSendsThreePartsAndReturnsTheDecodedReplyOnlyWhenItStoredAWebAddress) {
    // A refusal is handed back as the server sent it, even with HTTP 500. A claim of success under
    // HTTP 500 becomes a status 0 reply naming the code, and success without a web address, like a
    // body that is not JSON, gives a null value. The status "1 busy" counts as a refusal, not as
    // 1.
    const struct Case {
        const char* name;
        ScriptedReply reply;
        Value result;
    } cases[] = {
        {"stored", ScriptedReply::json(Value::Dictionary{{"status", 1}, {"message", "http://img/42.png"}}),
         Value::Dictionary{{"status", 1}, {"message", "http://img/42.png"}}},
        {"refused with an error status",
         ScriptedReply::json(Value::Dictionary{{"status", 0}, {"message", "图片太大"}}, 500),
         Value::Dictionary{{"status", 0}, {"message", "图片太大"}}},
        {"not JSON", ScriptedReply::raw(200, "text/html", "<html>"), Value()},
        {"refused by a code with more after the number",
         ScriptedReply::json(Value::Dictionary{{"status", "1 busy"}, {"message", "系统繁忙"}}),
         Value::Dictionary{{"status", "1 busy"}, {"message", "系统繁忙"}}},
        {"stored by its body but not by its status",
         ScriptedReply::json(Value::Dictionary{{"status", 1}, {"message", "http://img/42.png"}}, 500),
         Value::Dictionary{{"status", 0}, {"message", "请求失败，HTTP 状态码：500"}}},
        {"stored at a local file",
         ScriptedReply::json(Value::Dictionary{{"status", 1}, {"message", "file:///etc/passwd\x1b[2J"}}),
         Value()},
        {"stored at no address", ScriptedReply::json(Value::Dictionary{{"status", 1}, {"message", "42.png"}}),
         Value()},
    };
    const std::string sign = expectedAvatarSign("42");
    // Serves only for the Content-Length check; the parts are compared one by one below.
    const std::string expectedBody = avatarUploadForm({{"userId", "42"}, {"sign", sign}}, png).body();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRequests();
        server.reply("/API_NrvApp/uploadAvatar", c.reply);
        EXPECT_EQ(engine.uploadImage("42", png), c.result);

        auto requests = server.requests();
        // Fatal, because the next line takes the first element.
        ASSERT_EQ(requests.size(), 1u);
        const auto& request = requests[0];
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.contentType, "multipart/form-data; boundary=AaB03x");
        EXPECT_EQ(request.header("Content-Length"), std::to_string(expectedBody.size()));
        ASSERT_EQ(request.parts.size(), 3u);
        EXPECT_EQ(request.parts[0].name, "sign");
        EXPECT_EQ(request.parts[0].content, sign);
        EXPECT_EQ(request.parts[1].name, "userId");
        EXPECT_EQ(request.parts[1].content, "42");
        EXPECT_EQ(request.parts[2].name, "file1");
        EXPECT_EQ(request.parts[2].fileName, "file1.png");
        EXPECT_EQ(request.parts[2].contentType, "image/png");
        // The comparison covers the zero byte and the high bytes, so the picture must travel as
        // raw bytes.
        EXPECT_EQ(request.parts[2].content, png);
    }
}

TEST_F(AvatarOperationsTest, ReadsWithoutANetworkSayTheConnectionFailed) {
    goOffline();
    // A failed connection takes the same shape as a refusal, so a caller can read status and
    // message in either case.
    EXPECT_EQ(engine.uploadImage("42", png), (Value::Dictionary{{"message", "网络连接失败"}, {"status", 0}}));
    EXPECT_EQ(engine.getPortraitUrl("42"), std::nullopt);

    EngineOutcome outcome;
    engine.gainPortraitUrlFromUserID("42", outcome.item(), outcome.failure());
    ASSERT_TRUE(outcome.wait());
    EXPECT_EQ(outcome.shape, "failure");
    EXPECT_EQ(outcome.httpStatus, 0);
}

TEST_F(AvatarOperationsTest, PortraitReadAnswersFoundOnlyForStatus200) {
    // Only 200 gives result code 1; 201 and 204 still reach the item callback, but with code 0 and
    // the error message. 404 and 500 end in the failure callback.
    const struct Case {
        int status;
        std::string body;
        std::string shape;
        int resultCode;
        Value message;
    } cases[] = {
        {200, "http://img/42.png", "item", 1, "请求成功"},
        {200, "", "item", 1, "请求成功"},
        {201, "http://img/42.png", "item", 0, "服务器异常"},
        {204, "", "item", 0, "服务器异常"},
        {404, "no such user", "failure", -1, Value()},
        {500, "http://img/42.png", "failure", -1, Value()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        server.reply("/API_User/avatar", ScriptedReply::raw(c.status, "text/plain", c.body));
        EngineOutcome outcome;
        engine.gainPortraitUrlFromUserID("42", outcome.item(), outcome.failure());
        ASSERT_TRUE(outcome.wait());
        ASSERT_EQ(outcome.shape, c.shape);
        EXPECT_EQ(outcome.httpStatus, c.status);
        EXPECT_EQ(outcome.resultCode, c.resultCode);
        EXPECT_EQ(outcome.message, c.message);
        // The body is passed on as it came, so the 201 row carries its address despite result code
        // 0.
        if (c.shape == "item") {
            EXPECT_EQ(outcome.payload, Value(c.body));
        }
    }
}

TEST_F(AvatarOperationsTest, PortraitURLIsTheBodyOfASuccessfulUtf8Reply) {
    // Unlike the callback read, this one accepts 203 as success, and it turns an empty body into
    // nullopt. The byte E9 starts a three-byte UTF-8 sequence, but a full stop follows it, so that
    // body is invalid.
    const struct Case {
        const char* name;
        int status;
        std::string body;
        std::optional<std::string> url;
    } cases[] = {
        {"found", 200, "http://img.example/42.png", "http://img.example/42.png"},
        {"any success", 203, "http://img.example/42.png", "http://img.example/42.png"},
        {"empty body", 200, "", std::nullopt},
        {"not UTF-8", 200, "http://img.example/caf\xe9.png", std::nullopt},
        {"no such user", 404, "no such user", std::nullopt},
        {"server error", 500, "http://img.example/42.png", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRequests();
        server.reply("/API_User/avatar", ScriptedReply::raw(c.status, "text/plain", c.body));
        EXPECT_EQ(engine.getPortraitUrl("42"), c.url);
        auto requests = server.requests();
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].method, "GET");
        EXPECT_EQ(requests[0].query, (RecordedRequest::Pairs{{"userId", "42"}, {"size", "middle"}}));
    }
}

TEST_F(AvatarOperationsTest, PortraitReadsEncodeTheUserIdIntoTheQuery) {
    // Left unencoded, & would begin a new parameter, size=big would rival the real size, and #
    // would cut off the rest of the query.
    const std::string userId = "rc&x=1&size=big#x y";
    // The reply echoes the id as the server decoded it, so the address returned shows the whole
    // round trip.
    server.reply("/API_User/avatar", "", [](const RecordedRequest& request) {
        return ScriptedReply::raw(200, "text/plain",
                                  "http://img/" + request.queryValue("userId").value_or(""));
    });

    EXPECT_EQ(engine.getPortraitUrl(userId), "http://img/" + userId);
    EngineOutcome outcome;
    engine.gainPortraitUrlFromUserID(userId, outcome.item(), outcome.failure());
    ASSERT_TRUE(outcome.wait());
    EXPECT_EQ(outcome.payload, Value("http://img/" + userId));

    auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    for (const auto& request : requests) {
        EXPECT_EQ(request.method, "GET");
        EXPECT_EQ(request.query, (RecordedRequest::Pairs{{"userId", userId}, {"size", "middle"}}));
    }
}
