#include <gtest/gtest.h>

#include <string>

#include "Platform/Terminal/PrintedLine.h"

namespace {

std::string copies(const std::string& text, size_t times) {
    std::string all;
    for (size_t i = 0; i < times; ++i) all += text;
    return all;
}

}  // namespace

TEST(PrintedLineTest, ALongTextIsCutAfterWholeCharactersAndEscapes) {
    const size_t kept = kLongestQuotedText;
    struct Case {
        const char* title;
        std::string line;
        std::string printed;
    } cases[] = {
        {"short lines as they are", "label \"好\" button \"\\\"x\\\"\" selected",
         "label \"好\" button \"\\\"x\\\"\" selected"},
        {"a flag is not cut in two", "label \"" + copies("🇨🇳", kept + 1) + "\"",
         "label \"" + copies("🇨🇳", kept) + "…\""},
        {"an escape counts as one character and stays whole",
         "label \"" + std::string(kept - 1, 'a') + "\\u001b\\\"b\"",
         "label \"" + std::string(kept - 1, 'a') + "\\u001b…\""},
        {"a text that ends the line unquoted", "label \"" + std::string(kept + 5, 'a'),
         "label \"" + std::string(kept, 'a') + "…"},
        {"many short texts make a long line", "index" + copies(" \"A\"", kLongestLine),
         "index" + copies(" \"A\"", kLongestLine / 4).substr(0, kLongestLine - 5) + "…"},
    };
    for (const auto& c : cases) EXPECT_EQ(printedLine(c.line), c.printed) << c.title;
}
