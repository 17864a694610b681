#include "Platform/UIKit/HtmlPageText.h"

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <climits>
#include <mutex>

namespace {

constexpr size_t kMaximumTitleSize = 1024;
// Deeper markup than any page nests is not walked, so a hostile page cannot exhaust the stack.
constexpr int kMaximumDepth = 256;

constexpr std::array<std::string_view, 6> kUnseen = {"head", "script", "style", "noscript", "template", "title"};
constexpr std::array<std::string_view, 38> kBlocks = {
    "address", "article", "aside", "blockquote", "body", "br",      "caption", "dd",     "div",     "dl",
    "dt",      "fieldset", "figcaption", "figure", "footer", "form", "h1",     "h2",     "h3",      "h4",
    "h5",      "h6",      "header",  "hr",       "li",     "main",  "nav",    "ol",     "option",  "p",
    "pre",     "section", "table",   "tbody",    "thead",  "tr",    "ul",     "select"};

constexpr std::array<std::string_view, 2> kCells = {"td", "th"};

bool isOneOf(const xmlNode* node, auto names) {
    std::string_view name = reinterpret_cast<const char*>(node->name);
    return std::any_of(names.begin(), names.end(), [&](std::string_view n) {
        return std::equal(n.begin(), n.end(), name.begin(), name.end(),
                          [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
    });
}

void ignoreParserMessage(void*, const char*, ...) {}

// The bytes of the UTF-8 character `lead` starts; 0 for a continuation byte.
size_t characterLength(unsigned char lead) {
    if ((lead & 0xC0) == 0x80) return 0;
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

// Collects text into lines, blanks collapsed, until `limit` bytes; never cuts a character.
class LineCollector {
public:
    explicit LineCollector(size_t limit) : limit_(limit) {}

    void append(std::string_view text) {
        for (char c : text) {
            if (std::isspace(static_cast<unsigned char>(c))) {
                pendingBlank_ = !line_.empty();
                continue;
            }
            size_t length = characterLength(static_cast<unsigned char>(c));
            if (length > 0 && size_ + (pendingBlank_ ? 1 : 0) + length > limit_) full_ = true;
            if (full_) return;
            if (pendingBlank_) {
                line_ += ' ';
                ++size_;
                pendingBlank_ = false;
            }
            line_ += c;
            ++size_;
        }
    }

    // The next text is a word of its own, as a table's cells are.
    void separate() { pendingBlank_ = !line_.empty(); }

    void breakLine() {
        pendingBlank_ = false;
        if (!line_.empty()) lines_.push_back(std::move(line_));
        line_.clear();
    }

    bool full() const { return full_; }

    std::vector<std::string> finish() {
        breakLine();
        return std::move(lines_);
    }

private:
    size_t limit_;
    size_t size_ = 0;
    bool full_ = false;
    bool pendingBlank_ = false;
    std::string line_;
    std::vector<std::string> lines_;
};

void collectText(const xmlNode* node, LineCollector& text, int depth = 0) {
    if (depth > kMaximumDepth) return;
    for (; node && !text.full(); node = node->next) {
        if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) {
            if (node->content) text.append(reinterpret_cast<const char*>(node->content));
        } else if (node->type == XML_ELEMENT_NODE && !isOneOf(node, kUnseen)) {
            bool block = isOneOf(node, kBlocks);
            bool cell = isOneOf(node, kCells);
            if (block) text.breakLine();
            if (cell) text.separate();
            collectText(node->children, text, depth + 1);
            if (block) text.breakLine();
            if (cell) text.separate();
        }
    }
}

const xmlNode* findElement(const xmlNode* node, std::string_view name, int depth = 0) {
    if (depth > kMaximumDepth) return nullptr;
    for (; node; node = node->next) {
        if (node->type != XML_ELEMENT_NODE) continue;
        if (isOneOf(node, std::array<std::string_view, 1>{name})) return node;
        if (const xmlNode* found = findElement(node->children, name, depth + 1)) return found;
    }
    return nullptr;
}

std::string titleOf(const xmlNode* root) {
    const xmlNode* title = findElement(root, "title");
    if (!title) return {};
    LineCollector text(kMaximumTitleSize);
    collectText(title->children, text);
    std::string joined;
    for (const auto& line : text.finish()) joined += (joined.empty() ? "" : " ") + line;
    return joined;
}

}  // namespace

HtmlPageText readHtmlPage(std::string_view html, const std::string& encoding) {
    HtmlPageText page;
    if (html.empty() || html.size() > static_cast<size_t>(INT_MAX)) return page;
    static std::once_flag once;
    std::call_once(once, [] { xmlInitParser(); });
    // The parser's complaints about broken markup are no one's business: the page shows what it can.
    xmlSetGenericErrorFunc(nullptr, ignoreParserMessage);
    const int options = HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET;
    const char* charset = encoding.empty() ? "UTF-8" : encoding.c_str();
    htmlDocPtr document = htmlReadMemory(html.data(), static_cast<int>(html.size()), nullptr, charset, options);
    // A charset nobody knows reads as UTF-8, the web's default.
    if (!document && !encoding.empty())
        document = htmlReadMemory(html.data(), static_cast<int>(html.size()), nullptr, "UTF-8", options);
    if (!document) return page;
    const xmlNode* root = xmlDocGetRootElement(document);
    page.title = titleOf(root);
    LineCollector text(HtmlPageText::maximumPageTextSize);
    collectText(root, text);
    page.lines = text.finish();
    xmlFreeDoc(document);
    return page;
}

std::string charsetOf(std::string_view contentType) {
    std::string lower(contentType);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    size_t at = lower.find("charset=");
    if (at == std::string::npos) return {};
    std::string_view value = contentType.substr(at + 8);
    value = value.substr(0, value.find(';'));
    while (!value.empty() && (value.front() == '"' || value.front() == ' ')) value.remove_prefix(1);
    while (!value.empty() && (value.back() == '"' || value.back() == ' ')) value.remove_suffix(1);
    return std::string(value);
}
