/*
 * Deletes one owner's rows from the three cached list entities, with one queued save for each; the
 * instance in use belongs to the current account session.
 */
#include "Utils/KAVOCacheManage.h"

#include "Models/Records/DataListRecord.h"
#include "Models/Records/ExamListRecord.h"
#include "Models/Records/MovieListRecord.h"
#include "Models/SessionKeychain.h"
#include "Platform/CoreData/CoreDataStack.h"
#include "Utils/AccountSession.h"

namespace {

// The owner is captured by value because the block may run after clearCache has returned and its
// local string is gone.
template <class Record>
void deleteRowsOf(const std::string& owner) {
    CoreDataStack::saveWithBlock(
        [owner](Context& localContext) { Record::deleteAllOf(owner, localContext); });
}

}  // namespace

KAVOCacheManage& KAVOCacheManage::sharedInstance() {
    return AccountSession::current()->cache;
}

void KAVOCacheManage::clearCache() {
    // Without a stored user id only rows that have no owner match.
    std::string owner = SessionKeychain::userId().value_or("");
    deleteRowsOf<DataListRecord>(owner);
    deleteRowsOf<MovieListRecord>(owner);
    deleteRowsOf<ExamListRecord>(owner);
}
