/*
 * Merges the rows of three study lists into one list of class materials that share the same keys.
 * classMaterials describes each list by its type and by the names of its id, name and source
 * fields, and materialOf reads a row through that description. The merged rows are then sorted by
 * creation time; the input rows are left as they were.
 */
#include "demo-school/DemoSchoolMaterials.h"

#include <algorithm>
#include <string>

#include "demo-school/DemoSchoolReplies.h"

namespace {

// How a study list names an item's parts, and what kind of material it is.
struct StudyList {
    // A reference, not a copy, so the description must not outlive the rows it was made from.
    const std::vector<Value>& rows;
    int64_t fileType;
    const char* idKey;
    const char* nameKey;
    // The publication record, by which the class's logs name the item.
    const char* sourceKey;
};

constexpr int64_t kDocument = 1;
constexpr int64_t kVideo = 2;
constexpr int64_t kTest = 3;

// A document's file is where its list's address puts it: "/Resources/files/" + id + extension.
Value materialOf(const Value& row, const StudyList& list) {
    bool document = list.fileType == kDocument;
    bool video = list.fileType == kVideo;
    bool test = list.fileType == kTest;
    // Kept as text for a document's SystemName and turned back into a number for FileId.
    std::string id = row[list.idKey].string();
    // Every kind gets the full set of keys, with empty text or a null where one does not apply: a
    // video has "mp4" as its extension, an empty path and null dates.
    return Value::Dictionary{{"Id", row["Id"]},
                             {"SchoolId", DemoSchoolReplies::kSchoolId},
                             {"ClassCode", row["ClassCode"]},
                             {"className", row["ClassName"]},
                             {"FileType", list.fileType},
                             {"FileId", Value(id).integer()},
                             {"SourceId", row[list.sourceKey].integer()},
                             {"FileName", row[list.nameKey]},
                             {"ExtenName", document ? row["ResourceExtension"] : Value(video ? "mp4" : "")},
                             {"FilePath", document ? "/" : ""},
                             {"SystemName", document ? id : ""},
                             {"IsView", row[video ? "IsView" : "IsRead"].integer()},
                             {"ViewCount", row["ViewCount"]},
                             {"LimitViewCount", video ? row["LimitViewCount"] : Value("")},
                             {"MyViewCount", row["MyViewCount"].integer()},
                             {"DownLoadCount", document ? row["DownLoadCount"] : Value("")},
                             {"StoredCount", row["StoredCount"]},
                             {"CommentedCount", row["CommentedCount"]},
                             {"PraisedCount", row["PraisedCount"]},
                             {"HasStored", row["HasStored"]},
                             {"HasPraised", row["HasPraised"]},
                             {"CreateTime", row["CreateTime"]},
                             {"BeginDate", test ? row["BeginDate"] : Value()},
                             {"EndDate", test ? row["EndDate"] : Value()}};
}

}  // namespace

namespace DemoSchool {

std::vector<Value> classMaterials(const std::vector<Value>& resources, const std::vector<Value>& videos,
                                  const std::vector<Value>& tests) {
    // This order also settles ties: of items created at the same time, documents come first, then
    // videos, then tests, as the sort below is stable.
    const StudyList lists[] = {{resources, kDocument, "ResourceId", "ResourceName", "SourceId"},
                               {videos, kVideo, "VideoId", "VideoName", "ClassVideoId"},
                               {tests, kTest, "ExamId", "ExamName", "SourceId"}};
    std::vector<Value> materials;
    for (const StudyList& list : lists) {
        for (const Value& row : list.rows) materials.push_back(materialOf(row, list));
    }
    // Compares the times as text, which gives newest first only while they are written year first
    // with leading zeros; as text, "9" would rank above "10".
    std::stable_sort(materials.begin(), materials.end(), [](const Value& a, const Value& b) {
        return a["CreateTime"].string() > b["CreateTime"].string();
    });
    return materials;
}

}  // namespace DemoSchool
