/*
 * Merges a user's paged list from server replies with rows stored in two generations, current and
 * previous, each named by a stamp in the cache record. headerRefresh opens a visit, and
 * reloadGenerationsIfRefreshing must load the generations before the first answer is compared with
 * them. From then on answer, storedPage and failure use up the rows held in memory, while shown_
 * keeps an item from being listed twice. httpRequest records whether the stored rows have run out
 * or failed to match. Database changes are queued as save blocks, so the members here can be ahead
 * of the store.
 */
#include "Utils/KAVOListCache.h"

#include "Platform/CoreData/CoreDataStack.h"
#include "Platform/CoreData/OwnedRows.h"
#include "Platform/Foundation/Log.h"
#include "Utils/KAVOUtil.h"
#include "Utils/PageIndex.h"

namespace {

constexpr size_t kListPageSize = 10;
constexpr const char* kFirstPage = "1";

// The user's rows the store holds after each of `changed` single-row changes, from one count after
// all of them: the diagnostics read as if every row had been saved on its own.
void logCountsAfterEach(const char* text, const OwnedFetchRequest& rows, size_t changed, int64_t step) {
    if (changed == 0) return;
    auto count = static_cast<int64_t>(countOwnedRows(rows, Context::main()));
    auto n = static_cast<int64_t>(changed);
    // Counts back from the final number. With 7 rows left after 3 deletions and a step of -1, the
    // lines read 9, 8 and 7.
    for (int64_t done = 1; done <= n; ++done) logLine(text + std::to_string(count - step * (n - done)));
}

// An item id as text; none for a null one.
std::optional<std::string> itemId(const Value& id) {
    return id.isNull() ? std::nullopt : std::optional(id.string());
}

}  // namespace

KAVOListCache::KAVOListCache(KAVOListCacheRoles roles, std::string userId)
    : roles_(std::move(roles)), userId_(std::move(userId)) {
    headerRefresh();
}

// Setting both stamps equal is what lets isFirstAnswer recognise the opening page. Clearing shown_
// lets items of the last visit be listed again.
void KAVOListCache::headerRefresh() {
    currentTimeStamp = KAVOUtil::getCurrentTimeStamp();
    requestTimeStamp = currentTimeStamp;
    reanchored_ = false;
    shown_.clear();
}

// Tells a real first page from one that carries the number 1 merely because the list was
// re-anchored at an older time.
bool KAVOListCache::SentPage::startsList() const {
    return pageNumber(pageIndex) == 1 && !reanchored;
}

// The page number is not enough: after anchorAfter the page is "1" again, but requestTimeStamp has
// moved away from currentTimeStamp. An absent page index never counts as first.
bool KAVOListCache::isFirstAnswer(const std::optional<std::string>& pageIndex) const {
    return pageIndex == kFirstPage && currentTimeStamp == requestTimeStamp;
}

// Later pages return at once, because the generations in memory are used up row by row during a
// visit and loading them again would serve the same rows twice.
void KAVOListCache::reloadGenerationsIfRefreshing(const std::optional<std::string>& pageIndex) {
    if (!isFirstAnswer(pageIndex)) return;
    cacheInfoRecord_ = CacheInfoRecord::findFirstOf(userId_);
    lastHisData_ = {};
    currentHisData_ = {};
    previousGenerationDeleted_ = false;
    if (!cacheInfoRecord_) return;
    lastHisStamp_ = (*cacheInfoRecord_).*roles_.lastStamp;
    currentHisStamp_ = (*cacheInfoRecord_).*roles_.currentStamp;
    // An empty stamp names no generation, as with the previous one of a newly created record, so
    // nothing is fetched for it.
    if (!lastHisStamp_.empty())
        lastHisData_ = StoredGeneration(generationRows(lastHisStamp_), roles_.idAttribute);
    if (!currentHisStamp_.empty())
        currentHisData_ = StoredGeneration(generationRows(currentHisStamp_), roles_.idAttribute);
}

OwnedFetchRequest KAVOListCache::usersRows() const {
    return usersRows(roles_, userId_);
}

// Needs no instance, so the save block in removeUnnamedGenerations can build the request from its
// own copies. The descending order puts the newest row at the head, where continueOrRotate and
// match compare it.
OwnedFetchRequest KAVOListCache::usersRows(const KAVOListCacheRoles& roles, const std::string& userId) {
    OwnedFetchRequest request;
    request.entity = roles.entity;
    request.ownerAttribute = roles.ownerAttribute;
    request.owner = userId;
    request.sortKey = roles.orderAttribute;
    request.ascending = false;
    return request;
}

