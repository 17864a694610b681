#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "Controllers/PageOpeningFixture.h"
#include "View-Models/MyCollection/MyCollectionViewModel.h"
#include "support/SignalRecorder.h"

// The signed-in student's favourites, answered page by page from a script; every video detail
// is known unless a test answers one otherwise.
class MyCollectionFixture : public PageOpeningFixture {
protected:
    using Texts = std::vector<std::string>;
    static constexpr const char* kFavourites = "GetFileStoreListByUserId";
    static constexpr const char* kVideoDetail = "GetVideoDetailInfoByVideoId";

    void SetUp() override {
        PageOpeningFixture::SetUp();
        scriptDetails();
    }

    // A class document favourite with id `id`; tests change what they need.
    static Value::Dictionary favourite(int id, int fileType = 1, const std::string& extension = "pdf") {
        return Value::Dictionary{{"FileStoreId", 9000 + id},
                                 {"FileId", std::to_string(id)},
                                 {"FileName", "收藏" + std::to_string(id)},
                                 {"FileType", fileType},
                                 {"FileExt", extension},
                                 {"Attribute", "class"},
                                 {"ClassCode", "C1601"},
                                 {"ClassName", "高一数学提高班"},
                                 {"ResourcePath", "/class/C1601/"},
                                 {"SystemName", "f" + std::to_string(id)},
                                 {"HasStored", 1},
                                 {"StoredCount", 4},
                                 {"PraiseCount", 2},
                                 {"CommentedCount", 1},
                                 {"ViewCount", 9},
                                 {"IsView", 0}};
    }
    static Value favourites(int first, int last) {
        Value::Array list;
        for (int id = first; id <= last; ++id) list.push_back(favourite(id));
        return list;
    }

    // What the school's pages do with favourites removed since they were kept: drop them so that
    // the later ones move up a place (as the demo school does), leave their places empty, or list
    // them still.
    enum class Paging { Shifts, KeepsPlaces, StillLists };

    // Answers the favourites `first` to `last` ten a page by position, and removes one the app
    // names; the pages treat the removed ones as `paging` says.
    void keepFavourites(int first, int last, Paging paging = Paging::Shifts) {
        auto kept = std::make_shared<KeptFavourites>();
        for (int id = first; id <= last; ++id) kept->rows.push_back(favourite(id));
        school = kept;
        server.reply("/Index", kFavourites, [kept, paging](const RecordedRequest& request) {
            size_t page = std::stoul(request.field("pageIndex").value_or("1"));
            return courseReply(kept->page(page, paging));
        });
        server.reply("/Index", "DeleteFileStore", [kept](const RecordedRequest& request) {
            kept->remove(request.field("id").value_or(""));
            return courseReply(Value());
        });
    }
    // The school no longer keeps the favourite of file `fileId`, as after a removal on an opened page.
    void schoolForgets(const std::string& fileId) { school->remove(fileId); }
    // The school removes the favourite shown as `name`, and the screen notes it as removed.
    void removeShown(MyCollectionViewModel& collection, const std::string& name) {
        for (const auto& section : *collection.dataSource.get()) {
            auto shown = section.at(0).objectAs<MyFileStore>();
            if (shown->fileName != name) continue;
            schoolForgets(shown->fileId.value_or(""));
            collection.deleteArr.push_back(shown);
            return;
        }
        ADD_FAILURE() << name << " is not shown";
    }
    static Value::Array namesFrom(int first, int last, const std::set<int>& removed = {}) {
        Value::Array names;
        for (int id = first; id <= last; ++id) {
            if (!removed.contains(id)) names.push_back("收藏" + std::to_string(id));
        }
        return names;
    }

    void answerPages(std::vector<ScriptedReply> pages) {
        server.reply("/Index", kFavourites, [pages](const RecordedRequest& request) {
            size_t page = std::stoul(request.field("pageIndex").value_or("1"));
            return page - 1 < pages.size() ? pages[page - 1] : courseReply(Value::Array{});
        });
    }
    void answerDetail(const std::string& id, ScriptedReply reply) {
        details[id] = std::move(reply);
        scriptDetails();
    }
    void scriptDetails() {
        server.reply("/Index", kVideoDetail, [details = details](const RecordedRequest& request) {
            std::string id = request.field("videoId").value_or("");
            auto special = details.find(id);
            if (special != details.end()) return special->second;
            return courseReply(Value::Dictionary{
                {"data",
                 Value::Dictionary{{"id", id}, {"cc_image_0", "http://img/" + id}, {"cc_id", "cc-" + id}}}});
        });
    }

    // Loads page `pageIndex` and waits for the load to end; its events.
    Texts load(MyCollectionViewModel& collection, const std::string& pageIndex,
               const std::string& name = "") {
        collection.requestModel->pageindex = pageIndex;
        collection.requestModel->filename = name;
        SignalRecorder<Value> execution(collection.requestDataCommand->execute(collection.requestModel));
        runUntil([&] { return !execution.events().empty() && execution.events().back() == "completed"; });
        return execution.events();
    }

    static Value::Array namesOf(const MyCollectionViewModel& collection) {
        Value::Array names;
        if (auto sections = collection.dataSource.get()) {
            for (const auto& section : *sections)
                names.push_back(section.at(0).objectAs<MyFileStore>()->fileName.value_or(""));
        }
        return names;
    }

    std::map<std::string, ScriptedReply> details;

private:
    // The school's favourites in its order; answered from the server's threads.
    struct KeptFavourites {
        std::mutex mutex;
        std::vector<Value> rows;
        std::set<std::string> removed;

        void remove(const std::string& fileId) {
            std::lock_guard lock(mutex);
            removed.insert(fileId);
        }
        Value page(size_t page, Paging paging) {
            std::lock_guard lock(mutex);
            if (page == 0) return Value::Array{};
            auto gone = [&](const Value& row) { return removed.contains(row["FileId"].string()); };
            std::vector<Value> listed = rows;
            if (paging == Paging::Shifts) std::erase_if(listed, gone);
            Value::Array shown;
            for (size_t at = (page - 1) * 10; at < std::min(listed.size(), page * 10); ++at) {
                if (paging != Paging::KeepsPlaces || !gone(listed[at])) shown.push_back(listed[at]);
            }
            return shown;
        }
    };
    std::shared_ptr<KeptFavourites> school;
};
