#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Platform/Foundation/Value.h"
#include "demo-school/FakeSchoolServer.h"

// Comments as the course service lists them, and a script that answers its comment pages.

// Comments `first` to `last` (their ids), each by one of `authors` in turn: author 100 + id %
// authors, named "作者<author>", saying "评论<id>", answering nobody.
Value commentRows(int first, int last, int authors = 3);
// Page n of the list is pages[n - 1] (empty past the end), with `total` as the service's count.
void answerCommentPages(FakeSchoolServer& server, std::vector<Value> pages, int64_t total);

// A post the course service did not take, and what the person is then told.
struct FailedPost {
    std::string name;
    ScriptedReply reply;
    std::string message;
};
// Refused with the service's words, refused without words, and no answer at all.
const std::vector<FailedPost>& failedPosts();
