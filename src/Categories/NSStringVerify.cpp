#include "Categories/NSStringVerify.h"

#include <cstddef>
#include <memory>

#include <unicode/regex.h>
#include <unicode/unistr.h>

namespace {

constexpr char16_t kEmailPattern[] = u"[A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{1,4}";
constexpr char16_t kMobileNumberPattern[] = u"^1(3|5|7|8)\\d{9}$";
constexpr char16_t kValidateMobilePattern[] = u"^((13[0-9])|(15[^4,\\D])|(18[0,0-9]))\\d{8}$";

// The login field checks its whole text on every keystroke, so a text longer than any match is
// refused before it is converted and scanned: typing stays linear in the text's length.
// An address has at most 254 characters; a mobile number 11 digits of up to 4 bytes each.
constexpr size_t kLongestEmailBytes = 254;
constexpr size_t kLongestMobileBytes = 11 * 4;

// Compiled once; a compiled pattern hands out matchers to any thread.
class Expression {
public:
    Expression(const char16_t* pattern, size_t longestMatchBytes) : longestMatchBytes_(longestMatchBytes) {
        UErrorCode status = U_ZERO_ERROR;
        UParseError parseError;
        pattern_.reset(icu::RegexPattern::compile(icu::UnicodeString(pattern), 0, parseError, status));
        if (U_FAILURE(status)) pattern_.reset();
    }

    bool matchesWhole(std::string_view text) const {
        if (!pattern_ || text.size() > longestMatchBytes_) return false;
        UErrorCode status = U_ZERO_ERROR;
        icu::UnicodeString input = icu::UnicodeString::fromUTF8(text);
        std::unique_ptr<icu::RegexMatcher> matcher(pattern_->matcher(input, status));
        if (U_FAILURE(status)) return false;
        bool matched = matcher->matches(status);
        return U_SUCCESS(status) && matched;
    }

private:
    std::unique_ptr<icu::RegexPattern> pattern_;
    size_t longestMatchBytes_;
};

}  // namespace

const NSStringVerify& NSStringVerify::sharedInstance() {
    static const NSStringVerify instance;
    return instance;
}

bool NSStringVerify::isValidateEmail(std::string_view text) const {
    static const Expression expression(kEmailPattern, kLongestEmailBytes);
    return expression.matchesWhole(text);
}

bool NSStringVerify::isMobileNumber(std::string_view text) const {
    static const Expression expression(kMobileNumberPattern, kLongestMobileBytes);
    return expression.matchesWhole(text);
}

bool NSStringVerify::isValidateMobile(std::string_view text) const {
    static const Expression expression(kValidateMobilePattern, kLongestMobileBytes);
    return expression.matchesWhole(text);
}
