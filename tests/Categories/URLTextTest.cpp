/*
 * Checks the text KAVOUtil::getShareMovieUrl makes of a URL, using a local fake server with
 * scripted replies. A 200 reply whose body is non-empty UTF-8 yields that body whatever its
 * content type, and each of the other cases yields no value.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "Utils/KAVOUtil.h"
#include "demo-school/FakeSchoolServer.h"

class URLTextTest : public ::testing::Test {
protected:
    FakeSchoolServer server;
};

TEST_F(URLTextTest, ShareTextIsTheBodyOfASuccessfulUtf8Reply) {
    server.reply("/v/1", ScriptedReply::raw(200, "text/plain", "http://share.example/v/1"));
    server.reply("/v/json", ScriptedReply::raw(200, "application/json", "{\"url\":\"x\"}"));
    server.reply("/v/empty", ScriptedReply::raw(200, "text/plain", ""));
    // The byte e9 opens a three-byte UTF-8 sequence that is not continued here, so the body cannot
    // be decoded.
    server.reply("/v/latin1", ScriptedReply::raw(200, "text/plain", "caf\xe9"));
    server.reply("/v/gone", ScriptedReply::raw(404, "text/html", "<p>gone</p>"));
    server.reply("/v/broken", ScriptedReply::raw(500, "text/plain", "error"));
    // The temporary server lives only for this statement; its port number outlives it and serves
    // the "nothing listening" case.
    int closedPort = FakeSchoolServer().port();
    struct Case {
        const char* name;
        std::string url;
        std::optional<std::string> text;
    } cases[] = {
        {"text", server.url("/v/1"), "http://share.example/v/1"},
        {"any content type", server.url("/v/json"), "{\"url\":\"x\"}"},
        {"empty body", server.url("/v/empty"), std::nullopt},
        {"not UTF-8", server.url("/v/latin1"), std::nullopt},
        {"error page", server.url("/v/gone"), std::nullopt},
        {"server error", server.url("/v/broken"), std::nullopt},
        {"nothing listening", "http://127.0.0.1:" + std::to_string(closedPort) + "/v/1", std::nullopt},
        {"not a URL", "::", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(KAVOUtil::getShareMovieUrl(c.url), c.text) << c.name;
    EXPECT_EQ(server.requests().front().method, "GET");
}
