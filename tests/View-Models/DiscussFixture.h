/*
 * Provides the common ground for tests of a discussion: scripted comment pages and posts, the item
 * discussed and its counters. A test picks the item, by useResource or by assigning it, before
 * makeDiscussion, because the view model receives item and counters when it is created. Requests
 * are then read back from the server's record through requestsOf.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Models/Items/DataListModel.h"
#include "Models/Items/ViewInteractiveModel.h"
#include "View-Models/Discuss/DiscussViewModel.h"
#include "support/CommentPages.h"
#include "support/HomeFixture.h"
#include "support/RecordingServices.h"

// A signed-in student discussing one item over a course service that answers comment pages from
// a script and an avatar service that knows every author.
class DiscussFixture : public HomeFixture {
protected:
    static constexpr const char* kCommentList = "GetCommentList";
    static constexpr const char* kAddComment = "AddComment";

    void SetUp() override {
        HomeFixture::SetUp();
        signIn({});
        showMessages();
        server.reply("/API_User/avatar", "", [](const RecordedRequest& request) {
            return ScriptedReply::raw(200, "text/plain",
                                      "http://img/" + request.queryValue("userId").value_or(""));
        });
    }

    static Value comments(int first, int last, int authors = 3) { return commentRows(first, last, authors); }
    void answerPages(std::vector<Value> pages, int64_t total) {
        answerCommentPages(server, std::move(pages), total);
    }
    void answerPosts(int state, const std::string& error = "") {
        server.reply(
            "/Index", kAddComment,
            ScriptedReply::json(Value::Dictionary{{"State", state}, {"Error", error}, {"Data", Value()}}));
    }

    // A resource of id 42 with its counters.
    void useResource(int64_t comments = 0, int64_t stored = 4, int64_t praised = 5) {
        auto resource = std::make_shared<DataListModel>();
        resource->resourceId = 42;
        resource->attribute = "class";
        resource->classcode = "C1501";
        resource->commentedCount = comments;
        resource->storedCount = stored;
        resource->praisedCount = praised;
        resource->hasStored = 0;
        resource->hasPraised = 0;
        // The item and the counters come from the same resource, so they start from the same
        // numbers. Until this method has run, counters is null.
        item = resource;
        counters = ViewInteractiveModel::initWithObject(resource);
    }

    std::shared_ptr<DiscussViewModel> makeDiscussion() {
        return create<DiscussViewModel>(
            services, Value::Dictionary{{"dataListModel", item}, {"interactiveModel", counters}});
    }

    bool executing(Command& command) const {
        bool value = false;
        // Reads the present state, relying on executing() to send it on subscription. take(1) then
        // ends the subscription, so the lambda does not keep writing to a local that is gone.
        command.executing().take(1).subscribeNext([&](bool running) { value = running; });
        return value;
    }

    std::vector<RecordedRequest> requestsOf(const std::string& operation) const {
        std::vector<RecordedRequest> found;
        for (const auto& request : server.requests()) {
            // Course requests share the path "/Index" and are told apart by operation, while
            // avatar requests are found by path; one argument serves for both.
            if (request.operation() == operation || request.path == operation) found.push_back(request);
        }
        return found;
    }

    std::shared_ptr<RecordingServices> services = std::make_shared<RecordingServices>();
    ObjectPtr item;
    std::shared_ptr<ViewInteractiveModel> counters;
};
