#pragma once

#include <map>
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
};
