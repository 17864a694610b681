#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Models/Records/CacheInfoRecord.h"
#include "Platform/CoreData/EntityDescription.h"
#include "Platform/CoreData/ManagedObject.h"
#include "Platform/CoreData/ModelRowWriter.h"
#include "Platform/CoreData/OwnedRows.h"
#include "Platform/CoreData/RecordMapper.h"
#include "Platform/Foundation/JsonModel.h"
#include "Utils/ShownItems.h"
#include "Utils/StoredGeneration.h"

// What one cached study list is to the two-generation cache: its row entity and attributes, its
// stamps in the user's CacheInfoRecord, and how its item models and rows turn into each other.
struct KAVOListCacheRoles {
    const EntityDescription* entity = nullptr;
    // The item id, compared as its decimal text; an item without one matches no row.
    std::string idAttribute;
    std::string ownerAttribute = "myId";
    std::string generationAttribute = "requestTimeStamp";
    // Time text "yyyy-MM-dd HH:mm:ss"; descending is newest first.
    std::string orderAttribute = "createTime";
    std::string CacheInfoRecord::*lastStamp = nullptr;
    std::string CacheInfoRecord::*currentStamp = nullptr;
    // The item model of a stored row, and a new row of an item model, held by no context (a save
    // copies it); none when a value does not fit.
    std::function<ObjectPtr(const ManagedObject& row)> modelFromRow;
    std::function<std::shared_ptr<ManagedObject>(const Object& model)> newRowOfModel;
    // The model's item id, null when it has none.
    std::function<Value(const Object& model)> idOfModel;
    // The model's time as its row's order attribute holds it.
    std::function<std::string(const Object& model)> timeOfModel;
    // How an offline page that served E (1 to 10) current rows is topped up: by default the
    // previous generation gives 10 - E rows only when it holds more than E and at least 10 - E;
    // when set, whenever it holds more than 10 - E. Otherwise it gives all its rows.
    bool topUpWhenPreviousHoldsMore = false;
    // After ten rows served from the previous generation the next page is asked for: by default
    // only when 9 or fewer of its rows remain; when set, whatever remains.
    bool askAfterPreviousGenerationPage = false;
};

// The roles of a list of `Model` items (JSON models) stored as `Record` rows, keyed by
// `idAttribute`, in the generations `last` and `current`.
template <class Record, class Model>
KAVOListCacheRoles listCacheRolesOf(std::string idAttribute, std::string CacheInfoRecord::*last,
                                    std::string CacheInfoRecord::*current, Value (*idOf)(const Model&)) {
    KAVOListCacheRoles roles;
    roles.entity = &Record::entityDescription();
    roles.ownerAttribute = Record::ownerAttribute;
    roles.idAttribute = std::move(idAttribute);
    roles.lastStamp = last;
    roles.currentStamp = current;
    roles.modelFromRow = [](const ManagedObject& row) -> ObjectPtr {
        static const RecordMapper<Record> mapper;
        return JsonModel::modelWithDictionary<Model>(mapper.modelFromManagedObject(row));
    };
    roles.newRowOfModel = [](const Object& model) {
        static const ModelRowWriter writer(Model::mapping(), Record::entityDescription());
        return writer.rowOf(model);
    };
    roles.idOfModel = [idOf](const Object& model) { return idOf(static_cast<const Model&>(model)); };
    roles.timeOfModel = [](const Object& model) {
        return static_cast<const Model&>(model).createTime.value_or("");
    };
    return roles;
}

// The two-generation cache of one unfiltered study list during one visit of its screen. Stored
// rows of the user carry the stamp of their generation; the user's CacheInfoRecord keeps the
// previous and the current stamp. A refresh asks the server for page 1; while the server's rows
// agree with the stored heads the following pages come from the store; a failed request serves
// the stored rows; rows not confirmed in a cycle drop into the previous generation, which is
// deleted when the newest row changes. Whatever the generations hold, an item is shown and stored
// once per cycle: a page row already shown is dropped, a stored copy of it deleted.
//
// Every store change is a background save queued when decided; the rows of one network page
// (confirmed and new) are written together, as are the rows of one served page and the rows a
// rotation deletes. Rows and the record held here see a change only after the current step (the
// main context merges completed saves later). Main thread only.
//
//   KAVOListCache cache(resourceRoles(), userId);
//   cache.reloadGenerationsIfRefreshing(pageIndex);
//   if (cache.httpRequest) {
//       auto sent = cache.sendPage(pageIndex);
//       ...send sent.pageIndex with cache.requestStampText()... cache.answer(sent, ...)
//   } else rows = cache.storedPage(rows, pageIndex);
class KAVOListCache {
public:
    using Rows = std::vector<ObjectPtr>;

