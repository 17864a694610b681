#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <optional>
#include <string_view>

#include "Platform/UIKit/HtmlPageText.h"

// What a person reads of a PDF in a web view, as a page's is read: the document's title and the
// text of its pages, a line for each line of print, blanks collapsed, within the bounds of a page's
// text. A PDF is what a server sends, and poppler can be stopped neither within a page nor in what
// it keeps of one, so the PDF is read in a process of its own, the reader (tools/pdf-text): it
// takes no PDF over `maximumPdfSize`, reads at most `maximumPages` pages, stopping once the text is
// full, within `maximumReaderMemory` of address space and `maximumReaderSeconds` of processor time.
// It is killed once it has taken `readingDeadline`, or its page is left.
struct PdfPageText {
    static constexpr size_t maximumPdfSize = 8 * 1024 * 1024;
    static constexpr int maximumPages = 1000;
    static constexpr size_t maximumReaderMemory = 256 * 1024 * 1024;
    static constexpr int maximumReaderSeconds = 10;
    static constexpr std::chrono::seconds readingDeadline{20};
};

// Reads `pdf` in the shape a page is read; safe on any thread. Nothing when it is too large, is no
// PDF poppler can open, however broken, is locked with a password, or takes the reader past its
// bounds. Once `abandoned` (when given) turns true, the reader is stopped at once and the page
// comes back empty.
std::optional<HtmlPageText> readPdfPage(std::string_view pdf, const std::atomic<bool>* abandoned = nullptr);
