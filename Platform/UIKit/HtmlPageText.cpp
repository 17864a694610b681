#include "Platform/UIKit/HtmlPageText.h"

#include <libxml/HTMLparser.h>
#include <libxml/parserInternals.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "Platform/UIKit/LineCollector.h"

namespace {

constexpr std::array<std::string_view, 6> kUnseen = {"head", "script", "style", "noscript", "template", "title"};
constexpr std::array<std::string_view, 38> kBlocks = {
    "address", "article", "aside", "blockquote", "body", "br",      "caption", "dd",     "div",     "dl",
    "dt",      "fieldset", "figcaption", "figure", "footer", "form", "h1",     "h2",     "h3",      "h4",
    "h5",      "h6",      "header",  "hr",       "li",     "main",  "nav",    "ol",     "option",  "p",
    "pre",     "section", "table",   "tbody",    "thead",  "tr",    "ul",     "select"};

constexpr std::array<std::string_view, 2> kCells = {"td", "th"};

void ignoreParserMessage(void*, const char*, ...) {}

// What an element is to the text a person reads.
struct PageElementKind {
    bool title = false;
    bool unseen = false;
    bool block = false;
    bool cell = false;
};

PageElementKind pageElementKindNamed(std::string_view name) {
    auto among = [name](const auto& names) {
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    return {name == "title", among(kUnseen), among(kBlocks), among(kCells)};
}

// Follows the parser's events: the first title's text, and the text outside what is unseen,
// until the kept text is full, the nesting too deep or the reading abandoned; then it stops the
// parser, so the rest of the page costs nothing.
class PageReader {
public:
    PageReader(htmlParserCtxtPtr parser, const std::atomic<bool>* abandoned)
        : parser_(parser), abandoned_(abandoned) {}

    static void started(void* context, const xmlChar* name, const xmlChar**) {
        auto* reader = static_cast<PageReader*>(context);
        if (reader->parser_->nameNr > HtmlPageText::maximumDepth) {
            xmlStopParser(reader->parser_);
            return;
        }
        if (reader->stopIfAbandoned()) return;
        reader->start(reader->kindOf(name));
    }
    static void ended(void* context, const xmlChar* name) {
        auto* reader = static_cast<PageReader*>(context);
        if (reader->stopIfAbandoned()) return;
        reader->end(reader->kindOf(name));
    }
    static void characters(void* context, const xmlChar* text, int length) {
        auto* reader = static_cast<PageReader*>(context);
        if (reader->stopIfAbandoned()) return;
        reader->add({reinterpret_cast<const char*>(text), static_cast<size_t>(length)});
    }
    // Broken markup raises no event but this, and a page may be nothing but broken markup.
    static void complained(void* context, xmlErrorPtr) {
        static_cast<PageReader*>(context)->stopIfAbandoned();
    }

    HtmlPageText finish() {
        HtmlPageText page;
        for (const auto& line : title_.finish()) page.title += (page.title.empty() ? "" : " ") + line;
        page.lines = text_.finish();
        return page;
    }

private:
    bool stopIfAbandoned() {
        if (!abandoned_ || !abandoned_->load(std::memory_order_relaxed)) return false;
        xmlStopParser(parser_);
        return true;
    }

    // The parser names elements in lower case, each name once in its dictionary: a page of a
    // million elements has a few names, each looked up once.
    PageElementKind kindOf(const xmlChar* name) {
        auto known = kinds_.find(name);
        if (known != kinds_.end()) return known->second;
        PageElementKind kind = pageElementKindNamed(reinterpret_cast<const char*>(name));
        if (kinds_.size() < kMaximumKnownNames) kinds_.emplace(name, kind);
        return kind;
    }

    void start(const PageElementKind& kind) {
        if (kind.title && !titleDone_) ++titleDepth_;
        if (kind.unseen) ++unseenDepth_;
        mark(kind);
    }

    void end(const PageElementKind& kind) {
        mark(kind);
        if (kind.unseen && unseenDepth_ > 0) --unseenDepth_;
        if (kind.title && titleDepth_ > 0 && --titleDepth_ == 0) titleDone_ = true;
    }

    // Blocks break lines and cells stand apart, at their start and at their end alike.
    void mark(const PageElementKind& kind) {
        if (kind.block) {
            if (titleDepth_ > 0) title_.breakLine();
            if (unseenDepth_ == 0) text_.breakLine();
        }
        if (kind.cell) {
            if (titleDepth_ > 0) title_.separate();
            if (unseenDepth_ == 0) text_.separate();
        }
    }

    void add(std::string_view text) {
        if (titleDepth_ > 0) title_.append(text);
        if (unseenDepth_ == 0) text_.append(text);
        if (text_.full()) xmlStopParser(parser_);
    }

    static constexpr size_t kMaximumKnownNames = 128;

    htmlParserCtxtPtr parser_;
    const std::atomic<bool>* abandoned_;
    std::map<const xmlChar*, PageElementKind> kinds_;
    LineCollector title_{HtmlPageText::maximumTitleSize};
    LineCollector text_{HtmlPageText::maximumPageTextSize};
    int titleDepth_ = 0;
    bool titleDone_ = false;
    int unseenDepth_ = 0;
};

// The markup with at most kMaximumAttributes attributes in each tag: the parser compares each
// attribute of a tag with all before it, which a tag of a hundred thousand would make take
// minutes. The rest of such a tag is left out up to its end.
class AttributeBound {
public:
    static std::string apply(std::string_view html) {
        AttributeBound bound;
        std::string bounded;
        bounded.reserve(html.size());
        // Runs of kept bytes are copied whole.
        size_t run = 0;
        for (size_t i = 0; i < html.size(); ++i) {
            if (bound.keeps(html[i], i + 1 < html.size() ? html[i + 1] : '\0')) continue;
            bounded.append(html.substr(run, i - run));
            run = i + 1;
        }
        bounded.append(html.substr(run));
        return bounded;
    }

private:
    static constexpr int kMaximumAttributes = 256;

    // Whether `c`, followed by `next`, stays in the markup.
    bool keeps(char c, char next) {
        if (!inTag_) {
            inTag_ = c == '<' && std::isalpha(static_cast<unsigned char>(next));
            if (inTag_) {
                attributes_ = 0;
                quote_ = 0;
                dropping_ = false;
                afterBlank_ = false;
                afterEquals_ = false;
            }
            return true;
        }
        bool blank = std::isspace(static_cast<unsigned char>(c));
        if (quote_) {
            if (c == quote_) quote_ = 0;
        } else if (c == '>') {
            inTag_ = false;
            return true;
        } else if ((c == '"' || c == '\'') && afterEquals_) {
            quote_ = c;
        } else if (!blank && c != '=' && afterBlank_ && !afterEquals_ && ++attributes_ > kMaximumAttributes) {
            dropping_ = true;
        }
        if (!blank) afterEquals_ = c == '=';
        afterBlank_ = blank;
        return !dropping_;
    }

    bool inTag_ = false;
    bool dropping_ = false;
    bool afterBlank_ = false;
    bool afterEquals_ = false;
    char quote_ = 0;
    int attributes_ = 0;
};

}  // namespace

HtmlPageText readHtmlPage(std::string_view html, const std::string& encoding,
                          const std::atomic<bool>* abandoned) {
    if (html.empty() || (abandoned && *abandoned)) return {};
    static std::once_flag once;
    std::call_once(once, [] { xmlInitParser(); });
    // The parser's complaints about broken markup are no one's business: the page shows what it can.
    xmlSetGenericErrorFunc(nullptr, ignoreParserMessage);
    std::string markup = AttributeBound::apply(html.substr(0, HtmlPageText::maximumParsedPageSize));
    markup.resize(std::min(markup.size(), HtmlPageText::maximumMarkupSize));
    htmlParserCtxtPtr parser = htmlCreateMemoryParserCtxt(markup.data(), static_cast<int>(markup.size()));
    if (!parser) return {};
    PageReader reader(parser, abandoned);
    xmlSAXHandler events{};
    events.startElement = &PageReader::started;
    events.endElement = &PageReader::ended;
    events.characters = &PageReader::characters;
    events.ignorableWhitespace = &PageReader::characters;
    *parser->sax = events;
    parser->userData = &reader;
    htmlCtxtUseOptions(parser,
                       HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET);
    // A charset nobody knows reads as UTF-8, the web's default; so does a page that names none.
    std::string charset = encoding.empty() ? "UTF-8" : encoding;
    xmlCharEncodingHandlerPtr decoder = xmlFindCharEncodingHandler(charset.c_str());
    if (!decoder) {
        charset = "UTF-8";
        decoder = xmlFindCharEncodingHandler(charset.c_str());
    }
    if (decoder) {
        xmlSwitchToEncoding(parser, decoder);
        // Named, so that a charset the page declares in its markup does not replace it.
        if (parser->input->encoding) xmlFree(const_cast<xmlChar*>(parser->input->encoding));
        parser->input->encoding = xmlStrdup(reinterpret_cast<const xmlChar*>(charset.c_str()));
    }
    // Complaints go to the reader on this thread alone.
    xmlSetStructuredErrorFunc(&reader, &PageReader::complained);
    htmlParseDocument(parser);
    xmlSetStructuredErrorFunc(nullptr, nullptr);
    if (parser->myDoc) xmlFreeDoc(parser->myDoc);
    htmlFreeParserCtxt(parser);
    return reader.finish();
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
