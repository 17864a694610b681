/*
 * Exercises the blocking calls, which return a response directly instead of going through
 * callbacks, so no test here turns the main loop. A response carries the status and body of
 * whatever arrived, and an error only if the transport failed. Uploads are checked from the other
 * side, by comparing what the scripted server received and parsed with what was built.
 */
#include <gtest/gtest.h>

#include <optional>

#include "Platform/Foundation/Json.h"
#include "Platform/Http/HttpSessionManager.h"
#include "Platform/Http/MultipartFormData.h"
#include "demo-school/FakeSchoolServer.h"

using namespace std::chrono_literals;

class HttpSynchronousTest : public ::testing::Test {
protected:
    FakeSchoolServer server;
    HttpSessionManager manager;
};

TEST_F(HttpSynchronousTest, GetReturnsWhateverArrivedOrTheTransportError) {
    server.reply("/API_User/avatar", ScriptedReply::raw(200, "text/plain", "http://img.example/42.png"));
    server.reply("/missing", ScriptedReply::raw(404, "text/html", "<p>gone</p>"));
    server.reply("/held", ScriptedReply::never());
    // The temporary server takes a port and is destroyed at the end of this statement, which
    // leaves a port number with nothing listening on it.
    int closedPort = FakeSchoolServer().port();
    struct Case {
        const char* name;
        std::string url;
        int status;
        std::string body;
        std::optional<HttpErrorCode> error;
    };
    // Unlike the callback requests, a 404 is no error here: its status and body come back and the
    // caller has to look at the status.
    const Case cases[] = {
        {"text reply", server.url("/API_User/avatar?userId=42&size=middle"), 200, "http://img.example/42.png",
         std::nullopt},
        {"error status keeps its body", server.url("/missing"), 404, "<p>gone</p>", std::nullopt},
        {"nothing listening", "http://127.0.0.1:" + std::to_string(closedPort) + "/", 0, "",
         HttpErrorCode::CannotConnect},
        {"no reply within the time-out", server.url("/held"), 0, "", HttpErrorCode::TimedOut},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto response = manager.synchronousGET(c.url, 300ms);
        EXPECT_EQ(response.status, c.status);
        EXPECT_EQ(response.body, c.body);
        // Compares optionals, so an unexpected error and a missing one both fail, without reading
        // an error that is not there.
        EXPECT_EQ(response.error ? std::optional(response.error->code) : std::nullopt, c.error);
    }

    // The avatar case ran first, so its request is the first one recorded.
    auto avatar = server.requests()[0];
    EXPECT_EQ(avatar.method, "GET");
    EXPECT_EQ(avatar.query, (RecordedRequest::Pairs{{"userId", "42"}, {"size", "middle"}}));
}

TEST_F(HttpSynchronousTest, MultipartPostSendsTheBodyAsBuilt) {
    server.reply("/API_NrvApp/uploadAvatar", ScriptedReply::json(Value::Dictionary{
                                                 {"status", 1}, {"message", "http://img.example/42.png"}}));
    // The explicit length of 12 keeps the zero byte and what follows it. The data ends in a line
    // break, the same bytes that set off a multipart boundary, so a parser or builder that trims
    // too much would be caught.
    const std::string png("\x89PNG\r\n\x1a\n\0\xff\r\n", 12);
    // A fixed boundary makes the Content-Type header predictable for the comparison below.
    MultipartFormData form("AaB03x");
    form.addText("userId", "42");
    form.addText("sign", "0cc175b9c0f1b6a8");
    form.addFile("file1", "file1.png", "image/png", png);

    auto response =
        manager.synchronousPOST(server.url("/API_NrvApp/uploadAvatar"), form.body(), form.contentType());
    EXPECT_FALSE(response.error);
    EXPECT_EQ(response.status, 200);
    // A body that does not parse becomes an empty value, so the check fails instead of reading an
    // absent result.
    EXPECT_EQ(parseJson(response.body).value_or(Value())["status"].integer(), 1);

    auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    const auto& upload = requests[0];
    EXPECT_EQ(upload.method, "POST");
    EXPECT_EQ(upload.header("Content-Type"), "multipart/form-data; boundary=AaB03x");
    EXPECT_EQ(upload.header("Content-Length"), std::to_string(form.body().size()));
    ASSERT_EQ(upload.parts.size(), 3u);
    EXPECT_EQ(upload.parts[0].name, "userId");
    EXPECT_EQ(upload.parts[0].content, "42");
    EXPECT_EQ(upload.parts[1].name, "sign");
    EXPECT_EQ(upload.parts[1].content, "0cc175b9c0f1b6a8");
    EXPECT_EQ(upload.parts[2].name, "file1");
    EXPECT_EQ(upload.parts[2].fileName, "file1.png");
    EXPECT_EQ(upload.parts[2].contentType, "image/png");
    EXPECT_EQ(upload.parts[2].content, png);
}

TEST_F(HttpSynchronousTest, PostToNothingListeningEndsAtOnceWithStatusZero) {
    int closedPort = FakeSchoolServer().port();
    auto started = std::chrono::steady_clock::now();
    auto response = manager.synchronousPOST("http://127.0.0.1:" + std::to_string(closedPort) + "/upload", "x",
                                            "text/plain");
    // A refused connection has to be reported when it happens, not after the time-out has run out.
    EXPECT_LT(std::chrono::steady_clock::now() - started, HttpSessionManager::synchronousTimeout);
    EXPECT_EQ(response.status, 0);
    ASSERT_TRUE(response.error);
    EXPECT_EQ(response.error->code, HttpErrorCode::CannotConnect);
}
