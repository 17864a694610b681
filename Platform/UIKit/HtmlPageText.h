#pragma once

#include <atomic>
#include <string>
#include <string_view>
#include <vector>

// What a person reads on a web page: its title and its visible text, one line per block (a
// paragraph, a list item, a table row, a line break), blanks collapsed. Scripts, styles and the
// head are not text a person sees. The text stops at `maximumPageTextSize` bytes, far more than a
// screen shows, so a huge page never swells a description; reading stops there too. Only the
// first `maximumParsedPageSize` bytes of a page are looked at, and of their markup, once the
// attributes past a bound are left out of each tag, the first `maximumMarkupSize` bytes are read.
// Reading stops, as browsers stop building, at an element nested `maximumDepth` deep: the parser
// looks through every open element for each end tag that closes none, so its time grows with the
// markup read times the depth, which both bounds keep within a moment.
struct HtmlPageText {
    static constexpr size_t maximumTitleSize = 1024;
    static constexpr size_t maximumPageTextSize = 16 * 1024;
    static constexpr size_t maximumParsedPageSize = 4 * 1024 * 1024;
    static constexpr size_t maximumMarkupSize = 1024 * 1024;
    static constexpr int maximumDepth = 512;

    std::string title;
    std::vector<std::string> lines;
};

// Reads any bytes as HTML, however broken, in `encoding` (a charset name; UTF-8 when empty or
// unknown), within a moment whatever the page; safe on any thread. Once `abandoned`
// (when given) turns true, reading stops at once with what it has read.
HtmlPageText readHtmlPage(std::string_view html, const std::string& encoding = {},
                          const std::atomic<bool>* abandoned = nullptr);

// The charset of a Content-Type value ("text/html; charset=GBK" gives "GBK"); empty when none.
std::string charsetOf(std::string_view contentType);
