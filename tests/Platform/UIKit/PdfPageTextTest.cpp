#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "Platform/UIKit/PdfPageText.h"
#include "demo-school/DemoSchoolDocuments.h"

namespace {

// A one-page PDF in Helvetica showing `content`, a content stream, with no cross-reference table:
// poppler finds the objects itself.
std::string helveticaPdf(const std::string& content) {
    return "%PDF-1.4\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
           "2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj\n"
           "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] "
           "/Resources << /Font << /F1 4 0 R >> >> /Contents 5 0 R >> endobj\n"
           "4 0 obj << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> endobj\n"
           "5 0 obj << /Length " +
           std::to_string(content.size()) + " >>\nstream\n" + content +
           "\nendstream\nendobj\ntrailer << /Root 1 0 R >>\n%%EOF\n";
}

size_t textSize(const HtmlPageText& page) {
    size_t size = 0;
    for (const auto& line : page.lines) size += line.size();
    return size;
}

}  // namespace

TEST(PdfPageTextTest, ABrokenPdfIsReadAsFarAsItGoesOrNotAtAllAndNeverCrashes) {
    const std::string notes = DemoSchool::pdfDocument("讲义", {"第一段", "第二段"});
    std::vector<std::string> broken = {"", "not a pdf", "%PDF-1.4\n", "%PDF-1.7\n1 0 obj << /Type /Catalog /Pages 9 0 R",
                                       notes.substr(0, notes.size() / 3), notes.substr(0, notes.size() / 2),
                                       notes.substr(0, notes.size() - 10)};
    // Bytes of a good one changed here and there, as a damaged download or a hostile server gives.
    uint32_t seed = 2016;
    for (int variant = 0; variant < 300; ++variant) {
        std::string damaged = notes;
        for (int k = 0; k < 1 + variant % 8; ++k) {
            seed = seed * 1664525u + 1013904223u;
            damaged[seed % damaged.size()] = static_cast<char>(seed >> 24);
        }
        broken.push_back(damaged);
    }
    for (size_t i = 0; i < broken.size(); ++i) {
        SCOPED_TRACE(i);
        auto page = readPdfPage(broken[i]);
        if (i < 3) EXPECT_FALSE(page) << "nothing a reader could open";
        if (!page) continue;
        EXPECT_LE(page->title.size(), HtmlPageText::maximumTitleSize);
        EXPECT_LE(textSize(*page), HtmlPageText::maximumPageTextSize);
    }
}

TEST(PdfPageTextTest, TheTextStopsAtAPagesBoundAndALeftPdfIsNotRead) {
    std::string content = "BT /F1 1 Tf 10 830 Td\n";
    for (int line = 0; line < 800; ++line) {
        content += "(line " + std::to_string(line) + " of a page printed far smaller than anyone reads) Tj 0 -1 Td\n";
    }
    content += "ET";
    const std::string pdf = helveticaPdf(content);

    auto page = readPdfPage(pdf);
    ASSERT_TRUE(page);
    ASSERT_FALSE(page->lines.empty());
    EXPECT_EQ(page->lines[0], "line 0 of a page printed far smaller than anyone reads");
    EXPECT_LE(textSize(*page), HtmlPageText::maximumPageTextSize);
    EXPECT_GT(textSize(*page), HtmlPageText::maximumPageTextSize - 100) << "filled up to the bound";

    std::atomic<bool> abandoned{true};
    auto left = readPdfPage(pdf, &abandoned);
    ASSERT_TRUE(left);
    EXPECT_TRUE(left->lines.empty());
}
