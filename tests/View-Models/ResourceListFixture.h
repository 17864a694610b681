/*
 * Gives tests of the resource list a fixed clock, a signed-in student, scripted answers of the
 * course service and ways to read back what was stored, shown and requested. A test seeds the
 * store and scripts replies first, then builds the list with makeList and drives it with load,
 * which returns once the command has ended and its queued saves are through. Replies and stored
 * rows come from the same builder, resourceRow, so ids are enough to compare them.
 */
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "Models/Items/DataListModel.h"
#include "Models/Records/CacheInfoRecord.h"
#include "Models/Records/DataListRecord.h"
#include "Platform/CoreData/RecordMapper.h"
#include "Platform/Foundation/Clock.h"
#include "Utils/KAVOUtil.h"
#include "Utils/KAVOViewModelServicesImpl.h"
#include "View-Models/Data/DataViewModel.h"
#include "support/DeviceSettings.h"
#include "support/HomeFixture.h"

// A signed-in student whose store can be seeded with cached resource rows in generations, a
// course service that answers the resource lists from a script, and the resource list's view
// model. The clock stands still at kNow, so "now" stamps are kNowStamp.
class ResourceListFixture : public HomeFixture {
protected:
    static constexpr const char* kStamped = "GetStudentResourceListFromClassAndSubscriptionWithTimeStamp";
    static constexpr const char* kPlain = "GetStudentResourceListFromClassAndSubscription";
    static constexpr const char* kSubscribed = "GetSubscriberFileListByUserId";
    static constexpr const char* kNowStamp = "1457136000000";

    void SetUp() override {
        HomeFixture::SetUp();
        // Holds the same number as kNowStamp, so the two have to change together.
        Clock::useManual(Clock::TimePoint(std::chrono::milliseconds(1457136000000)));
        // `kind` is read here, so another kind must be in place before SetUp runs; a test already
        // under way switches with signInAs.
        signIn(kind);
        showMessages();
    }

    // A reply row of resource `id` (1 to 199); a higher id is newer, one hour apart.
    static Value resourceRow(int64_t id) {
        // Id stays 1000 away from ResourceId, 1007 for resource 7, so in the stated range neither
        // can pass for the other.
        return Value::Dictionary{{"ResourceId", id},
                                 {"Id", id + 1000},
                                 {"ResourceName", "资料" + std::to_string(id)},
                                 {"CreateTime", createTimeOf(id)},
                                 {"Subject", "数学"},
                                 {"CommentedCount", 1}};
    }
    // Day and hour come from dividing by 24: id 7 gives 2016-02-01 07:00:00, id 30 gives
    // 2016-02-02 06:00:00. Zero padding keeps the order of the texts the same as the order in
    // time.
    static std::string createTimeOf(int64_t id) {
        auto twoDigits = [](int64_t n) { return (n < 10 ? "0" : "") + std::to_string(n); };
        return "2016-02-" + twoDigits(1 + id / 24) + " " + twoDigits(id % 24) + ":00:00";
    }
    static Value rows(const std::vector<int64_t>& ids) {
        Value::Array list;
        for (int64_t id : ids) list.push_back(resourceRow(id));
        return list;
    }
    static std::vector<int64_t> range(int64_t newest, int64_t count) {
        std::vector<int64_t> ids;
        for (int64_t i = 0; i < count; ++i) ids.push_back(newest - i);
        return ids;
    }

    // Stored rows of the user in generation `stamp`.
    void storeRows(const std::vector<int64_t>& ids, const std::string& stamp) {
        std::vector<Value> values;
        for (int64_t id : ids) {
            // Seeded rows pass through the model and its mapping, so they are parsed from the same
            // dictionary a reply carries and differ only by the stamp.
            auto model = JsonModel::modelOfClass<DataListModel>(resourceRow(id));
            model->requestTimeStamp = stamp;
            values.push_back(DataListModel::mapping().dictionaryValue(*model));
        }
        save([values](Context& context) {
            for (const Value& row : values)
                ModelRecordMapping(DataListRecord::entityDescription()).insertModel(row, context);
        });
    }
    void storeGenerations(const std::string& last, const std::string& current) {
        save([last, current](Context& context) {
            auto record = CacheInfoRecord::createEntity(context);
            record->myId = kUserId;
            record->dataLastTimeStamp = last;
            record->dataCurrentTimeStamp = current;
        });
    }

