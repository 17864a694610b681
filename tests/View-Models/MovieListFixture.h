#pragma once

#include <future>
#include <memory>
#include <string>
#include <vector>

#include "Models/Items/MovieListModel.h"
#include "Models/Records/MovieListRecord.h"
#include "View-Models/Movie/MovieViewModel.h"
#include "View-Models/ResourceListFixture.h"
#include "View-Models/VideoDetailScript.h"
#include "support/SignalRecorder.h"

// The signed-in student of the resource list fixture with the video list instead: stored video
// rows in generations, a course service that answers the video lists and the thumbnail lookups
// from a script (every lookup known unless a test holds or breaks it), and the video list's
// view model. Video n (1 to 199) is "V<n>"; a higher n is newer.
class MovieListFixture : public ResourceListFixture {
protected:
    using Texts = std::vector<std::string>;
    using Ids = std::vector<int64_t>;

    static constexpr const char* kVideoStamped = "GetStudentVideoListFromClassAndSubscriptionWithTimeStamp";
    static constexpr const char* kVideoPlain = "GetStudentVideoListFromClassAndSubscription";
    static constexpr const char* kDetail = VideoDetailScript::kOperation;

    void SetUp() override {
        ResourceListFixture::SetUp();
        scriptDetails();
    }

    static std::string videoId(int64_t n) { return "V" + std::to_string(n); }
    static Value videoRow(int64_t n) {
        return Value::Dictionary{{"VideoId", videoId(n)},
                                 {"Id", n + 1000},
                                 {"VideoName", "视频" + std::to_string(n)},
                                 {"CreateTime", createTimeOf(n)},
                                 {"Attribute", "class"},
                                 {"ClassCode", "C1"},
                                 {"ClassName", "高一数学提高班"},
                                 {"ClassVideoId", "CV" + std::to_string(n)},
                                 {"Subject", "数学"},
                                 {"CommentedCount", "2"},
                                 {"PraisedCount", 3},
                                 {"LimitViewCount", 5},
                                 {"MyViewCount", 2}};
    }
    static Value videoRows(const Ids& ids) {
        Value::Array list;
        for (int64_t n : ids) list.push_back(videoRow(n));
        return list;
    }
    // The pair a lookup of `id` gives.
    static Value thumbnail(const std::string& id) { return Value::Array{"http://img/" + id, "cc-" + id}; }

    // Stored rows of the user in generation `stamp`, with their thumbnails.
    void storeVideos(const Ids& ids, const std::string& stamp) {
        std::vector<Value> values;
        for (int64_t n : ids) {
            auto model = JsonModel::modelOfClass<MovieListModel>(videoRow(n));
            model->requestTimeStamp = stamp;
            model->imageUrl = thumbnail(videoId(n))[0].string();
            model->ccId = thumbnail(videoId(n))[1].string();
            values.push_back(MovieListModel::mapping().dictionaryValue(*model));
        }
        save([values](Context& context) {
            for (const Value& row : values)
                ModelRecordMapping(MovieListRecord::entityDescription()).insertModel(row, context);
        });
    }
    void storeVideoGenerations(const std::string& last, const std::string& current) {
        save([last, current](Context& context) {
            auto record = CacheInfoRecord::createEntity(context);
            record->myId = kUserId;
            record->videoLastTimeStamp = last;
            record->videoCurrentTimeStamp = current;
        });
    }

    // Page n of `operation` answers pages[n - 1] (empty past the last).
    void answerVideoPages(std::vector<Value> pages, const char* operation = kVideoStamped) {
        server.reply("/Index", operation, [pages](const RecordedRequest& request) {
            size_t page = std::stoul(request.field("pageindex").value_or("1"));
            Value data = page - 1 < pages.size() ? pages[page - 1] : Value(Value::Array{});
            return ScriptedReply::json(Value::Dictionary{{"State", 1}, {"Error", ""}, {"Data", data}});
        });
    }
    void breakVideos() { breakResources(kVideoStamped); }

    // Lookups of `id` get `reply` instead of the known pair.
    void answerDetail(const std::string& id, ScriptedReply reply) {
        videoDetails.answer(id, std::move(reply));
    }
    // The lookup of `id` is answered only once `release` is set.
    void holdDetail(const std::string& id) { videoDetails.hold(id); }
    void scriptDetails() { videoDetails.install(); }

    std::shared_ptr<MovieViewModel> makeVideoList() { return create<MovieViewModel>(services); }

    // Starts `command` with the list's request model at `page`; the recorder hears its events.
    std::unique_ptr<SignalRecorder<Value>> start(Command& command, MovieViewModel& list,
                                                 const std::string& page) {
        list.requestModel->pageindex = page;
        return std::make_unique<SignalRecorder<Value>>(command.execute(list.requestModel));
    }
    // Runs the list's request command at `page` to its end, then the store changes it queued;
    // gives the execution's events.
    Texts loadVideos(MovieViewModel& list, const std::string& page) {
        auto execution = start(*list.requestDataCommand, list, page);
        runUntil([&] { return !execution->events().empty() && execution->events().back() == "completed"; });
        save([](Context&) {});
        return execution->events();
    }

    // Video numbers of item models, in order (-1 for another item).
    static Ids videoNumbers(const std::vector<ObjectPtr>& rows) {
        Ids ids;
        for (const auto& row : rows) {
            auto video = std::dynamic_pointer_cast<MovieListModel>(row);
            ids.push_back(video && video->videoId ? std::stoll(video->videoId->substr(1)) : -1);
        }
        return ids;
    }
    static Ids shownVideos(const MovieViewModel& list) {
        std::vector<ObjectPtr> rows;
        if (const auto& sections = list.dataSource.get()) {
            for (const auto& section : *sections) rows.push_back(section.at(0).object());
        }
        return videoNumbers(rows);
    }
    // Stored video numbers of generation `stamp`, newest first.
    static Ids storedVideos(const std::string& stamp) {
        Ids ids;
        for (const auto& row : MovieListRecord::findAllSortedBy(
                 "createTime", false,
                 Predicate::predicateWithFormat("requestTimeStamp = %@ AND myId = %@", stamp, kUserId)))
            ids.push_back(std::stoll(row->videoId.substr(1)));
        return ids;
    }

    std::promise<void> release;
    VideoDetailScript videoDetails{server, release.get_future().share()};
};