std::vector<KAVOListCache::Row> KAVOListCache::generationRows(const std::string& stamp) const {
    Predicate generation(roles_.generationAttribute + " = %@", {stamp});
    OwnedFetchRequest request = usersRows();
    // The request holds just the address of this local predicate, so the fetch has to finish
    // before the function returns.
    request.predicate = &generation;
    return fetchOwnedRows(request, Context::main());
}

// Fixes what is being asked, so that the answer can be judged later even if the stamps have moved
// by then. A pending re-anchor is used up here: a screen at "2" sends "1" once, with reanchored
// true and first false, and the reply is appended instead of replacing the list.
KAVOListCache::SentPage KAVOListCache::sendPage(std::optional<std::string>& pageIndex) {
    SentPage sent;
    if (reanchored_) {
        // Deliberately page "1" rather than the "2" the screen has raised it to: at the new stamp,
        // page "2" would skip the ten rows right after the last one served.
        pageIndex = kFirstPage;
        reanchored_ = false;
        sent.reanchored = true;
    }
    sent.pageIndex = pageIndex;
    sent.first = !sent.reanchored && isFirstAnswer(pageIndex);
    return sent;
}

std::string KAVOListCache::requestStampText() const {
    return KAVOUtil::convertTimeStamp(requestTimeStamp);
}

// firstAnswer has to run before merge, because it settles currentTimeStamp and whether the
// previous generation is gone, and both decide how merge stores each model. A first page starts
// from an empty list; any other continues the one passed in.
KAVOListCache::Rows KAVOListCache::answer(const SentPage& page, Rows shown, const Rows& models, bool hasRows,
                                          const std::function<void()>& firstRow) {
    firstAnswer(page, models, hasRows, firstRow);
    Rows list = page.first ? Rows() : std::move(shown);
    Rows fresh = merge(models);
    list.insert(list.end(), fresh.begin(), fresh.end());
    return list;
}

void KAVOListCache::firstAnswer(const SentPage& page, const Rows& models, bool hasRows,
                                const std::function<void()>& firstRow) {
    if (!page.first || !hasRows) return;
    // The new record already carries the stamp. cacheInfoRecord_ stays null, so
    // setCurrentStampOfRecord then returns without a second save.
    if (!cacheInfoRecord_) createGenerationRecord();
    if (currentHisData_.empty()) setCurrentStampOfRecord();
    if (!models.empty() && !currentHisData_.empty()) continueOrRotate(models);
    // Queued after the saves that set the stamps, because it keeps just the generations the record
    // names when it runs.
    removeUnnamedGenerations();
    firstRow();
}

KAVOListCache::Rows KAVOListCache::merge(const Rows& models) {
    PageWrites writes;
    Rows fresh;
    for (const ObjectPtr& model : models) {
        // An item already shown in this visit is neither stored nor returned, as happens when the
        // list has shifted between two requests.
        if (!shown_.add(itemId(roles_.idOfModel(*model)), roles_.timeOfModel(*model))) continue;
        match(model, writes);
        fresh.push_back(model);
    }
    // The whole page goes into one save, gathered by match in writes.
    write(std::move(writes));
    return fresh;
}

KAVOListCache::Rows KAVOListCache::newestStoredRows(size_t limit) const {
    OwnedFetchRequest request = usersRows();
    // Copies of an item take no place; the rows are read again, twice as many, while copies left
    // the page short and more rows remain.
    for (request.limit = limit;; request.limit *= 2) {
        auto stored = fetchOwnedRows(request, Context::main());
        // Starts empty in each round because the larger fetch begins again at the newest row; the
        // visit's own shown_ is left alone.
        ShownItems items;
        Rows rows;
        for (const auto& row : stored) {
            if (rows.size() == limit) break;
            if (items.add(itemId(row->valueForKey(roles_.idAttribute)), ""))
                rows.push_back(roles_.modelFromRow(*row));
        }
        // Fewer rows than asked for means the store has no more. With a limit of 10 and 3 copies
        // among the first 10 rows, 7 remain and the next round reads 20.
        if (rows.size() == limit || stored.size() < request.limit) return rows;
    }
}

