#pragma once

#include <atomic>
#include <cstddef>
#include <optional>
#include <string_view>

#include "Platform/UIKit/HtmlPageText.h"

// What a person reads of a PDF in a web view, as a page's is read: the document's title and the
// text of its pages, a line for each line of print, blanks collapsed, within the bounds of a page's
// text. A PDF is what a server sends, so poppler is given none over `maximumPdfSize`, and reads
// at most `maximumPages` pages, one at a time, stopping once the text is full.
struct PdfPageText {
    static constexpr size_t maximumPdfSize = 8 * 1024 * 1024;
    static constexpr int maximumPages = 1000;
};

// Reads `pdf` in the shape a page is read; safe on any thread. Nothing when it is too large, is no
// PDF poppler can open, however broken, or is locked with a password. Once `abandoned` (when
// given) turns true, reading stops before the next page with what it has read.
std::optional<HtmlPageText> readPdfPage(std::string_view pdf, const std::atomic<bool>* abandoned = nullptr);
