/*
 * Serves the two enrolment pages, adding a cart of classes and listing the orders, from one
 * EnrolmentDesk that both handlers share. A cart passes the key check and the student check, is
 * reduced to the offered classes and is kept under the student code; the reply's cookie carries
 * that code to the order page. Orders live in memory and last as long as the desk does.
 */
#include "demo-school/DemoSchoolEnrolment.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Foundation/Bundle.h"
#include "demo-school/DemoSchoolClassNames.h"
#include "demo-school/DemoSchoolOffers.h"
#include "demo-school/DemoSchoolReplies.h"
#include "demo-school/ReferenceCrypto.h"

namespace {

constexpr const char* kStudentCookie = "KAVOStudent";

std::string escapedHtml(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '&': out += "&amp;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

// `title` and `body` go in as they are, so text from elsewhere has to pass through escapedHtml()
// first, as classLine() does.
ScriptedReply page(int status, const std::string& title, const std::string& body) {
    return ScriptedReply::raw(status, "text/html; charset=utf-8",
                              "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + title +
                                  "</title><style>li{color:#333}</style></head><body>" + body + "</body></html>");
}

// Empty parts are dropped: "a,,b" gives a and b.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t from = 0;
    while (from <= text.size()) {
        size_t to = std::min(text.find(separator, from), text.size());
        if (to > from) parts.push_back(text.substr(from, to - from));
        from = to + 1;
    }
    return parts;
}

std::string lowercase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The key the app makes from the first code, the student code and the key both sides share.
std::string expectedCartKey(const std::string& firstCode, const std::string& studentCode) {
    // Three characters from the front of the class code and three from the end of the student
    // code: M1203 and 10042 give M12042, and the shared key follows. A shorter code is used whole.
    std::string tail = studentCode.size() > 3 ? studentCode.substr(studentCode.size() - 3) : studentCode;
    return lowercase(reference::md5UpperHex(firstCode.substr(0, 3) + tail +
                                            Bundle::main().stringForInfoDictionaryKey("KAVOEnrolment.cartKey")));
}

std::string cookieValue(const RecordedRequest& request, const std::string& name) {
    for (std::string pair : split(request.header("Cookie").value_or(""), ';')) {
        // Cookie pairs are separated by "; ", so the blank has to go before the name is compared.
        // Matching the "=" as well keeps a longer name with the same beginning from passing.
        pair.erase(0, pair.find_first_not_of(' '));
        if (pair.starts_with(name + "=")) return pair.substr(name.size() + 1);
    }
    return {};
}

// A class as the pages name and price it, as the school offers it.
std::string classLine(const std::string& code) {
    auto offer = DemoSchool::offeredClass(code);
    std::string price = offer ? " ¥" + std::to_string(offer->fee) : "";
    return escapedHtml(code + " " + DemoSchool::className(code) + price);
}

class EnrolmentDesk {
public:
    ScriptedReply addClasses(const RecordedRequest& request) {
        std::string studentCode = request.field("studentCode").value_or("");
        std::string codes = request.field("classCodes").value_or("");
        std::string_view first = std::string_view(codes).substr(0, codes.find(','));
        if (first.empty()) return page(200, "确认报名", "<p>购物车是空的</p>");
        // Uses the first code as sent, before classes that aren't offered are dropped; taking it
        // from the reduced list could give a different key.
        if (request.field("cartKey").value_or("") != expectedCartKey(std::string(first), studentCode))
            return page(403, "确认报名", "<p>报名请求校验失败</p>");
        if (studentCode != DemoSchoolReplies::kStudentCode) return page(403, "确认报名", "<p>学员号不存在</p>");
        // Each class the school offers once, in the cart's order; a code of none is left out. Only
        // those are kept and looked for in the orders, so a cart of any length takes a moment.
        std::vector<std::string> offered;
        for (std::string_view rest = codes; !rest.empty();) {
            std::string code(rest.substr(0, rest.find(',')));
            // Advances before either outcome, so a skipped code can't hold up the loop. The min
            // covers the last code, which has no comma after it.
            rest.remove_prefix(std::min(rest.size(), code.size() + 1));
            if (std::find(offered.begin(), offered.end(), code) != offered.end() || !DemoSchool::offeredClass(code))
                continue;
            offered.push_back(code);
        }
        std::string list;
        // Lists every offered class of the cart, including those ordered before, which the loop
        // below doesn't store twice. A cart with none offered still gets this page, with an empty
        // list.
        for (const auto& code : offered) list += "<li>" + classLine(code) + "</li>";
        {
            std::lock_guard lock(mutex_);
            auto& orders = orders_[studentCode];
            for (const auto& code : offered) {
                if (std::find(orders.begin(), orders.end(), code) == orders.end()) orders.push_back(code);
            }
        }
        ScriptedReply reply = page(200, "确认报名",
                                   "<h3>已加入报名</h3><ul>" + list + "</ul><p>请在我的订单中确认付款</p>");
        // Path=/ lets the cookie reach the order page too, and with no expiry it is a session
        // cookie.
        reply.headers.emplace_back("Set-Cookie", std::string(kStudentCookie) + "=" + studentCode + "; Path=/");
        return reply;
    }

    ScriptedReply orderList(const RecordedRequest& request) {
        // The order page carries nothing of the student but the cookie the cart page set, which
        // the app keeps only while it runs: without it, the one student who can enrol is asking.
        std::string studentCode = cookieValue(request, kStudentCookie);
        if (studentCode.empty()) studentCode = DemoSchoolReplies::kStudentCode;
        std::string list;
        {
            std::lock_guard lock(mutex_);
            auto found = orders_.find(studentCode);
            if (found != orders_.end()) {
                for (const auto& code : found->second) list += "<li>" + classLine(code) + " 待付款</li>";
            }
        }
        // An empty list covers both a student with no entry and one whose carts held no offered
        // class.
        return page(200, "我的订单", list.empty() ? "<p>暂无订单</p>" : "<ul>" + list + "</ul>");
    }

private:
    std::mutex mutex_;
    // Class codes by student code, in the order first added and without repeats. Both handlers
    // reach it, so it is touched only under mutex_.
    std::map<std::string, std::vector<std::string>> orders_;
};

}  // namespace

namespace DemoSchool {

void seedEnrolment(FakeSchoolServer& server) {
    auto desk = std::make_shared<EnrolmentDesk>();
    server.reply("/NrvB/Cart/AddClass", "", [desk](const RecordedRequest& r) { return desk->addClasses(r); });
    server.reply("/NrvB/Order/OrderList", "", [desk](const RecordedRequest& r) { return desk->orderList(r); });
}

}  // namespace DemoSchool