// Compares the newest item of the reply with the head of the current generation. If they are
// equal, the visit continues that generation and takes over its stamp, so new rows join it.
// Otherwise the current generation becomes the previous one and the rows of the old previous one
// are deleted. The caller makes sure that models is not empty.
void KAVOListCache::continueOrRotate(const Rows& models) {
    Value newest = roles_.idOfModel(*models.front());
    if (!newest.isNull() && currentHisData_.headId() == newest.string()) {
        if (cacheInfoRecord_) currentTimeStamp = (*cacheInfoRecord_).*roles_.currentStamp;
        return;
    }
    rotate();
    remove({lastHisData_.rows().begin(), lastHisData_.rows().end()});
    // Those rows are still held in lastHisData_ and can still match, so confirm has to know that
    // they are going from the store.
    previousGenerationDeleted_ = true;
}

// Decides whether a model is already stored. The head of the generation in use is tried first,
// since a reply in the same order meets the stored rows one after another. Each call sets
// httpRequest anew, so the last model matched leaves its value.
void KAVOListCache::match(const ObjectPtr& model, PageWrites& writes) {
    std::optional<std::string> id = itemId(roles_.idOfModel(*model));
    bool inCurrent = !currentHisData_.empty();
    // The previous generation is compared only after the current one is used up.
    StoredGeneration* stored = inCurrent ? &currentHisData_ : !lastHisData_.empty() ? &lastHisData_ : nullptr;
    // A null id matches no row, so such a model goes on to insert.
    if (stored && id && stored->headId() == id) {
        httpRequest = false;
        confirm(stored->takeFront(1).front(), !inCurrent, model, writes);
        return;
    }
    httpRequest = true;
    // A row deeper in either generation is the same item: it moves to this generation instead of
    // being stored twice.
    if (id) {
        // Taking the row out of its generation also keeps storedPage from serving it later.
        if (Row row = currentHisData_.takeById(*id)) {
            confirm(row, false, model, writes);
            return;
        }
        if (Row row = lastHisData_.takeById(*id)) {
            confirm(row, true, model, writes);
            return;
        }
    }
    insert(model, writes);
}

void KAVOListCache::confirm(const Row& row, bool fromPreviousGeneration, const ObjectPtr& model,
                            PageWrites& writes) {
    // A rotation in this visit deletes the previous generation; an item the server still lists
    // is stored again rather than re-stamped in a row that is gone.
    if (fromPreviousGeneration && previousGenerationDeleted_) {
        insert(model, writes);
    } else {
        writes.restamped.push_back(row);
    }
}

// Serves the next ten stored rows, from the current generation before the previous one, and
// re-stamps them into the generation of this visit. Of 25 current rows, the first call leaves 15
// and the second leaves 5, which sets httpRequest; the third serves those 5 and anchors the next
// request after them.
KAVOListCache::Rows KAVOListCache::storedPage(Rows shown, std::optional<std::string>& pageIndex) {
    Rows list = std::move(shown);
    if (currentHisData_.size() > kListPageSize) {
        serve(currentHisData_.takeFront(kListPageSize), list, true);
        if (currentHisData_.size() < kListPageSize) httpRequest = true;
    } else if (!currentHisData_.empty()) {
        // Takes the whole remainder, one to ten rows, and anchors at once even if the previous
        // generation still has rows.
        auto rows = currentHisData_.takeFront(currentHisData_.size());
        serve(rows, list, true);
        lastRecord_ = rows.back();
        httpRequest = true;
        anchorAfter(lastRecord_, pageIndex);
    } else if (lastHisData_.size() > kListPageSize) {
        serve(lastHisData_.takeFront(kListPageSize), list, true);
        if (roles_.askAfterPreviousGenerationPage || lastHisData_.size() < kListPageSize) httpRequest = true;
    } else if (!lastHisData_.empty()) {
        // No anchor is set here: both generations are now empty, so endOfStoredRows below sets it
        // from lastRecord_.
        auto rows = lastHisData_.takeFront(lastHisData_.size());
        serve(rows, list, true);
        lastRecord_ = rows.back();
    }
    endOfStoredRows(pageIndex);
    return list;
}

