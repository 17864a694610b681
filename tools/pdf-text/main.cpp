// The PDF reader the web view starts for each PDF it shows (see Platform/UIKit/PdfPageText.h): the
// PDF on standard input, its title and lines of text on standard output, each ending in a newline;
// exits 0 only when it has read the PDF. Poppler can be stopped neither within a page nor in what it
// keeps of one, so this process bounds its own memory and processor time before it reads a byte.

#include <poppler/cpp/poppler-document.h>
#include <poppler/cpp/poppler-global.h>
#include <poppler/cpp/poppler-page.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <new>
#include <optional>
#include <string>

#include "Platform/UIKit/HtmlPageText.h"
#include "Platform/UIKit/LineCollector.h"
#include "Platform/UIKit/PdfPageText.h"

namespace {

bool limit(int resource, rlim_t soft, rlim_t hard) {
    rlimit bound{soft, hard};
    return setrlimit(resource, &bound) == 0;
}

// Past its bounds the process is killed or aborts: no core file of a server's PDF is left behind.
bool limitSelf() {
    return prctl(PR_SET_DUMPABLE, 0) == 0 && limit(RLIMIT_CORE, 0, 0) &&
           limit(RLIMIT_AS, PdfPageText::maximumReaderMemory, PdfPageText::maximumReaderMemory) &&
           limit(RLIMIT_CPU, PdfPageText::maximumReaderSeconds, PdfPageText::maximumReaderSeconds + 1);
}

// The whole of standard input; nothing when it passes the bound a PDF is given.
std::optional<std::string> readInput() {
    std::string input;
    char chunk[64 * 1024];
    while (input.size() <= PdfPageText::maximumPdfSize) {
        ssize_t count = read(STDIN_FILENO, chunk, sizeof chunk);
        if (count == 0) return input;
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return std::nullopt;
        input.append(chunk, static_cast<size_t>(count));
    }
    return std::nullopt;
}

// Poppler's complaints about a broken document are no one's business: the page shows what it can.
void ignorePopplerMessage(const std::string&, void*) {}

// Each line of `text` a line of its own, the text of a page or the title.
void collectLines(const poppler::ustring& text, LineCollector& lines) {
    poppler::byte_array bytes = text.to_utf8();
    std::string_view rest(bytes.data(), bytes.size());
    while (!rest.empty() && !lines.full()) {
        size_t end = rest.find_first_of("\n\r\f");
        lines.append(rest.substr(0, end));
        lines.breakLine();
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
}

std::optional<HtmlPageText> readPdf(const std::string& pdf) {
    poppler::set_debug_error_function(ignorePopplerMessage, nullptr);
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
        std::unique_ptr<poppler::page> shown(document->create_page(index));
        if (shown) collectLines(shown->text(), text);
    }
    page.lines = text.finish();
    return page;
}

}  // namespace

int main() {
    if (!limitSelf()) return 1;
    try {
        auto pdf = readInput();
        auto page = pdf ? readPdf(*pdf) : std::nullopt;
        if (!page) return 1;
        // A collected line holds no blank but a space, so a newline ends each one unmistakably.
        std::string answer = page->title + '\n';
        for (const auto& line : page->lines) answer += line + '\n';
        return fwrite(answer.data(), 1, answer.size(), stdout) == answer.size() && fflush(stdout) == 0 ? 0 : 1;
    } catch (const std::bad_alloc&) {
        return 1;
    }
}
