#include "Utils/KAVOCacheManage.h"

#include "Models/Records/DataListRecord.h"
#include "Models/Records/ExamListRecord.h"
#include "Models/Records/MovieListRecord.h"
#include "Models/SessionKeychain.h"
#include "Platform/CoreData/CoreDataStack.h"
#include "Utils/AccountSession.h"

namespace {

template <class Record>
void deleteRowsOf(const Value& owner) {
    CoreDataStack::saveWithBlock([owner](Context& localContext) {
        Record::deleteAllMatchingPredicate(Predicate::predicateWithFormat("myId = %@", owner), localContext);
    });
}

}  // namespace

KAVOCacheManage& KAVOCacheManage::sharedInstance() {
    return AccountSession::current()->cache;
}

void KAVOCacheManage::clearCache() {
    // Without a stored user id only rows that have no owner match.
    std::optional<std::string> userId = SessionKeychain::userId();
    Value owner = userId ? Value(*userId) : Value();
    deleteRowsOf<DataListRecord>(owner);
    deleteRowsOf<MovieListRecord>(owner);
    deleteRowsOf<ExamListRecord>(owner);
}
