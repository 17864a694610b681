/*
 * Feeds pages to readHtmlPage and checks the title and lines of text it returns, for ordinary
 * pages, broken ones and ones built to be costly. The limits come from HtmlPageText's own
 * constants for the text kept, the nesting and the markup read. The last test hands the reader a
 * flag that the test's own charset decoder raises, which stops the reading midway.
 */
#include <gtest/gtest.h>

#include <libxml/encoding.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "Platform/UIKit/HtmlPageText.h"

TEST(HtmlPageTextTest, ReadsTheTitleAndOneLinePerBlockOfWhatAPersonSees) {
    // Blanks and newlines inside a title become one space, and those at its ends go. Cells of a
    // table row share a line with a space between them, while inline elements join without one. A
    // title that is never closed takes in the rest of the page, so no lines remain.
    const struct Case {
        const char* name;
        std::string html;
        std::string encoding;
        std::string title;
        std::vector<std::string> lines;
    } cases[] = {
        {"blocks, breaks and inline runs",
         "<html><head><title> 我的\n订单 </title></head><body><div>第一<span>行</span></div>"
         "<p>第二<br>第三</p><table><tr><td>C1701</td><td>待付款</td></tr></table></body></html>",
         "",
         "我的 订单",
         {"第一行", "第二", "第三", "C1701 待付款"}},
        {"scripts, styles and templates are not seen",
         "<body><script>alert('x')</script><style>p{}</style><noscript>无脚本</noscript><p>可见</p></body>", "",
         "", {"可见"}},
        {"entities", "<p>a &lt;b&gt; &amp; &quot;c&quot;</p>", "", "", {"a <b> & \"c\""}},
        {"broken markup still reads", "<title>破<p>未闭合<div>块", "", "破 未闭合 块", {}},
        {"a charset the reply names", std::string("<p>\xD6\xD0\xCE\xC4</p>"), "GBK", "", {"中文"}},
        {"a charset nobody knows reads as UTF-8", "<p>中文</p>", "no-such-charset", "", {"中文"}},
        {"nothing", "", "", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HtmlPageText page = readHtmlPage(c.html, c.encoding);
        EXPECT_EQ(page.title, c.title);
        EXPECT_EQ(page.lines, c.lines);
    }
}

TEST(HtmlPageTextTest, AHugeOrDeepPageKeepsOnlyWhatAScreenCouldShow) {
    std::string huge = "<body>";
    for (int i = 0; i < 20000; ++i) huge += "<p>行行行</p>";
    HtmlPageText page = readHtmlPage(huge + "</body>");
    // Counted in bytes: a paragraph is three characters of 3 bytes, so 20,000 of them offer
    // 180,000.
    size_t kept = 0;
    for (const auto& line : page.lines) {
        kept += line.size();
        EXPECT_TRUE(line == "行行行" || line == "行行" || line == "行") << "no character is cut";
    }
    EXPECT_LE(kept, HtmlPageText::maximumPageTextSize);
    // Keeping too little fails as well: fewer than 16 bytes of the bound may go unused.
    EXPECT_GT(kept, HtmlPageText::maximumPageTextSize - 16);

    std::string deep;
    for (int i = 0; i < 100000; ++i) deep += "<div>";
    // Nothing is compared here; the test is that 100,000 open elements do not bring the reader
    // down.
    readHtmlPage(deep + "底");
}

TEST(HtmlPageTextTest, AHostilePageIsReadInAMomentWhateverItsSize) {
    std::string attributes = "<title>页</title><p";
    for (int i = 0; i < 100000; ++i) attributes += " a" + std::to_string(i) + "=\"1\"";
    attributes += ">正文</p>";
    std::string paragraphs;
    while (paragraphs.size() < 31 * 1024 * 1024) paragraphs += "<p>一段文字</p>";
    std::string breaks;
    while (breaks.size() < 29 * 1024 * 1024) breaks += "<br><p>";
    const struct Case {
        const char* name;
        // A reference, so the table does not copy strings of about 30 MB; the strings above must
        // outlive it.
        const std::string& html;
        std::string title;
        std::string firstLine;
    } cases[] = {
        {"100,000 attributes on one element", attributes, "页", "正文"},
        {"31 MB of paragraphs", paragraphs, "", "一段文字"},
        {"29 MB of breaks and empty paragraphs", breaks, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto start = std::chrono::steady_clock::now();
        HtmlPageText page = readHtmlPage(c.html);
        // Unbounded, these took 39, 6 and 10 seconds optimised and far longer instrumented; bounded,
        // a fraction of one optimised. The bound leaves room for a sanitised build on a busy machine.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
        EXPECT_EQ(page.title, c.title);
        EXPECT_EQ(page.lines.empty() ? "" : page.lines.front(), c.firstLine);
    }
}

// A run of end tags that close nothing makes the parser look through every open element for each.
std::string mismatchedTags(size_t open, size_t size) {
    // The text comes first and the costly tags after it. For 150,000 open elements in 1 MiB that
    // is 31 bytes for title and paragraph, 450,000 of opening tags, then 149,636 end tags, as many
    // as still fit in size.
    std::string html = "<title>页</title><p>正文</p>";
    for (size_t i = 0; i < open; ++i) html += "<b>";
    while (html.size() + 4 <= size) html += "</i>";
    return html;
}

TEST(HtmlPageTextTest, APageOfMismatchedTagsIsReadForItsText) {
    const size_t mebibyte = 1024 * 1024;
    const struct Case {
        const char* name;
        std::string html;
    } cases[] = {
        // Unbounded nesting took 19 seconds for this one.
        {"1 MiB: as many unmatched end tags as open elements", mismatchedTags(150000, mebibyte)},
        {"the most markup read, nested just short of the bound",
         mismatchedTags(HtmlPageText::maximumDepth - 8, HtmlPageText::maximumMarkupSize)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HtmlPageText page = readHtmlPage(c.html);
        EXPECT_EQ(page.title, "页");
        EXPECT_EQ(page.lines, std::vector<std::string>{"正文"});
    }
}

TEST(HtmlPageTextTest, OnlyTheAttributesPastTheBoundOfATagAreLeftOut) {
    std::string many = "<p";
    // Odd numbers get a quoted value with a greater-than sign in it, even ones no value. The last,
    // a299, is quoted, so a reader that ended the tag at such a sign would spill the rest of it
    // into the text.
    for (int i = 0; i < 300; ++i)
        many += i % 2 ? " a" + std::to_string(i) + "='x>y'" : " b" + std::to_string(i);
    const struct Case {
        const char* name;
        std::string html;
        std::vector<std::string> lines;
    } cases[] = {
        {"a quoted > inside a cut tag does not end it", many + ">正文</p><p>下一段</p>", {"正文", "下一段"}},
        {"values with blanks and spaced equals", "<p title=\"a b c\" x = 1 y>甲</p>乙", {"甲", "乙"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(readHtmlPage(c.html).lines, c.lines);
    }
}

TEST(HtmlPageTextTest, TheCharsetComesFromTheContentType) {
    EXPECT_EQ(charsetOf("text/html; charset=GBK"), "GBK");
    // The parameter's name matches in either case, quotes around its value go, and a parameter
    // after it is ignored; the value keeps its own case.
    EXPECT_EQ(charsetOf("text/html;Charset=\"utf-8\"; q=1"), "utf-8");
    EXPECT_EQ(charsetOf("text/html"), "");
}

namespace {

// Set by the charset "x-abandoning" once the reader has its first bytes: the page is left while
// it is being read.
std::atomic<bool> leftWhileRead{false};

// A libxml2 input decoder: on entry the lengths give the room in out and the bytes waiting in in,
// on return the bytes written and used. Copying the smaller of the two overruns neither buffer.
int decodeThenLeave(unsigned char* out, int* outLength, const unsigned char* in, int* inLength) {
    int length = std::min(*outLength, *inLength);
    std::memcpy(out, in, static_cast<size_t>(length));
    *outLength = *inLength = length;
    leftWhileRead = true;
    return length;
}

}  // namespace

TEST(HtmlPageTextTest, APageLeftWhileItIsReadStopsBeingRead) {
    // libxml2 keeps handlers in a process-wide list, so static registers this one only once even
    // if the test is repeated.
    static xmlCharEncodingHandlerPtr abandoning =
        xmlNewCharEncodingHandler("x-abandoning", &decodeThenLeave, nullptr);
    ASSERT_NE(abandoning, nullptr);
    std::string html = "<title>页</title>";
    for (int i = 0; i < 1000; ++i) html += "<p>第" + std::to_string(i) + "段</p>";

    leftWhileRead = false;
    HtmlPageText page = readHtmlPage(html, "x-abandoning", &leftWhileRead);
    // Shows that the decoder ran, without which a short result would prove nothing.
    ASSERT_TRUE(leftWhileRead);
    EXPECT_LT(page.lines.size(), 1000u);

    leftWhileRead = false;
    // The decoder raises the flag here too, but the reader was not given it to look at.
    EXPECT_EQ(readHtmlPage(html, "x-abandoning").lines.size(), 1000u) << "the charset alone stops nothing";
}
