#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <zlib.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <future>
#include <string>
#include <thread>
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

// `piece` `times` over, deflated as it goes, so that no more than the result is ever held.
std::string deflatedRepeats(const std::string& piece, size_t times) {
    z_stream stream{};
    EXPECT_EQ(deflateInit(&stream, Z_BEST_COMPRESSION), Z_OK);
    std::string deflated;
    char chunk[64 * 1024];
    for (size_t round = 0; round <= times; ++round) {
        bool last = round == times;
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(piece.data()));
        stream.avail_in = last ? 0 : static_cast<uInt>(piece.size());
        do {
            stream.next_out = reinterpret_cast<Bytef*>(chunk);
            stream.avail_out = sizeof chunk;
            deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
            deflated.append(chunk, sizeof chunk - stream.avail_out);
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    return deflated;
}

// A PDF of a few kilobytes whose one page shows a gigabyte of text: lines of `fontSize` point
// print down the page, 16 MiB of them flate-compressed twice over in one stream, which the page's
// contents name 64 times. Print under three points is so small that poppler keeps only the first
// of it: reading that takes time but no memory; any larger takes both.
std::string endlessPdf(int fontSize) {
    std::string lines;
    for (int y = 20; y < 820; y += fontSize + 1) {
        lines += "1 0 0 1 10 " + std::to_string(y) + " Tm (" + std::string(40, 'a') + ") Tj\n";
    }
    std::string twice = deflatedRepeats(deflatedRepeats(lines, 16 * 1024 * 1024 / lines.size()), 1);
    std::string start = "BT /F1 " + std::to_string(fontSize) + " Tf\n";
    std::string contents = "[6 0 R";
    for (int k = 0; k < 64; ++k) contents += " 5 0 R";
    return "%PDF-1.4\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
           "2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj\n"
           "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] "
           "/Resources << /Font << /F1 4 0 R >> >> /Contents " + contents + "] >> endobj\n"
           "4 0 obj << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> endobj\n"
           "5 0 obj << /Length " + std::to_string(twice.size()) + " /Filter [/FlateDecode /FlateDecode] >>\nstream\n" +
           twice + "\nendstream\nendobj\n"
           "6 0 obj << /Length " + std::to_string(start.size()) + " >>\nstream\n" + start +
           "\nendstream\nendobj\ntrailer << /Root 1 0 R >>\n%%EOF\n";
}

// Whether this process has a child, running or ended but not yet reaped.
bool hasChildren() {
    siginfo_t info{};
    return waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) == 0;
}

// Spins until `condition` holds, for ten seconds at most: a child process wakes no one.
bool eventually(const std::function<bool()>& condition) {
    auto start = std::chrono::steady_clock::now();
    while (!condition() && std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) std::this_thread::yield();
    return condition();
}

long peakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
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

TEST(PdfPageTextTest, APdfThatExpandsWithoutBoundIsUnreadableAndLeavesTheAppAsItWas) {
    const std::string pdf = endlessPdf(12);
    ASSERT_LT(pdf.size(), PdfPageText::maximumPdfSize);
    ASSERT_TRUE(eventually([] { return !hasChildren(); })) << "no reader of an earlier test is left";
    long peakBefore = peakKilobytes();

    EXPECT_FALSE(readPdfPage(pdf)) << "its reader ran out of memory";
    EXPECT_LT(peakKilobytes() - peakBefore, 64 * 1024) << "the memory was the reader's, not this process's";
    EXPECT_FALSE(hasChildren()) << "the reader is reaped";
}

TEST(PdfPageTextTest, APdfLeftWhileItIsReadStopsItsReaderAtOnce) {
    const std::string pdf = endlessPdf(1);
    ASSERT_TRUE(eventually([] { return !hasChildren(); })) << "no reader of an earlier test is left";
    std::atomic<bool> abandoned{false};
    auto reading = std::async(std::launch::async, [&] { return readPdfPage(pdf, &abandoned); });
    ASSERT_TRUE(eventually(hasChildren)) << "the reader has started";

    abandoned = true;
    // Well before the reader's own bound on processor time could have ended it.
    ASSERT_EQ(reading.wait_for(std::chrono::seconds(PdfPageText::maximumReaderSeconds / 2)), std::future_status::ready);
    auto page = reading.get();
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->lines.empty());
    EXPECT_FALSE(hasChildren()) << "the reader is killed and reaped";
}