// Fills the list from the store after a failed request, but just for page 1; for other pages it
// returns nullopt. Unlike storedPage, it can fill one page from both generations, and rows of the
// previous one keep their stamp, since no reply has confirmed them.
std::optional<KAVOListCache::Rows> KAVOListCache::failure(Rows shown, std::optional<std::string>& pageIndex) {
    reducePageIndex(pageIndex);
    // Without a record, or before it has a stamp, the current generation keeps its stamp: an empty
    // one would leave the rows it gives unreachable.
    if (cacheInfoRecord_ && !((*cacheInfoRecord_).*roles_.currentStamp).empty())
        currentTimeStamp = (*cacheInfoRecord_).*roles_.currentStamp;
    // endOfStoredRows turns this back to true if nothing is left to serve.
    httpRequest = false;
    if (pageNumber(pageIndex) != 1) return std::nullopt;

    Rows list = std::move(shown);
    if (currentHisData_.size() > kListPageSize) {
        serve(currentHisData_.takeFront(kListPageSize), list, true);
    } else if (!currentHisData_.empty()) {
        size_t served = currentHisData_.size();
        serve(currentHisData_.takeFront(served), list, true);
        // With 4 rows served, 6 are missing. From 20 previous rows either rule takes 6 and leaves
        // 14; from 5, either rule takes all 5 and notes the last as lastRecord_.
        size_t missing = kListPageSize - served;
        bool partial = roles_.topUpWhenPreviousHoldsMore
                           ? lastHisData_.size() > missing
                           : lastHisData_.size() > served && lastHisData_.size() >= missing;
        if (partial) {
            serve(lastHisData_.takeFront(missing), list, false);
        } else if (!lastHisData_.empty()) {
            auto rows = lastHisData_.takeFront(lastHisData_.size());
            serve(rows, list, false);
            lastRecord_ = rows.back();
        }
    } else if (lastHisData_.size() > kListPageSize) {
        serve(lastHisData_.takeFront(kListPageSize), list, false);
    } else if (!lastHisData_.empty()) {
        auto rows = lastHisData_.takeFront(lastHisData_.size());
        serve(rows, list, false);
        lastRecord_ = rows.back();
    }
    endOfStoredRows(pageIndex);
    return list;
}

// Splits the rows by whether their item is already shown. Fresh ones are listed in their order,
// and re-stamped if asked; copies are deleted from the store instead of being listed.
void KAVOListCache::serve(const std::vector<Row>& rows, Rows& list, bool restamping) {
    std::vector<Row> fresh;
    std::vector<Row> copies;
    for (const Row& row : rows) {
        bool added = shown_.add(itemId(row->valueForKey(roles_.idAttribute)),
                                row->valueForKey(roles_.orderAttribute).string());
        (added ? fresh : copies).push_back(row);
    }
    if (restamping) restamp(fresh);
    remove(std::move(copies));
    for (const Row& row : fresh) list.push_back(roles_.modelFromRow(*row));
}

void KAVOListCache::endOfStoredRows(std::optional<std::string>& pageIndex) {
    // While either generation holds rows, the next page can still come from the store and nothing
    // changes.
    if (!currentHisData_.empty() || !lastHisData_.empty()) return;
    httpRequest = true;
    if (lastRecord_) {
        anchorAfter(lastRecord_, pageIndex);
        // The row's generation as held now: a re-stamp queued in this step has not reached it.
        currentTimeStamp = lastRecord_->valueForKey(roles_.generationAttribute).string();
    } else if (pageIndex != kFirstPage) {
        // With no last row to anchor at, the page goes back by one, for example from "3" to "2",
        // and "1" stays as it is.
        pageIndex = std::to_string(pageNumber(pageIndex) - 1);
    }
}

void KAVOListCache::anchorAfter(const Row& row, std::optional<std::string>& pageIndex) {
    pageIndex = kFirstPage;
    // Not simply after `row`: stored rows need not come in time order. An item withdrawn while it
    // was the newest keeps its time in the previous generation and is served last; the school's
    // page after it would be the list's first page again.
    std::string time = shown_.oldestTime();
    // Used when no shown item has given a time.
    if (time.empty()) time = row->valueForKey(roles_.orderAttribute).string();
    requestTimeStamp = KAVOUtil::getTimeStamp(time);
    // Makes the next sendPage keep page "1" whatever number the screen has set by then, and treat
    // the reply as a continuation.
    reanchored_ = true;
}

void KAVOListCache::restamp(std::vector<Row> rows) const {
    if (rows.empty()) return;
    // The stamp is copied when the save is queued, because endOfStoredRows may change
    // currentTimeStamp before the block runs.
    CoreDataStack::saveWithBlock([rows = std::move(rows), stamp = currentTimeStamp,
                                  attribute = roles_.generationAttribute](Context& context) {
        for (const Row& row : rows) {
            // The rows were fetched in the main context, so each is looked up again in the block's
            // own; one deleted in the meantime is skipped.
            if (auto stored = context.existingObject(*row)) stored->setValueForKey(stamp, attribute);
        }
    });
}

void KAVOListCache::insert(const ObjectPtr& model, PageWrites& writes) const {
    auto row = roles_.newRowOfModel(*model);
    // A model that yields no row is not stored, though merge still returns it for display.
    if (!row) return;
    row->setValueForKey(currentTimeStamp, roles_.generationAttribute);
    writes.inserted.push_back(std::move(row));
}

