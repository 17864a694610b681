/*
 * Carries classmates from a JSON reply to store rows and back, holding them in between as one
 * dictionary keyed by attribute name. The record's entity description decides which keys are read
 * from a reply, and the mapper converts between dictionary and row.
 */
#include "Models/MyClassmate.h"

#include "Models/ModelFields.h"
#include "Models/SessionKeychain.h"
#include "Platform/CoreData/RecordMapper.h"

std::optional<MyClassmate> MyClassmate::fromJson(const Value& object) {
    if (!object.isDictionary()) return std::nullopt;
    MyClassmate classmate;
    classmate.properties = recordPropertiesFromReply(object, MyClassmateRecord::entityDescription(),
                                                     {{"portraitUrl", "portrait"}});
    // Must follow the read above, which also takes a "myId" key from the reply; setting it last
    // makes the session's user the owner.
    classmate.properties.set("myId", SessionKeychain::userId().value_or(""));
    return classmate;
}

std::optional<std::vector<MyClassmate>> MyClassmate::listFromJson(const Value& list) {
    if (!list.isArray()) return std::nullopt;
    std::vector<MyClassmate> classmates;
    for (const Value& object : list.array()) {
        // Elements that are not objects are skipped, so the result can be shorter than the reply:
        // two objects and a number give two classmates.
        if (auto classmate = fromJson(object)) classmates.push_back(std::move(*classmate));
    }
    return classmates;
}

namespace {

const RecordMapper<MyClassmateRecord>& mapper() {
    static const RecordMapper<MyClassmateRecord> mapper;
    return mapper;
}

}  // namespace

MyClassmate MyClassmate::fromRecord(const MyClassmateRecord& record) {
    MyClassmate classmate;
    classmate.properties = mapper().modelFromManagedObject(record);
    return classmate;
}

MyClassmateRecord::Ptr MyClassmate::insertInto(Context& context) const {
    return mapper().managedObjectFromModel(properties, context);
}

void MyClassmate::replaceStoredOf(const std::string& owner, const std::vector<MyClassmate>& classmates,
                                  Context& context) {
    // Deleting has to come first, as it would otherwise remove the new rows too. An empty list
    // therefore leaves the owner with no classmates.
    MyClassmateRecord::deleteAllOf(owner, context);
    for (MyClassmate classmate : classmates) {
        // The loop works on a copy so that `owner` can replace the `myId` set at parsing, which
        // may belong to another account if the user changed in between.
        classmate.properties.set("myId", owner);
        classmate.insertInto(context);
    }
}
