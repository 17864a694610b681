/*
 * Compares the store file created from the app's model with a table of names and types written out
 * by hand. The test opens a store through the fixture, takes the file's path from CoreDataStack
 * and reads the columns with plain SQLite, so the expected side doesn't depend on the entity
 * descriptions. Both sides are maps from table to column to declared type, which makes the order
 * of tables and columns irrelevant. A change to an entity's attributes therefore shows up here
 * until kSchema is changed with it.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>
#include <string>

#include "Models/Records/StoreModel.h"
#include "support/StoreFixture.h"

namespace {

// The column types of the store's attribute kinds: text, number (whole or fractional), date.
const char* const kText = "TEXT";
// Covers flags and counts as well as ids. The same attribute name can differ between entities, so
// check each one: schoolId and isRead are numbers in DataListRecord but text in ExamListRecord.
const char* const kNumber = "INTEGER";
// Only the fee of MyClassRecord uses this, since a fee may have a fraction, such as 1800.5.
const char* const kFraction = "REAL";
// Used for the three dates of AccountRecord and the five times of HomePageRecord. Other attributes
// with time-like names, such as createTime, beginDate and requestTimeStamp, are text, so the store
// compares and sorts them as text.
const char* const kDate = "TIMESTAMP";

using Columns = std::map<std::string, std::string>;

// Every entity with every attribute, as users' stores hold them: a column renamed or retyped
// here would make their stores no longer fit and push them aside.
const std::map<std::string, Columns> kSchema = {
    {"AccountRecord",
     {{"accessToken", kText},
      {"accessTokenExpireTime", kDate},
      {"email", kText},
      {"hideEmail", kText},
      {"hideMobile", kText},
      {"lastLoginTime", kDate},
      {"loginToken", kText},
      {"mobile", kText},
      {"nickName", kText},
      {"sign", kText},
      {"userId", kText},
      {"code", kText},
      {"type", kNumber},
      {"schoolId", kNumber},
      {"bindDate", kDate},
      {"studentName", kText},
      {"realId", kText},
      {"portraitUrl", kText}}},
    {"HomePageRecord",
     {{"myId", kText},
      {"systemMessage", kText},
      {"systemTime", kDate},
      {"systemCount", kText},
      {"dataMessage", kText},
      {"dataTime", kDate},
      {"dataCount", kText},
      {"videoMessage", kText},
      {"videoTime", kDate},
      {"videoCount", kText},
      {"examMessage", kText},
      {"examTime", kDate},
      {"examCount", kText},
      {"privateMessage", kText},
      {"privateTime", kDate},
      {"privateCount", kText}}},
    {"CacheInfoRecord",
     {{"myId", kText},
      {"dataLastTimeStamp", kText},
      {"dataCurrentTimeStamp", kText},
      {"videoLastTimeStamp", kText},
      {"videoCurrentTimeStamp", kText},
      {"examLastTimeStamp", kText},
      {"examCurrentTimeStamp", kText}}},
    {"DataListRecord",
     {{"myId", kText},
      {"attribute", kText},
      {"classcode", kText},
      {"classname", kText},
      {"createTime", kText},
      {"keyColor", kText},
      {"keyWord", kText},
      {"resourceExtension", kText},
      {"resourceName", kText},
      {"resourcePreviewUrl", kText},
      {"resourceTypeName", kText},
      {"resourceUrl", kText},
      {"subject", kText},
      {"commentedCount", kNumber},
      {"downLoadCount", kNumber},
      {"hasPraised", kNumber},
      {"hasStored", kNumber},
      {"id", kNumber},
      {"isRead", kNumber},
      {"praisedCount", kNumber},
      {"resourceId", kNumber},
      {"resourceType", kNumber},
      {"schoolId", kNumber},
      {"sourceId", kNumber},
      {"storedCount", kNumber},
      {"viewCount", kNumber},
      {"requestTimeStamp", kText}}},
    {"MovieListRecord", {{"myId", kText},          {"attribute", kText},       {"classcode", kText},
                         {"classname", kText},     {"createTime", kText},      {"keyColor", kText},
                         {"keyWord", kText},       {"courseCode", kText},      {"courseName", kText},
                         {"videoUrl", kText},      {"videoName", kText},       {"subject", kText},
                         {"videoId", kText},       {"classVideoId", kText},    {"commentedCount", kNumber},
                         {"hasPraised", kNumber},  {"hasStored", kNumber},     {"id", kNumber},
                         {"isView", kNumber},      {"praisedCount", kNumber},  {"limitViewCount", kNumber},
                         {"myViewCount", kNumber}, {"outOfCount", kNumber},    {"schoolId", kNumber},
                         {"storedCount", kNumber}, {"viewCount", kNumber},     {"imageUrl", kText},
                         {"ccId", kText},          {"requestTimeStamp", kText}}},
    {"ExamListRecord", {{"attribute", kText},       {"myId", kText},          {"classcode", kText},
                        {"classname", kText},       {"beginDate", kText},     {"commentedCount", kNumber},
                        {"createTime", kText},      {"endDate", kText},       {"examId", kText},
                        {"examName", kText},        {"hasPraised", kNumber},  {"hasStored", kNumber},
                        {"examListId", kText},      {"isRead", kText},        {"praisedCount", kNumber},
                        {"schoolId", kText},        {"storedCount", kNumber}, {"subject", kText},
                        {"keyColor", kText},        {"keyWord", kText},       {"sourceId", kText},
                        {"requestTimeStamp", kText}}},
    {"MyClassRecord",
     {{"myId", kText},
      {"classcode", kText},
      {"classname", kText},
      {"schoolId", kText},
      {"beginDate", kText},
      {"endDate", kText},
      {"fee", kFraction},
      {"printAddress", kText},
      {"printTime", kText},
      {"classStatus", kNumber},
      {"teacherNames", kText},
      {"hot", kText},
      {"memberCount", kNumber},
      {"normalCount", kNumber}}},
    {"MyClassmateRecord",
     {{"myId", kText},
      {"code", kText},
      {"email", kText},
      {"name", kText},
      {"nickName", kText},
      {"portraitUrl", kText},
      {"schoolId", kNumber},
      {"sex", kNumber},
      {"userId", kText}}},
    {"MyTeacherRecord",
     {{"myId", kText},
      {"userId", kText},
      {"code", kText},
      {"email", kText},
      {"name", kText},
      {"nickName", kText},
      {"phone", kText},
      {"portraitUrl", kText},
      {"rongYunId", kText},
      {"schoolId", kNumber},
      {"sex", kNumber},
      {"status", kNumber},
      {"topFlag", kNumber}}},
    {"MyCommentRecord",
     {{"commentContent", kText},
      {"commentType", kNumber},
      {"filePath", kText},
      {"isRead", kNumber},
      {"msgType", kText},
      {"myId", kText},
      {"name", kText},
      {"praiseContent", kText},
      {"resId", kText},
      {"resourceName", kText},
      {"sourceAttr", kText},
      {"sourceType", kText},
      {"time", kText},
      {"uid", kText}}},
    {"UserAnswerRecord",
     {{"question_id", kText},
      {"test_id", kText},
      {"answer", kText},
      {"enter_time", kText},
      {"question_type", kText},
      {"paper_id", kText},
      {"exam_id", kText},
      {"right_answer", kText},
      {"score", kText},
      {"state_time", kText},
      {"user_id", kText}}},
};

// The columns of each table of the file but the row key, read through a connection of the test's own.
std::map<std::string, Columns> schemaOf(const std::filesystem::path& file) {
    // Filled one column at a time, so a table gets an entry only if it has a column besides the
    // row key.
    std::map<std::string, Columns> schema;
    sqlite3* db = nullptr;
    // Read-only and without the create flag, so the check can't alter the store, nor create an
    // empty file if there is none at the path.
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(
        db,
        "SELECT m.name, c.name, c.type FROM sqlite_schema AS m, pragma_table_info(m.name) AS c "
        "WHERE m.type = 'table' AND m.name NOT LIKE 'sqlite_%' AND c.name != 'Z_PK'",
        -1, &statement, nullptr);
    // If opening or preparing failed, the statement is null and the step gives no row. The map
    // then stays empty, and the failure surfaces in the test's comparison with kSchema.
    while (sqlite3_step(statement) == SQLITE_ROW) {
        // SQLite's pointer is valid only until the next step or the finalize, so the text is
        // copied into a string at once.
        auto text = [&](int column) {
            return std::string(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)));
        };
        // The indexes follow the SELECT: table, column, declared type. The fee column, for
        // example, gives schema["MyClassRecord"]["fee"] = "REAL".
        schema[text(0)][text(1)] = text(2);
    }
    // The statement has to go first, because sqlite3_close refuses to close a connection that
    // still has one.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return schema;
}

}  // namespace

class StoreSchemaTest : public StoreFixture {};

TEST_F(StoreSchemaTest, TheStoreHoldsEveryEntityWithItsAttributeNamesAndTypes) {
    openStore(mergedModel());
    // Stops before the path is used, so a store that failed to open isn't reported as a schema
    // that differs.
    ASSERT_TRUE(CoreDataStack::isOpen());
    // Can't be const, since the lookup with [] below may insert.
    std::map<std::string, Columns> stored = schemaOf(CoreDataStack::storePath());
    // A table missing from the file becomes an empty map here and fails under its entity's name.
    // As EXPECT doesn't stop the loop, one run lists every entity that differs.
    for (const auto& [entity, columns] : kSchema) EXPECT_EQ(stored[entity], columns) << entity;
    // By now each name in kSchema is a key of `stored`, inserted by the loop if it was absent, so
    // the sizes differ only when the file has a table that kSchema doesn't list. One such table
    // would make it 12 against 11.
    EXPECT_EQ(stored.size(), kSchema.size());
}