void KAVOListCache::write(PageWrites writes) const {
    // Counted before writes is moved into the block, where this function can no longer read it.
    size_t inserted = writes.inserted.size();
    if (writes.restamped.empty() && inserted == 0) return;
    // The block holds a bare pointer, so the entity description must outlive the queued save.
    const EntityDescription* entity = roles_.entity;
    CoreDataStack::saveWithBlock(
        [writes = std::move(writes), entity, stamp = currentTimeStamp,
         attribute = roles_.generationAttribute](Context& context) {
            for (const Row& row : writes.restamped) {
                if (auto stored = context.existingObject(*row)) stored->setValueForKey(stamp, attribute);
            }
            // The prepared rows only carry values; the objects that are saved are created here, in
            // the block's context.
            for (const auto& row : writes.inserted)
                entity->copyValues(*row, *context.insertNewObject(*entity));
        },
        [rows = usersRows(), inserted](bool, const std::string&) {
            // One line for the whole page: a line per row made a long reply crawl.
            if (inserted > 0)
                logLine("插入数据完成: " + std::to_string(countOwnedRows(rows, Context::main())));
        });
}

void KAVOListCache::remove(std::vector<Row> rows) const {
    if (rows.empty()) return;
    // Counted before the move below empties the vector. The log call uses a step of -1, since each
    // deletion lowers the count by one.
    size_t removed = rows.size();
    CoreDataStack::saveWithBlock(
        [rows = std::move(rows)](Context& context) {
            for (const Row& row : rows) context.deleteObject(*row);
        },
        [users = usersRows(), removed](bool, const std::string&) {
            logCountsAfterEach("删除后的缓存数据数量: ", users, removed, -1);
        });
}

void KAVOListCache::removeUnnamedGenerations() const {
    CoreDataStack::saveWithBlock([userId = userId_, roles = roles_](Context& context) {
        auto record = CacheInfoRecord::findFirstOf(userId, context);
        // Without a record no stamp protects any row, and going on would delete the user's whole
        // list.
        if (!record) return;
        const std::string& last = (*record).*roles.lastStamp;
        const std::string& current = (*record).*roles.currentStamp;
        // Reads the user's rows of both generations and any left from older visits; those whose
        // stamp the record does not name are deleted.
        for (const Row& row : fetchOwnedRows(usersRows(roles, userId), context)) {
            std::string stamp = row->valueForKey(roles.generationAttribute).string();
            if (stamp != last && stamp != current) context.deleteObject(*row);
        }
    });
}

// Stores the first record for this user, with the stamp of this visit as the current generation.
void KAVOListCache::createGenerationRecord() const {
    CoreDataStack::saveWithBlock(
        [userId = userId_, stamp = currentTimeStamp, roles = roles_](Context& context) {
            auto record = CacheInfoRecord::createEntity(context);
            record->myId = userId;
            // A new record's previous generation is its own, still empty, current one.
            (*record).*roles.lastStamp = (*record).*roles.currentStamp;
            (*record).*roles.currentStamp = stamp;
        });
}

// Replaces the current stamp and leaves the previous one. It is used when the current generation
// has no rows: rotating then would push out a previous generation that may still have some.
void KAVOListCache::setCurrentStampOfRecord() const {
    if (!cacheInfoRecord_) return;
    CoreDataStack::saveWithBlock([record = cacheInfoRecord_, stamp = currentTimeStamp,
                                  current = roles_.currentStamp](Context& context) {
        if (auto stored = record->inContext(context)) (*stored).*current = stamp;
    });
}

// The old current stamp has to be copied to the previous one before it is overwritten, or the rows
// that carry it would lose their name and be deleted by removeUnnamedGenerations.
void KAVOListCache::rotate() const {
    if (!cacheInfoRecord_) return;
    auto last = roles_.lastStamp;
    auto current = roles_.currentStamp;
    CoreDataStack::saveWithBlock(
        [record = cacheInfoRecord_, stamp = currentTimeStamp, last, current](Context& context) {
            if (auto stored = record->inContext(context)) {
                (*stored).*last = (*stored).*current;
                (*stored).*current = stamp;
            }
        },
        [userId = userId_, last, current](bool, const std::string&) {
            // Read again after the save, so the log shows the stamps as stored and not those of
            // the record held in memory.
            auto record = CacheInfoRecord::findFirstOf(userId);
            if (record) logLine("保存数据完成," + (*record).*last + ",,," + (*record).*current);
        });
}
