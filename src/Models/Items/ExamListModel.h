#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Platform/Foundation/JsonModel.h"

// A class or channel test of the test list, built from a reply row or read back from its cached
// ExamListRecord row. Every build gives it the signed-in user as owner (`myId`), whatever the
// dictionary held. Ids, the school, the badge colour and the done flag ("1" done) are text, so a
// test sent with a numeric id and one sent with a text id compare equal; a null stays absent.
class ExamListModel : public JsonModel {
public:
    static const JsonModelMapping& mapping();

    std::optional<std::string> myId;
    std::optional<std::string> attribute;
    std::optional<std::string> beginDate;
    std::optional<std::string> classcode;
    std::optional<std::string> classname;
    std::optional<int64_t> commentedCount;
    std::optional<std::string> createTime;
    std::optional<std::string> endDate;
    std::optional<std::string> examId;
    std::optional<std::string> examName;
    std::optional<int64_t> hasPraised;
    std::optional<int64_t> hasStored;
    std::optional<std::string> examListId;
    std::optional<std::string> isRead;
    std::optional<int64_t> praisedCount;
    std::optional<std::string> schoolId;
    std::optional<int64_t> storedCount;
    std::optional<std::string> subject;
    std::optional<std::string> keyColor;
    std::optional<std::string> keyWord;
    std::optional<std::string> sourceId;
    // The cache generation; never in replies.
    std::optional<std::string> requestTimeStamp;

    std::string className() const override { return "ExamListModel"; }

protected:
    void didBuild() override;
};
