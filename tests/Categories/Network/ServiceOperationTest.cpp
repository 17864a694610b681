/*
 * Checks how a row of field descriptions turns positional arguments into form fields, names a
 * missing required argument and picks the values to sign. Arguments are matched to the non-fixed
 * fields in order, and firstMissing and form are independent: a form can be built even when a
 * required argument is absent.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Categories/Network/ServiceOperation.h"

namespace {

using std::nullopt;

// A fixed field between the others, so that a fixed field taking an argument shifts every later one.
const auto courseRow = ServiceOperation::course(indexPath, "M",
                                                {required("a", "a != nil"), fixed("f", "1"), optional("o"),
                                                 optional("d", "desc"), required("b", "b != nil")});

struct ArgumentsCase {
    const char* name;
    std::vector<OptionalText> arguments;
    // Null means that nothing required is missing.
    const char* missing;
    // A missing required field is left out; an optional one is left out too unless it has a
    // default, as d has with desc.
    Fields form;
};

}  // namespace

TEST(ServiceOperationTest, ArgumentsFillTheirFieldsInRowOrderAndTheFirstMissingIsNamed) {
    const ArgumentsCase cases[] = {
        {"all given",
         {"A", "O", "D", "B"},
         nullptr,
         {{"a", "A"}, {"f", "1"}, {"o", "O"}, {"d", "D"}, {"b", "B"}}},
        {"optional ones left out",
         {"A", nullopt, nullopt, "B"},
         nullptr,
         {{"a", "A"}, {"f", "1"}, {"d", "desc"}, {"b", "B"}}},
        {"empty texts are sent as given",
         {"", "", "", ""},
         nullptr,
         {{"a", ""}, {"f", "1"}, {"o", ""}, {"d", ""}, {"b", ""}}},
        {"the last one missing",
         {"A", "O", "D", nullopt},
         "b != nil",
         {{"a", "A"}, {"f", "1"}, {"o", "O"}, {"d", "D"}}},
        {"all missing: the first in the row is named",
         {nullopt, nullopt, nullopt, nullopt},
         "a != nil",
         {{"f", "1"}, {"d", "desc"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto& a = c.arguments;
        // The row has five fields but takes four arguments, because f is fixed. Each case must
        // therefore list exactly four.
        const char* missing = courseRow.firstMissing({a[0], a[1], a[2], a[3]});
        // Both pointers become strings, so the texts are compared and not the addresses, and null
        // is never passed to std::string.
        EXPECT_EQ(missing ? std::string(missing) : "", c.missing ? std::string(c.missing) : "");
        EXPECT_EQ(courseRow.form({a[0], a[1], a[2], a[3]}), c.form);
    }
}

TEST(ServiceOperationTest, TheAccountSignatureCoversTheFirstArgumentsOfTheRow) {
    // The trailing 2 limits the signature to user and pwd; smsCode is sent but not signed.
    const auto registration = ServiceOperation::account(
        "RegisterV2", {required("user", "u"), required("pwd", "p"), required("smsCode", "s")}, 2);
    EXPECT_EQ(registration.signedValues({"13800000000", "secret", "1234"}),
              (std::vector<std::string>{"13800000000", "secret"}));
    EXPECT_EQ(registration.form({"13800000000", "secret", "1234"}),
              (Fields{{"user", "13800000000"}, {"pwd", "secret"}, {"smsCode", "1234"}}));
}
