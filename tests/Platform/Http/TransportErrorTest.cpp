/*
 * A table of curl results, system error numbers and network states is run through
 * transportErrorCode, and the code that comes out is turned into an HttpError whose domain and
 * Chinese text are checked. No connection is made, so the outcome does not depend on the machine.
 */
#include <gtest/gtest.h>

#include <cerrno>

#include "Platform/Http/Curl/TransportError.h"

// The failures a test cannot bring about on any machine (no network at all) are named here from
// what curl and the system report.
TEST(TransportErrorTest, FailuresAreNamedAsThePhoneNamesThem) {
    struct Case {
        const char* name;
        CURLcode result;
        long osErrno;
        // Tells apart failures that curl reports alike: with CURLE_COULDNT_CONNECT, ECONNREFUSED
        // means the server cannot be reached, ENETUNREACH that there is no internet. Zero where
        // the system gave no number.
        bool networkPresent;
        // Decides for a failed host lookup: with a network the host is unknown, without one the
        // phone is offline.
        HttpErrorCode code;
        const char* description;
    };
    const Case cases[] = {
        {"connection refused", CURLE_COULDNT_CONNECT, ECONNREFUSED, true, HttpErrorCode::CannotConnect,
         "未能连接到服务器。"},
        {"no route to the network", CURLE_COULDNT_CONNECT, ENETUNREACH, true,
         HttpErrorCode::NotConnectedToInternet, "似乎已断开与互联网的连接。"},
        {"network down", CURLE_COULDNT_CONNECT, ENETDOWN, false, HttpErrorCode::NotConnectedToInternet,
         "似乎已断开与互联网的连接。"},
        {"unknown host", CURLE_COULDNT_RESOLVE_HOST, 0, true, HttpErrorCode::CannotFindHost,
         "未能找到使用指定主机名的服务器。"},
        {"no network to look the host up", CURLE_COULDNT_RESOLVE_HOST, 0, false,
         HttpErrorCode::NotConnectedToInternet, "似乎已断开与互联网的连接。"},
        {"time-out", CURLE_OPERATION_TIMEDOUT, 0, true, HttpErrorCode::TimedOut, "请求超时。"},
        {"declared length past the limit", CURLE_FILESIZE_EXCEEDED, 0, true, HttpErrorCode::ReplyTooLarge,
         "服务器返回的数据过大。"},
        {"connection dropped", CURLE_RECV_ERROR, ECONNRESET, true, HttpErrorCode::NetworkFailure,
         "网络连接已中断。"},
        {"nothing came back", CURLE_GOT_NOTHING, 0, true, HttpErrorCode::NetworkFailure, "网络连接已中断。"},
        {"certificate", CURLE_PEER_FAILED_VERIFICATION, 0, true, HttpErrorCode::SecureConnectionFailed,
         "未能与服务器建立安全连接。"},
        {"bad URL", CURLE_URL_MALFORMAT, 0, true, HttpErrorCode::BadURL, "网址无效。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HttpErrorCode code = transportErrorCode(c.result, c.osErrno, c.networkPresent);
        EXPECT_EQ(code, c.code);
        // Built from the code alone, so failures with the same code share one text.
        HttpError error = HttpError::withCode(code);
        EXPECT_EQ(error.domain, HttpError::transportDomain);
        EXPECT_EQ(error.description, c.description);
    }
}
