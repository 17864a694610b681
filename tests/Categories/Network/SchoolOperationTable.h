#pragma once

#include <algorithm>
#include <cctype>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "EngineFixture.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/Json.h"
#include "demo-school/ReferenceCrypto.h"

// A table row for the course, exam, avatar and area-search operations: how to call one, what the
// service must receive and which callback must end it, with what.
struct SchoolOperationCase {
    // Accepts any value (a signature or a time, checked apart).
    static constexpr const char* any = "<any>";
    enum class Signature { None, Course, Exam, Avatar };
    using Pairs = std::vector<std::pair<std::string, std::string>>;

    const char* name;
    std::function<KAVOEngine::Task(KAVOEngine&, EngineOutcome&)> call;
    std::string path;
    // The exact form; "sign" is added for the course and avatar signatures. A value written as a
    // JSON object or array is compared as JSON.
    Fields fields;
    Signature signature = Signature::Course;
    // "item" or "list".
    std::string shape = "item";
    std::string httpMethod = "POST";
    Pairs query = {};
    // The standard reply when none is given.
    std::optional<ScriptedReply> reply = std::nullopt;
    int resultCode = 1;
    Value message = "ok";
    // The standard payload when none is given.
    std::optional<Value> payload = std::nullopt;
    // Whether the signed form is written to the log before sending.
    bool logged = false;
};

// The Method and Sign of an exam request's query; Sign is checked against the signature.
inline SchoolOperationCase::Pairs examQuery(const std::string& method) {
    return {{"Method", method}, {"Sign", SchoolOperationCase::any}};
}

inline std::string asciiLowercased(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

inline std::string signingKey(const std::string& name) {
    return Bundle::main().stringForInfoDictionaryKey("KAVOSigningKeys." + name);
}

// The exam service's check: the upper-case MD5 of the lower-cased method, exam key and user id.
inline std::string expectedExamSign(const std::string& method, const std::string& userId) {
    return reference::md5UpperHex(asciiLowercased(method + signingKey("exam") + userId));
}

inline std::string expectedAvatarSign(const std::string& userId) {
    return reference::md5UpperHex(asciiLowercased(userId + signingKey("avatar")));
}

inline bool sameFieldValue(const std::string& expected, const std::string& received) {
    if (expected == SchoolOperationCase::any) return true;
    if (!expected.empty() && (expected.front() == '{' || expected.front() == '['))
        return parseJson(expected) == parseJson(received);
    return expected == received;
}

// Runs one row against `server`; a row without a reply of its own is answered with
// `standardReply`, and one without a payload of its own expects `standardPayload`.
inline void expectSchoolOperation(FakeSchoolServer& server, KAVOEngine& engine, const SchoolOperationCase& c,
                                  const ScriptedReply& standardReply, const Value& standardPayload,
                                  const std::function<std::vector<std::string>()>& logLines) {
    using Signature = SchoolOperationCase::Signature;
    server.clearRequests();
    server.setDefaultReply(c.reply.value_or(standardReply));
    size_t logged = logLines().size();
    EngineOutcome outcome;
    EXPECT_NE(c.call(engine, outcome), nullptr);
    ASSERT_TRUE(outcome.wait());
    EXPECT_EQ(outcome.calls, 1);

    ASSERT_EQ(outcome.shape, c.shape);
    EXPECT_EQ(outcome.httpStatus, 200);
    EXPECT_EQ(outcome.resultCode, c.resultCode);
    EXPECT_EQ(outcome.message, c.message);
    EXPECT_EQ(outcome.payload, c.payload.value_or(standardPayload));
    if (c.shape == "list") {
        EXPECT_EQ(outcome.count, 7);
    }

    auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    const auto& request = requests[0];
    EXPECT_EQ(request.method, c.httpMethod);
    EXPECT_EQ(request.path, c.path);
    EXPECT_EQ(request.query.size(), c.query.size());
    for (const auto& [key, value] : c.query) {
        auto received = request.queryValue(key);
        ASSERT_TRUE(received) << "no " << key << " in the query";
        EXPECT_TRUE(sameFieldValue(value, *received)) << key << " = " << *received;
    }

    Fields expected = c.fields;
    if (c.signature == Signature::Course || c.signature == Signature::Avatar)
        expected["sign"] = SchoolOperationCase::any;
    if (c.httpMethod == "POST") {
        EXPECT_EQ(request.contentType, "application/x-www-form-urlencoded");
    }
    Fields received;
    for (const auto& [key, value] : request.form) EXPECT_TRUE(received.emplace(key, value).second) << key;
    EXPECT_EQ(received.size(), expected.size());
    for (const auto& [key, value] : expected) {
        ASSERT_TRUE(received.contains(key)) << "no " << key;
        EXPECT_TRUE(sameFieldValue(value, received[key])) << key << " = " << received[key];
    }

    switch (c.signature) {
        case Signature::Course:
            EXPECT_TRUE(hasCourseSignature(request));
            break;
        case Signature::Exam: {
            auto userInfo = parseJson(received["UserInfo"]).value_or(Value());
            EXPECT_EQ(request.queryValue("Sign"), expectedExamSign(request.queryValue("Method").value_or(""),
                                                                   userInfo["UserId"].string()));
            break;
        }
        case Signature::Avatar:
            EXPECT_EQ(received["sign"], expectedAvatarSign(received["userId"]));
            break;
        case Signature::None:
            break;
    }

    auto lines = logLines();
    if (c.logged) {
        ASSERT_EQ(lines.size(), logged + 1);
        EXPECT_EQ(lines.back().rfind(received["method"] + " ", 0), 0u) << lines.back();
        EXPECT_NE(lines.back().find("sign=" + received["sign"]), std::string::npos) << lines.back();
    } else {
        EXPECT_EQ(lines.size(), logged);
    }
}

// Runs every row; a failed assertion ends only its own row.
inline void expectSchoolOperations(FakeSchoolServer& server, KAVOEngine& engine,
                                   const std::vector<SchoolOperationCase>& cases,
                                   const ScriptedReply& standardReply, const Value& standardPayload,
                                   const std::function<std::vector<std::string>()>& logLines) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expectSchoolOperation(server, engine, c, standardReply, standardPayload, logLines);
    }
}
