#include "support/CommentPages.h"

#include <string>

Value commentRows(int first, int last, int authors) {
    Value::Array rows;
    for (int id = first; id <= last; ++id) {
        int author = 100 + id % authors;
        rows.push_back(Value::Dictionary{{"Id", id},
                                         {"UserId", std::to_string(author)},
                                         {"UserName", "作者" + std::to_string(author)},
                                         {"Comment", "评论" + std::to_string(id)},
                                         {"CreateTime", "2016-03-01 08:00:00"},
                                         {"ReplyTo", Value()}});
    }
    return rows;
}

void answerCommentPages(FakeSchoolServer& server, std::vector<Value> pages, int64_t total) {
    server.reply("/Index", "GetCommentList", [pages, total](const RecordedRequest& request) {
        size_t page = std::stoul(request.field("pageindex").value_or("1"));
        Value rows = page - 1 < pages.size() ? pages[page - 1] : Value(Value::Array{});
        return ScriptedReply::json(
            Value::Dictionary{{"State", 1}, {"Error", ""}, {"Data", rows}, {"DataCount", total}});
    });
}
