#pragma once

#include <string_view>

// Checks of a login name. Each check matches the whole text against its expression; the
// expressions read digits and letters as Unicode does. One checker per process, safe to use
// from any thread.
class NSStringVerify {
public:
    static const NSStringVerify& sharedInstance();

    NSStringVerify(const NSStringVerify&) = delete;
    NSStringVerify& operator=(const NSStringVerify&) = delete;

    bool isValidateEmail(std::string_view text) const;
    // Eleven digits beginning 13, 15, 17 or 18; what sign-in and registration accept.
    bool isMobileNumber(std::string_view text) const;
    bool isValidateMobile(std::string_view text) const;

private:
    NSStringVerify() = default;
};
