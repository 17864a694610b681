/*
 * Sorts curl's result codes into the app's error codes and checks the machine's own interfaces for
 * a network. The two meet in `networkPresent`: only a failed host lookup consults it, since curl
 * reports an unknown name and a missing network with the same code.
 */
#include "Platform/Http/Curl/TransportError.h"

#include <ifaddrs.h>
#include <net/if.h>

#include <cerrno>

HttpErrorCode transportErrorCode(CURLcode result, long osErrno, bool networkPresent) {
    switch (result) {
        case CURLE_URL_MALFORMAT:
        case CURLE_UNSUPPORTED_PROTOCOL:
            return HttpErrorCode::BadURL;
        case CURLE_COULDNT_RESOLVE_HOST:
            return networkPresent ? HttpErrorCode::CannotFindHost : HttpErrorCode::NotConnectedToInternet;
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_COULDNT_CONNECT:
            // A refused connection (ECONNREFUSED) or an `osErrno` of 0 goes on to CannotConnect.
            if (osErrno == ENETUNREACH || osErrno == ENETDOWN) return HttpErrorCode::NotConnectedToInternet;
            return HttpErrorCode::CannotConnect;
        case CURLE_OPERATION_TIMEDOUT:
            return HttpErrorCode::TimedOut;
        case CURLE_FILESIZE_EXCEEDED:
            return HttpErrorCode::ReplyTooLarge;
        case CURLE_TOO_MANY_REDIRECTS:
            return HttpErrorCode::TooManyRedirects;
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_INVALIDCERTSTATUS:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_USE_SSL_FAILED:
            return HttpErrorCode::SecureConnectionFailed;
        // Results without a case of their own, such as a connection dropped while receiving
        // (CURLE_RECV_ERROR), count as a plain network failure.
        default:
            return HttpErrorCode::NetworkFailure;
    }
}

bool networkInterfacePresent() {
    ifaddrs* interfaces = nullptr;
    // Without the list, an unknown host is the likelier story.
    if (getifaddrs(&interfaces) != 0) return true;
    bool present = false;
    for (ifaddrs* i = interfaces; i && !present; i = i->ifa_next) {
        bool up = (i->ifa_flags & IFF_UP) && !(i->ifa_flags & IFF_LOOPBACK);
        // An interface without an address can be listed with a null `ifa_addr`, so the pointer is
        // tested before its family.
        present =
            up && i->ifa_addr && (i->ifa_addr->sa_family == AF_INET || i->ifa_addr->sa_family == AF_INET6);
    }
    // The loop walks with its own pointer, so `interfaces` still heads the whole list here.
    freeifaddrs(interfaces);
    return present;
}
