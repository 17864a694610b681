#pragma once

#include <curl/curl.h>

#include "Platform/Http/HttpError.h"

// How a transfer that curl could not complete is named to the app. Internal to Platform/Http.

// The error of a transfer curl ended with `result` (not CURLE_OK). `osErrno` is the system error
// of a failed connection (CURLINFO_OS_ERRNO, 0 when none); `networkPresent` tells an unknown host
// apart from a machine that has no network to ask.
HttpErrorCode transportErrorCode(CURLcode result, long osErrno, bool networkPresent);

// Whether an interface other than loopback is up and has an address.
bool networkInterfacePresent();
