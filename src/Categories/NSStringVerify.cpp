#include "Categories/NSStringVerify.h"

#include <memory>

#include <unicode/regex.h>
#include <unicode/unistr.h>

namespace {

constexpr char16_t kEmailPattern[] = u"[A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{1,4}";
constexpr char16_t kMobileNumberPattern[] = u"^1(3|5|7|8)\\d{9}$";
constexpr char16_t kValidateMobilePattern[] = u"^((13[0-9])|(15[^4,\\D])|(18[0,0-9]))\\d{8}$";

// Compiled once; a compiled pattern hands out matchers to any thread.
class Expression {
public:
    explicit Expression(const char16_t* pattern) {
        UErrorCode status = U_ZERO_ERROR;
        UParseError parseError;
        pattern_.reset(icu::RegexPattern::compile(icu::UnicodeString(pattern), 0, parseError, status));
        if (U_FAILURE(status)) pattern_.reset();
    }

    bool matchesWhole(std::string_view text) const {
        if (!pattern_) return false;
        UErrorCode status = U_ZERO_ERROR;
        icu::UnicodeString input = icu::UnicodeString::fromUTF8(text);
        std::unique_ptr<icu::RegexMatcher> matcher(pattern_->matcher(input, status));
        if (U_FAILURE(status)) return false;
        bool matched = matcher->matches(status);
        return U_SUCCESS(status) && matched;
    }

private:
    std::unique_ptr<icu::RegexPattern> pattern_;
};

}  // namespace

const NSStringVerify& NSStringVerify::sharedInstance() {
    static const NSStringVerify instance;
    return instance;
}

bool NSStringVerify::isValidateEmail(std::string_view text) const {
    static const Expression expression(kEmailPattern);
    return expression.matchesWhole(text);
}

bool NSStringVerify::isMobileNumber(std::string_view text) const {
    static const Expression expression(kMobileNumberPattern);
    return expression.matchesWhole(text);
}

bool NSStringVerify::isValidateMobile(std::string_view text) const {
    static const Expression expression(kValidateMobilePattern);
    return expression.matchesWhole(text);
}