    // A network page as it was asked for. Its answer is read against this, not against the
    // screen's page index, which may have moved while the page was out.
    struct SentPage {
        std::optional<std::string> pageIndex;
        // It opens a refresh cycle: page "1" asked with both stamps equal.
        bool first = false;
        // Page "1" at the time of the last row served from the store: the list goes on there.
        bool reanchored = false;

        // Whether it is the list's first page, which says nothing when it comes back empty.
        bool startsList() const;
    };

    KAVOListCache(KAVOListCacheRoles roles, std::string userId);

    // Generation of every row confirmed, served or inserted from now on.
    std::string currentTimeStamp;
    // The moment the server is asked about.
    std::string requestTimeStamp;
    // True: the next page comes from the network; false: from the stored generations.
    bool httpRequest = true;

    // A new refresh cycle: both stamps become now.
    void headerRefresh();
    // Reads the user's generation record and both generations again, when a refresh cycle starts
    // (page "1" with both stamps equal).
    void reloadGenerationsIfRefreshing(const std::optional<std::string>& pageIndex);
    bool isFirstAnswer(const std::optional<std::string>& pageIndex) const;
    // The network page to ask for at `pageIndex`: page "1" once right after the stored rows ran
    // out (the screen has raised it meanwhile), since the stamp then names a new starting point.
    SentPage sendPage(std::optional<std::string>& pageIndex);
    // The request stamp as local time text with whole seconds.
    std::string requestStampText() const;

    // Digests a successful network page: on a first answer with rows, continues or rotates the
    // generations and calls `firstRow`; then matches every model not shown yet against the stored
    // rows. Returns the rows to show.
    Rows answer(const SentPage& page, Rows shown, const Rows& models, bool hasRows,
                const std::function<void()>& firstRow);
    // The two halves of `answer`, for a list that shows a page only some time after its answer:
    // the first answer's bookkeeping when the answer arrives, the matching when it is shown, which
    // gives the models to append (those not shown yet).
    void firstAnswer(const SentPage& page, const Rows& models, bool hasRows,
                     const std::function<void()>& firstRow);
    Rows merge(const Rows& models);
    // The user's `limit` newest stored items, whatever their generation, as item models; of the
    // rows of one item, the newest.
    Rows newestStoredRows(size_t limit) const;
    // The next stored page appended to `shown`.
    Rows storedPage(Rows shown, std::optional<std::string>& pageIndex);
    // After a failed network page: steps the page back and, when that is page 1, the stored rows
    // appended to `shown`; none when nothing changes on screen.
    std::optional<Rows> failure(Rows shown, std::optional<std::string>& pageIndex);

    size_t currentGenerationSize() const { return currentHisData_.size(); }
    size_t lastGenerationSize() const { return lastHisData_.size(); }

private:
    using Row = StoredGeneration::Row;
    // What matching one network page decided to write.
    struct PageWrites {
        std::vector<Row> restamped;
        // New rows made from the page's items, each held by no context until the save.
        std::vector<std::shared_ptr<ManagedObject>> inserted;
    };

    // Every row of the user, newest first.
    OwnedFetchRequest usersRows() const;
    static OwnedFetchRequest usersRows(const KAVOListCacheRoles& roles, const std::string& userId);
    std::vector<Row> generationRows(const std::string& stamp) const;
    void continueOrRotate(const Rows& models);
    void match(const ObjectPtr& model, PageWrites& writes);
    void confirm(const Row& row, bool fromPreviousGeneration, const ObjectPtr& model, PageWrites& writes);
    // Serves rows: re-stamped when `restamp`, mapped to models and appended; a copy of an item
    // already shown is deleted instead.
    void serve(const std::vector<Row>& rows, Rows& list, bool restamp);
    void endOfStoredRows(std::optional<std::string>& pageIndex);
    // The next network page is page 1 after the oldest row shown (after `row` while no row shown
    // has a time).
    void anchorAfter(const Row& row, std::optional<std::string>& pageIndex);

    // Queued store changes.
    void restamp(std::vector<Row> rows) const;
    // Adds a new row of `model` in the current generation to `writes`.
    void insert(const ObjectPtr& model, PageWrites& writes) const;
    void write(PageWrites writes) const;
    void remove(std::vector<Row> rows) const;
    // Deletes the user's rows that neither generation of the record names: nothing reads them again.
    void removeUnnamedGenerations() const;
    void createGenerationRecord() const;
    void setCurrentStampOfRecord() const;
    void rotate() const;

    KAVOListCacheRoles roles_;
    std::string userId_;
    std::shared_ptr<CacheInfoRecord> cacheInfoRecord_;
    std::string lastHisStamp_;
    std::string currentHisStamp_;
    StoredGeneration lastHisData_;
    StoredGeneration currentHisData_;
    Row lastRecord_;
    ShownItems shown_;
    bool reanchored_ = false;
    bool previousGenerationDeleted_ = false;
};
