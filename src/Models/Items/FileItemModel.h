#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Platform/Foundation/JsonModel.h"

// What every file that a class or a followed channel publishes carries, in the class's file
// list, the subscribed-file list and a channel's page alike, with the signed-in student's state on
// it. Lives in memory only; the rows and the pages they open share the object and may change its
// counters in place.
class FileItemModel : public JsonModel {
public:
    std::optional<int64_t> id;
    // The underlying file: source id of comments, favourites and praise, and the video id.
    std::optional<int64_t> fileId;
    // 1 a document or audio file, 2 a video, 3 a test.
    std::optional<int64_t> fileType;
    std::optional<std::string> fileName;
    std::optional<std::string> extenName;
    // A test's window; `endDate` absent for a test without a deadline.
    std::optional<std::string> beginDate, endDate;

    std::optional<int64_t> isView;
    std::optional<int64_t> viewCount, limitViewCount, myViewCount, downLoadCount;
    std::optional<int64_t> commentedCount, praisedCount, storedCount;
    std::optional<int64_t> hasPraised, hasStored;

protected:
    // The mapping of these fields and the file's `own`: JSON keys are the capitalised property
    // names but for those `otherKeys` gives, and `notInReplies` are never read from replies.
    static JsonModelMapping fileItemMapping(std::vector<ModelPropertyDescription> own,
                                            const std::map<std::string, std::string>& otherKeys = {},
                                            const std::set<std::string>& notInReplies = {});
};
