#pragma once

#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"

// One row of an operation table: how to call the operation, what the service must receive and
// which callback must end it.
struct OperationCase {
    // Accepts any value (a guid, a sign or a cipher, checked apart).
    static constexpr const char* any = "<any>";
    enum class Signature { None, Account, Course };

    const char* name;
    std::function<KAVOEngine::Task(KAVOEngine&, EngineOutcome&)> call;
    std::string path;
    Fields fields;
    // "item", "list", "status" or "number".
    std::string shape = "item";
    Signature signature = Signature::None;
    // The values the account signature covers.
    std::vector<std::string> signedValues = {};
    // Fields holding a login-field cipher, with their plain text.
    Fields enciphered = {};
};

// Runs each row against `server`, whose replies must carry result code 1, message "ok" and
// `payload` (or the number 3 for the "number" shape).
inline void expectOperations(FakeSchoolServer& server, KAVOEngine& engine,
                             const std::vector<OperationCase>& cases, const Value& payload) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRequests();
        EngineOutcome outcome;
        EXPECT_NE(c.call(engine, outcome), nullptr);
        ASSERT_TRUE(outcome.wait());
        EXPECT_EQ(outcome.calls, 1);
        ASSERT_EQ(outcome.shape, c.shape);
        EXPECT_EQ(outcome.httpStatus, 200);
        if (c.shape == "number") {
            EXPECT_EQ(outcome.number, 3);
        } else {
            EXPECT_EQ(outcome.resultCode, 1);
            EXPECT_EQ(outcome.message, Value("ok"));
        }
        if (c.shape == "item" || c.shape == "list") {
            EXPECT_EQ(outcome.payload, payload);
        }

        auto requests = server.requests();
        ASSERT_EQ(requests.size(), 1u);
        const auto& request = requests[0];
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.path, c.path);
        EXPECT_EQ(request.contentType, "application/x-www-form-urlencoded");
        Fields received;
        for (const auto& [key, value] : request.form) {
            EXPECT_TRUE(received.emplace(key, value).second) << key;
        }
        EXPECT_EQ(received.size(), c.fields.size());
        for (const auto& [key, value] : c.fields) {
            ASSERT_TRUE(received.contains(key)) << "no " << key;
            if (value != OperationCase::any) {
                EXPECT_EQ(received[key], value) << key;
            }
        }
        switch (c.signature) {
            case OperationCase::Signature::Account:
                EXPECT_TRUE(hasAccountSignature(request, c.signedValues));
                break;
            case OperationCase::Signature::Course:
                EXPECT_TRUE(hasCourseSignature(request));
                break;
            case OperationCase::Signature::None:
                break;
        }
        for (const auto& [key, plain] : c.enciphered) {
            EXPECT_EQ(decryptLoginField(received[key]), plain) << key;
        }
    }
}
