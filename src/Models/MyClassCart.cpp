/*
 * Stores and reads the sign-up cart, turning MyClassRecord rows into dictionaries for display and
 * into a comma-framed code text for the intent report. The changing functions wrap their work in a
 * block on a Context and pass it through one helper to CoreDataStack, while the reading functions
 * query without a context of their own. As changes run in the background, code that wants to see
 * its own change should read from the completion.
 */
#include "Models/MyClassCart.h"

#include <set>

#include "Categories/Network/KAVOEngine.h"
#include "Models/Records/MyClassRecord.h"
#include "Platform/CoreData/CoreDataStack.h"
#include "Platform/CoreData/RecordMapper.h"

namespace {

std::string textOr(const std::string& text, const char* fallback) {
    return text.empty() ? fallback : text;
}

// Uses the keys that modelWithDictionary reads, so a cart row can be made into an offer again.
// Defaults filled in here then travel with it: a row with an empty `hot` comes back as "other".
Value cartRow(const MyClassRecord& row) {
    return Value::Dictionary{
        {ClassKey::code, row.classcode},
        {ClassKey::name, row.classname},
        {ClassKey::status, row.classStatus},
        {ClassKey::beginDate, row.beginDate},
        {ClassKey::endDate, row.endDate},
        {ClassKey::printAddress, row.printAddress},
        {ClassKey::printTime, row.printTime},
        {ClassKey::schoolId, row.schoolId},
        {ClassKey::hot, textOr(row.hot, kNoHotKey)},
        {ClassKey::memberCount, row.memberCount},
        {ClassKey::normalCount, row.normalCount},
        {ClassKey::teacherNames, textOr(row.teacherNames, kNoTeacherNames)},
        {ClassKey::fee, row.fee},
    };
}

// The new row belongs to the offer's own `myId`, set when the model was built. The `userId` given
// to insertMissing chooses which stored codes to compare with, not the owner of the new rows, so
// the two must agree.
void insertRow(const MyClassInfoModel& offer, Context& context) {
    static const RecordMapper<MyClassRecord> mapper;
    mapper.managedObjectFromModel(offer.recordProperties(), context);
}

// Completion takes no arguments, so the flag and text reported by the save end here. A caller that
// needs to know the outcome has to read the cart again.
void save(CoreDataStack::SaveBlock block, MyClassCart::Completion completion) {
    CoreDataStack::saveWithBlock(std::move(block),
                                 [completion = std::move(completion)](bool, const std::string&) {
                                     // Calling an empty std::function throws, so this test lets
                                     // callers pass no completion.
                                     if (completion) completion();
                                 });
}

}  // namespace

namespace MyClassCart {

Value::Array load(const std::string& userId) {
    Value::Array rows;
    for (const auto& record : MyClassRecord::findAllOf(userId)) rows.push_back(cartRow(*record));
    return rows;
}

void insert(std::shared_ptr<const MyClassInfoModel> offer, Completion completion) {
    // The captured shared_ptr keeps the offer alive until the background block has run.
    save([offer](Context& context) { insertRow(*offer, context); }, std::move(completion));
}

void insertMissing(std::vector<std::shared_ptr<const MyClassInfoModel>> offers, const std::string& userId,
                   Completion completion) {
    save(
        [offers = std::move(offers), userId](Context& context) {
            // Starts from the codes already in the cart, read in the same context that takes the
            // new rows.
            std::set<std::string> stored;
            for (const auto& record : MyClassRecord::findAllOf(userId, context))
                stored.insert(record->classcode);
            for (const auto& offer : offers) {
                // `second` is true just for a code new to the set, so one test covers stored codes
                // and repeats in the list. With C1701 stored and offers C1701, C1702, C1702, one
                // row is added, for C1702.
                if (stored.insert(offer->classcode).second) insertRow(*offer, context);
            }
        },
        std::move(completion));
}

void deleteClass(const std::string& classCode, const std::string& userId, Completion completion) {
    save(
        [classCode, userId](Context& context) {
            MyClassRecord::deleteAllOf(userId, Predicate::predicateWithFormat("classcode = %@", classCode),
                                       context);
        },
        std::move(completion));
}

void deleteAll(const std::string& userId, Completion completion) {
    save([userId](Context& context) { MyClassRecord::deleteAllOf(userId, context); }, std::move(completion));
}

std::string intentCodes(const std::string& userId) {
    std::string codes;
    // Each code brings its leading comma and the last comma follows the loop, so a cart of C1701
    // alone gives ",C1701,".
    for (const auto& record : MyClassRecord::findAllOf(userId)) codes += "," + record->classcode;
    if (!codes.empty()) codes += ",";
    return codes;
}

void reportIntent(const std::string& userId, const std::string& studentCode) {
    std::string codes = intentCodes(userId);
    if (codes.empty()) return;
    // Fire and forget: nothing shows either way.
    KAVOEngine::shareManager().sendStudentIntentClass(
        codes, studentCode, [](int, int, const Value&, const Value&) {}, [](int, const HttpError&) {});
}

}  // namespace MyClassCart
