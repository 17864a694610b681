/*
 * Hands the PDF bytes to a separate reader process and splits its answer into a title, the first
 * line, and the lines of text after it. An abandoned reading gives an empty page, a failed one
 * nullopt.
 */
#include "Platform/UIKit/PdfPageText.h"

#include "Platform/UIKit/ReaderProcess.h"

namespace {

// The most the reader can answer: the title and the lines of text, none empty, each ending in a
// newline.
constexpr size_t kMaximumPdfAnswer = HtmlPageText::maximumTitleSize + 1 + 2 * HtmlPageText::maximumPageTextSize;

std::optional<HtmlPageText> pageOf(std::string_view answer) {
    // "T\na\nb\n" gives the title "T" and the lines "a" and "b"; the final newline guarantees that
    // each find below succeeds.
    if (answer.empty() || answer.back() != '\n') return std::nullopt;
    HtmlPageText page;
    size_t end = answer.find('\n');
    page.title = answer.substr(0, end);
    for (size_t start = end + 1; start < answer.size(); start = end + 1) {
        end = answer.find('\n', start);
        page.lines.emplace_back(answer.substr(start, end - start));
    }
    return page;
}

}  // namespace

std::optional<HtmlPageText> readPdfPage(std::string_view pdf, const std::atomic<bool>* abandoned) {
    if (pdf.size() > PdfPageText::maximumPdfSize) return std::nullopt;
    auto left = [abandoned] { return abandoned && *abandoned; };
    if (left()) return HtmlPageText{};
    auto answer = runReaderProcess(KAVO_PDF_TEXT_PROGRAM, pdf, kMaximumPdfAnswer,
                                   std::chrono::steady_clock::now() + PdfPageText::readingDeadline, abandoned);
    if (answer) return pageOf(*answer);
    // No answer can mean failure or abandonment, so the flag is read again.
    if (left()) return HtmlPageText{};
    return std::nullopt;
}