    void answerResources(const char* operation, const Value& data, int state = 1) {
        server.reply(
            "/Index", operation,
            ScriptedReply::json(Value::Dictionary{{"State", state}, {"Error", "查询失败"}, {"Data", data}}));
    }
    void answerPages(std::vector<Value> pages) {
        server.reply("/Index", kStamped, [pages](const RecordedRequest& request) {
            // Pages count from 1, and a request without an index counts as page 1. With two pages
            // scripted, page 2 reads pages[1] and page 3 gets an empty list; so does page 0,
            // because the unsigned subtraction wraps to the largest value.
            size_t page = std::stoul(request.field("pageindex").value_or("1"));
            Value data = page - 1 < pages.size() ? pages[page - 1] : Value(Value::Array{});
            return ScriptedReply::json(Value::Dictionary{{"State", 1}, {"Error", ""}, {"Data", data}});
        });
    }
    void breakResources(const char* operation = kStamped) {
        server.reply("/Index", operation,
                     ScriptedReply::raw(500, "text/html", "<h1>Internal Server Error</h1>"));
    }

    void signInAs(const AccountKind& other) {
        save([](Context& context) { AccountRecord::truncateAll(context); });
        signIn(other);
    }

    std::shared_ptr<DataViewModel> makeList() { return create<DataViewModel>(services); }

    // Executes the list's request command with its request model at `page` and waits for the end
    // of the execution and of the store changes it queued.
    void load(DataViewModel& list, const std::string& page) {
        list.requestModel->pageindex = page;
        run(*list.requestDataCommand, list.requestModel);
    }
    void run(Command& command, const Value& input) {
        bool done = false;
        // Error and completion both end the wait, so a refused execution returns as well.
        command.execute(input).subscribe(
            {.error = [&](const Error&) { done = true; }, .completed = [&] { done = true; }});
        runUntil([&] { return done; });
        // The empty save queues behind the changes the execution made, so they are in the store
        // once it is through.
        save([](Context&) {});
    }

    // Resource ids of the rows on screen.
    static std::vector<int64_t> shownIds(const std::vector<ObjectPtr>& rows) {
        std::vector<int64_t> ids;
        for (const auto& row : rows) {
            auto resource = std::dynamic_pointer_cast<DataListModel>(row);
            // A row of another type or without an id becomes -1, so it keeps its place and breaks
            // a comparison instead of dropping out.
            ids.push_back(resource && resource->resourceId ? *resource->resourceId : -1);
        }
        return ids;
    }
    // Stored ids of generation `stamp`, newest first.
    static std::vector<int64_t> storedIds(const std::string& stamp) {
        std::vector<int64_t> ids;
        // Sorted by createTime, not by id; for rows from resourceRow both orders agree, since each
        // higher id is an hour later.
        for (const auto& row : DataListRecord::findAllSortedBy(
                 "createTime", false,
                 Predicate::predicateWithFormat("requestTimeStamp = %@ AND myId = %@", stamp, kUserId)))
            ids.push_back(row->resourceId);
        return ids;
    }
    std::vector<RecordedRequest> requestsOf(const char* operation) const {
        std::vector<RecordedRequest> found;
        for (const auto& request : server.requests()) {
            if (request.operation() == operation) found.push_back(request);
        }
        return found;
    }

    AccountKind kind;
    ScopedDeviceSettings device{"Asia/Shanghai"};
    KAVOViewModelServicesPtr services = std::make_shared<KAVOViewModelServicesImpl>();
};
