#include "Platform/UIKit/PdfPageText.h"

#include <poppler/cpp/poppler-document.h>
#include <poppler/cpp/poppler-global.h>
#include <poppler/cpp/poppler-page.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>

#include "Platform/UIKit/LineCollector.h"

namespace {

// Poppler's complaints about a broken document are no one's business: the page shows what it can.
void ignorePopplerMessage(const std::string&, void*) {}

std::string_view utf8Of(const poppler::byte_array& bytes) {
    return {bytes.data(), bytes.size()};
}

// Each line of `text` a line of its own, the text of a page or the title.
void collectLines(const poppler::ustring& text, LineCollector& lines) {
    poppler::byte_array bytes = text.to_utf8();
    std::string_view rest = utf8Of(bytes);
    while (!rest.empty() && !lines.full()) {
        size_t end = rest.find_first_of("\n\r\f");
        lines.append(rest.substr(0, end));
        lines.breakLine();
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
}

}  // namespace

std::optional<HtmlPageText> readPdfPage(std::string_view pdf, const std::atomic<bool>* abandoned) {
    if (pdf.size() > PdfPageText::maximumPdfSize) return std::nullopt;
    static std::once_flag once;
    std::call_once(once, [] { poppler::set_debug_error_function(ignorePopplerMessage, nullptr); });
    std::unique_ptr<poppler::document> document(
        poppler::document::load_from_raw_data(pdf.data(), static_cast<int>(pdf.size())));
    if (!document || document->is_locked()) return std::nullopt;

    HtmlPageText page;
    LineCollector title(HtmlPageText::maximumTitleSize);
    collectLines(document->get_title(), title);
    for (const auto& line : title.finish()) page.title += (page.title.empty() ? "" : " ") + line;

    LineCollector text(HtmlPageText::maximumPageTextSize);
    int pages = std::min(document->pages(), PdfPageText::maximumPages);
    for (int index = 0; index < pages && !text.full(); ++index) {
        if (abandoned && *abandoned) break;
        std::unique_ptr<poppler::page> shown(document->create_page(index));
        if (shown) collectLines(shown->text(), text);
    }
    page.lines = text.finish();
    return page;
}
