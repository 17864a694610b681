/*
 * Translates a class dictionary of the course service into an offer, and the offer into the
 * attribute dictionary from which its row is made. The two sides use different key sets: ClassKey
 * names going in, record attribute names going out. Number fields stay as Value in between and are
 * converted to plain numbers on the way out.
 */
#include "Models/MyClassInfoModel.h"

#include "Models/SessionKeychain.h"

namespace {

// A missing key reads as zero; a present one, null included, passes as it is.
Value zeroWhenMissing(const Value& dictionary, const char* key) {
    return dictionary.contains(key) ? dictionary[key] : Value(0);
}

Value zeroWhenNull(const Value& value) {
    return value.isNull() ? Value(0) : value;
}

}  // namespace

std::shared_ptr<MyClassInfoModel> MyClassInfoModel::modelWithDictionary(const Value& d) {
    auto model = std::make_shared<MyClassInfoModel>();
    // The owner comes from the session, not from the dictionary; with no user id there it is the
    // empty text.
    model->myId = SessionKeychain::userId().value_or("");
    model->classcode = d[ClassKey::code].string();
    model->classname = d[ClassKey::name].string();
    model->beginDate = d[ClassKey::beginDate].string();
    model->endDate = d[ClassKey::endDate].string();
    model->printAddress = d[ClassKey::printAddress].string();
    model->printTime = d[ClassKey::printTime].string();
    // The service sends the school id as a number; rows keep it as text.
    model->schoolId = d[ClassKey::schoolId].string();
    model->teacherNames = d[ClassKey::teacherNames].string();
    // The default covers a missing key only. A "Hot" that is present but empty stays empty here,
    // and cartRow fills it in when the stored row is read.
    model->hot = d.contains(ClassKey::hot) ? d[ClassKey::hot].string() : kNoHotKey;
    // Status and fee treat gaps the opposite way to the two counts below. A missing key leaves the
    // member untouched and a null becomes 0, while for `memberCount` and `normalCount` a missing
    // key becomes 0 and a null stays null.
    if (d.contains(ClassKey::status)) model->classStatus = zeroWhenNull(d[ClassKey::status]);
    if (d.contains(ClassKey::fee)) model->fee = zeroWhenNull(d[ClassKey::fee]);
    model->memberCount = zeroWhenMissing(d, ClassKey::memberCount);
    model->normalCount = zeroWhenMissing(d, ClassKey::normalCount);
    model->isSelected = zeroWhenMissing(d, ClassKey::isSelected).boolean();
    model->isEdit = zeroWhenMissing(d, ClassKey::isEdit).boolean();
    return model;
}

Value MyClassInfoModel::recordProperties() const {
    return Value::Dictionary{
        {"myId", myId},
        {"classcode", classcode},
        {"classname", classname},
        {"schoolId", schoolId},
        {"beginDate", beginDate},
        {"endDate", endDate},
        {"fee", fee.number()},
        {"printAddress", printAddress},
        {"printTime", printTime},
        {"classStatus", classStatus.integer()},
        {"teacherNames", teacherNames},
        {"hot", hot},
        {"memberCount", memberCount.integer()},
        {"normalCount", normalCount.integer()},
    };
}
