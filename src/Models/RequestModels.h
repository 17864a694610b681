#pragma once

#include <optional>
#include <string>

#include "Platform/Foundation/Object.h"

// Parameter holders a feature keeps for a request it repeats (a paged list, a comment thread, a
// favourite, praise or subscription toggle). They start with no values; the owner fills them
// and reads them back into the arguments of a KAVOEngine call, which checks what it requires.
// Main thread only. Field names are those the features and the engine use.

// Filter and paging state of the resource, video and (unbound student) test lists.
class ClassStuffListRequestModel : public Object {
public:
    std::optional<std::string> schoolid;
    std::optional<std::string> studentcode;
    std::optional<std::string> userId;
    std::optional<std::string> filename;
    std::optional<std::string> pageindex;
    std::optional<std::string> pagesize;
    std::optional<std::string> isRead;
    std::optional<std::string> orderbydatedes;
    // "订阅" asks for subscribed files only.
    std::optional<std::string> subject;

    std::string className() const override { return "ClassStuffListRequestModel"; }
};

// Filter and paging state of the test list of a student with a bound student code.
class ExamListRequestModel : public Object {
public:
    std::optional<std::string> schoolID;
    std::optional<std::string> studentCode;
    std::optional<std::string> userID;
    std::optional<std::string> pageIndex;
    std::optional<std::string> pageSize;
    std::optional<std::string> fileName;
    std::optional<std::string> subject;
    std::optional<std::string> isRead;
    std::optional<std::string> orderByDatedes;

    std::string className() const override { return "ExamListRequestModel"; }
};

// Paging and search state of one class's file list.
class MyClassDetailRequestModel : public Object {
public:
    std::optional<std::string> filename;
    std::optional<std::string> pageindex;

    std::string className() const override { return "MyClassDetailRequestModel"; }
};

// Paging state of one subscription account's file list.
class SubscribeDetailRequestModel : public Object {
public:
    std::optional<std::string> pageindex;

    std::string className() const override { return "SubscribeDetailRequestModel"; }
};

// Paging and search state of the favourites list.
class MyCollectRequestModel : public Object {
public:
    std::optional<std::string> filename;
    std::optional<std::string> pageindex;

    std::string className() const override { return "MyCollectRequestModel"; }
};

// A teacher's classes by status (0 in class, 1 finished, 2 not started).
class ClassListRequestModel : public Object {
public:
    std::optional<std::string> schoolId;
    std::optional<std::string> teacherCode;
    std::optional<std::string> keyword;
    std::optional<std::string> classStatus;
    std::optional<std::string> pageIndex;
    std::optional<std::string> pageSize;

    std::string className() const override { return "ClassListRequestModel"; }
};

// One comment thread; `parentId` "0" lists the top level.
class DiscussRequestModel : public Object {
public:
    std::optional<std::string> sourceId;
    std::optional<std::string> sourceType;
    std::optional<std::string> sourceAttr;
    std::optional<std::string> parentId;
    std::optional<std::string> pageIndex;
    std::optional<std::string> pageSize;

    std::string className() const override { return "DiscussRequestModel"; }
};

// One comment to post.
class CommentRequestModel : public Object {
public:
    std::optional<std::string> userId;
    std::optional<std::string> sourceType;
    std::optional<std::string> schoolId;
    std::optional<std::string> parentId;
    std::optional<std::string> sourceId;
    std::optional<std::string> userCode;
    std::optional<std::string> userName;
    std::optional<std::string> userType;
    std::optional<std::string> attribute;
    std::optional<std::string> comment;

    std::string className() const override { return "CommentRequestModel"; }
};

// One favourite toggle, the input of the favourite command.
class CollectRequestModel : public Object {
public:
    std::optional<std::string> code;
    // The item's attribute: "subscription" or "class".
    std::optional<std::string> from;
    std::optional<std::string> fileId;
    std::optional<std::string> fileType;
    // 1 adds the favourite, 0 removes it.
    std::optional<int> method;

    std::string className() const override { return "CollectRequestModel"; }
};

// One praise toggle, the input of the praise command. `schoolId`, `userid`, `usertype` and
// `client` come from the signed-in account when the command runs; the holder keeps them all the same.
class PraiseRequestModel : public Object {
public:
    std::optional<std::string> schoolId;
    std::optional<std::string> userid;
    std::optional<std::string> usertype;
    std::optional<std::string> sourceid;
    std::optional<std::string> sourcefiletype;
    std::optional<std::string> attribute;
    std::optional<std::string> client;
    // 1 praises, 0 withdraws the praise.
    std::optional<int> method;

    std::string className() const override { return "PraiseRequestModel"; }
};

// One subscription toggle of the subscription search.
class AttentionRequestModel : public Object {
public:
    // Non-zero while subscribed: the toggle then cancels the subscription.
    std::optional<int> attentionNum;
    std::optional<std::string> subscribeID;

    std::string className() const override { return "AttentionRequestModel"; }
};
