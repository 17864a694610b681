#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Platform/Foundation/JsonModel.h"

// What every row of the three cached study lists (resources, videos, tests) carries, built from a
// reply row or read back from its cached row. Every build gives the row the signed-in user as
// owner (`myId`), whatever the dictionary held; `requestTimeStamp` is the cache generation, never
// in replies.
class CachedListItemModel : public JsonModel {
public:
    std::optional<std::string> myId;
    std::optional<std::string> requestTimeStamp;

    // Where the item comes from: "class" for one of the student's classes, else a channel.
    std::optional<std::string> attribute;
    std::optional<std::string> classcode, classname;
    // "yyyy-MM-dd HH:mm:ss", the lists' order; absent when a reply's is no time the clock can hold.
    std::optional<std::string> createTime;
    // The channel badge.
    std::optional<std::string> keyColor, keyWord;
    std::optional<std::string> subject;

    std::optional<int64_t> commentedCount, praisedCount, storedCount;
    std::optional<int64_t> hasPraised, hasStored;

protected:
    // The mapping of these fields and the list's `own`: JSON keys are the capitalised property
    // names but for those `otherKeys` gives, and `notInReplies` are never read from replies.
    static JsonModelMapping listItemMapping(std::vector<ModelPropertyDescription> own,
                                            std::map<std::string, std::string> otherKeys = {},
                                            std::set<std::string> notInReplies = {});

    void didBuild() override;
};
