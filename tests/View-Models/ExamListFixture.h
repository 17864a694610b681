/*
 * Extends the resource list fixture to the test list. Rows for server replies and for the local
 * store both start from examRow, so the two sides agree on ids and times. A test stores rows and
 * their generation stamps as needed, scripts pages with answerExamPages, builds the list with
 * makeTestList and loads it with loadTests. The id helpers then reduce screen and store to lists
 * of numbers that can be compared directly.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Models/Items/ExamListModel.h"
#include "Models/Records/ExamListRecord.h"
#include "View-Models/ResourceListFixture.h"
#include "View-Models/Testing/TestingViewModel.h"

// The resource list's signed-in student and frozen clock, with a course service that answers the
// test lists from a script, cached test rows in generations, and the test list's view model.
class ExamListFixture : public ResourceListFixture {
protected:
    static constexpr const char* kExamStamped = "GetExamListByStudentFromClassAndSubscriptionWithTimeStamp";
    static constexpr const char* kExamPlain = "GetExamListByStudentFromClassAndSubscription";

    // A reply row of test `id` (1 to 199), sent with a numeric "ExamId"; a higher id is newer.
    static Value examRow(int64_t id) {
        // The three ids are kept apart by fixed offsets: test 7 has "Id" 1007 and "SourceId" 5007,
        // so using the wrong one shows up in a comparison.
        return Value::Dictionary{{"ExamId", id},
                                 {"Id", id + 1000},
                                 {"ExamName", "测试" + std::to_string(id)},
                                 {"CreateTime", createTimeOf(id)},
                                 {"EndDate", "2016-04-01 10:00:00"},
                                 {"IsRead", 0},
                                 {"SourceId", id + 5000},
                                 {"Attribute", "class"},
                                 {"Subject", "数学"}};
    }
    static Value examRows(const std::vector<int64_t>& ids) {
        Value::Array list;
        for (int64_t id : ids) list.push_back(examRow(id));
        return list;
    }

    // Turns a reply row into a model and then into the dictionary the record mapping takes, so
    // stored rows have the form of real ones. The stamp is set on the model because a reply row
    // has none.
    void storeExams(const std::vector<int64_t>& ids, const std::string& stamp) {
        std::vector<Value> values;
        for (int64_t id : ids) {
            auto model = JsonModel::modelOfClass<ExamListModel>(examRow(id));
            model->requestTimeStamp = stamp;
            values.push_back(ExamListModel::mapping().dictionaryValue(*model));
        }
        // The rows are built beforehand and captured by value, so the change does not depend on
        // locals of this method.
        save([values](Context& context) {
            for (const Value& row : values)
                ModelRecordMapping(ExamListRecord::entityDescription()).insertModel(row, context);
        });
    }
    // Records which stamps count as the last and the current generation for the user. It creates a
    // new record on each call, so a second call would leave two for the same user.
    void storeExamGenerations(const std::string& last, const std::string& current) {
        save([last, current](Context& context) {
            auto record = CacheInfoRecord::createEntity(context);
            record->myId = kUserId;
            record->examLastTimeStamp = last;
            record->examCurrentTimeStamp = current;
        });
    }

    void answerExamPages(std::vector<Value> pages, const char* operation = kExamStamped) {
        server.reply("/Index", operation, [pages](const RecordedRequest& request) {
            // Pages count from 1, and a request without an index gets the first. The index must be
            // numeric, or stoul throws.
            size_t page = std::stoul(request.field("pageindex").value_or("1"));
            // A page past the end is a successful, empty answer: with two pages, index 3 gives 2 <
            // 2, which is false. Index 0 ends there too, as the unsigned subtraction wraps to a
            // huge number.
            Value data = page - 1 < pages.size() ? pages[page - 1] : Value(Value::Array{});
            return ScriptedReply::json(Value::Dictionary{{"State", 1}, {"Error", ""}, {"Data", data}});
        });
    }

    std::shared_ptr<TestingViewModel> makeTestList() { return create<TestingViewModel>(services); }

    // Loads page `page` of the list and waits for the page and the store changes it queued.
    void loadTests(TestingViewModel& list, const std::string& page) {
        // currentPageIndex() returns something assignable, and the page must be in place before
        // the command runs, since the command gets an empty value.
        list.currentPageIndex() = page;
        run(*list.requestDataCommand, Value());
    }

    static std::vector<int64_t> examIds(const std::vector<ObjectPtr>& rows) {
        std::vector<int64_t> ids;
        for (const auto& row : rows) {
            auto exam = std::dynamic_pointer_cast<ExamListModel>(row);
            // A row that is not a test or has no id becomes -1, so it keeps its place and shows as
            // a difference. The id is text in the model although the reply sends a number.
            ids.push_back(exam && exam->examId ? std::stoll(*exam->examId) : -1);
        }
        return ids;
    }
    // Ids of the rows of the only section on screen.
    std::vector<int64_t> shownExamIds(const TestingViewModel& list) const {
        std::vector<ObjectPtr> rows;
        auto sections = list.dataSource.get();
        // Covers both a missing data source and one without sections; either gives an empty list.
        if (sections && !sections->empty()) {
            for (const Value& row : sections->front()) rows.push_back(row.object());
        }
        return examIds(rows);
    }
    // Newest first, which is also descending by id, as a higher id has a later creation time. Rows
    // of other stamps or other users are left out.
    static std::vector<int64_t> storedExamIds(const std::string& stamp) {
        std::vector<int64_t> ids;
        for (const auto& row : ExamListRecord::findAllSortedBy(
                 "createTime", false,
                 Predicate::predicateWithFormat("requestTimeStamp = %@ AND myId = %@", stamp, kUserId)))
            ids.push_back(std::stoll(row->examId));
        return ids;
    }
};
