/*
 * Checks that the session manager refuses a server whose certificate is not trusted, through both
 * its callback and its synchronous calls.
 */
#include <gtest/gtest.h>

#include "Platform/Foundation/RunLoop.h"
#include "Platform/Http/HttpSessionManager.h"
#include "support/HttpOutcome.h"
#include "support/UntrustedTlsServer.h"

TEST(HttpCertificateTest, ServersWithUntrustedCertificatesAreRefused) {
    RunLoop::main().reset();
    UntrustedTlsServer server;
    // Shows first that the server answers when verification is off, so the failures below come
    // from the certificate and not from a dead server.
    ASSERT_EQ(server.fetchWithoutVerification(), R"({"State":1})");

    HttpSessionManager manager;
    HttpOutcome outcome;
    manager.GET(server.baseURL() + "/", outcome.jsonSuccess(), outcome.failure());
    ASSERT_TRUE(outcome.wait());
    EXPECT_FALSE(outcome.succeeded);
    // The TLS handshake fails before any HTTP response, so there is no status to report and it
    // stays 0.
    EXPECT_EQ(outcome.status, 0);
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.error->code, HttpErrorCode::SecureConnectionFailed);

    auto response = manager.synchronousGET(server.baseURL() + "/");
    EXPECT_EQ(response.status, 0);
    EXPECT_TRUE(response.body.empty());
    ASSERT_TRUE(response.error);
    EXPECT_EQ(response.error->code, HttpErrorCode::SecureConnectionFailed);
}
