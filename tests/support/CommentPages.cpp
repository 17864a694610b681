/*
 * Supplies made-up comment data to tests of comment lists and posting. commentRows() builds rows
 * that a test can group into pages, answerCommentPages() serves those pages from the fake server,
 * and failedPosts() pairs failing replies with the message expected for each.
 */
#include "support/CommentPages.h"

#include <string>

Value commentRows(int first, int last, int authors) {
    Value::Array rows;
    for (int id = first; id <= last; ++id) {
        // `authors` must not be zero. With 3, ids 1 to 4 get authors 101, 102, 100 and 101.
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
        // Pages count from 1, and a request without a pageindex gets the first. Given two pages,
        // "3" yields an empty array, while the total stays the same.
        Value rows = page - 1 < pages.size() ? pages[page - 1] : Value(Value::Array{});
        return ScriptedReply::json(
            Value::Dictionary{{"State", 1}, {"Error", ""}, {"Data", rows}, {"DataCount", total}});
    });
}

const std::vector<FailedPost>& failedPosts() {
    static const std::vector<FailedPost> posts = {
        {"refused", ScriptedReply::json(Value::Dictionary{{"State", 0}, {"Error", "评论含有敏感词"}}),
         "评论含有敏感词"},
        {"refused without words", ScriptedReply::json(Value::Dictionary{{"State", 0}}), "服务器异常"},
        {"no answer", ScriptedReply::raw(500, "text/html", "<h1>down</h1>"), "网络连接失败"},
    };
    return posts;
}
