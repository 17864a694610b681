#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Foundation/RunLoop.h"
#include "Platform/Http/HttpSessionManager.h"
#include "Platform/UIKit/UIImageView.h"
#include "demo-school/FakeSchoolServer.h"
#include "support/HeldReplies.h"

namespace {

constexpr const char* kRequestPlaceholder = "icon_portrait";

// An image view asked for one thing and then another, with the answer to the first arriving late.
// Pictures load through a loader that keeps each load until the test answers it; a person's
// portrait is looked up on the test's server, whose answers wait until the test lets them go.
class ImageViewRequestsTest : public ::testing::Test {
protected:
    // What the view is asked to show.
    struct Request {
        enum class Kind { address, person, picture, nothing } kind;
        // The address's or person's name, or the picture's.
        std::string name;
    };

    void SetUp() override {
        RunLoop::main().reset();
        UIImageView::setImageLoader(
            [loads = loads](const std::string& url, size_t, UIImageView::LoadCompletion done) {
                loads->push_back({url, std::move(done)});
            });
    }
    // Starts anew: no load kept, no look-up answered or held.
    void startAnew() {
        loads->clear();
        answered.clear();
        held = std::make_unique<HeldReplies>();
        server.reply("/portrait", "",
                     held->hold(HeldReplies::byQuery("person"), [](const RecordedRequest& request, size_t) {
                         return ScriptedReply::raw(200, "text/plain",
                                                   addressOf(request.queryValue("person").value_or("")));
                     }));
    }
    void TearDown() override {
        held.reset();
        UIImageView::setImageLoader(nullptr);
        RunLoop::main().reset();
    }

    static std::string addressOf(const std::string& name) { return "http://pictures.test/" + name + ".png"; }

    void ask(UIImageView& view, const Request& request) {
        switch (request.kind) {
            case Request::Kind::address:
                view.setImageWithURL(addressOf(request.name), UIImage::imageNamed(kRequestPlaceholder));
                break;
            case Request::Kind::person:
                view.setImageWithLookup(
                    [this, person = request.name](UIImageView::LookupAnswer answer) {
                        session.GETData(
                            server.url("/portrait?person=" + person),
                            [this, person, answer](int, const std::string& address) {
                                answer.showURL(address);
                                ++answered[person];
                            },
                            [](int, const HttpError& error) { ADD_FAILURE() << error.description; });
                    },
                    UIImage::imageNamed(kRequestPlaceholder));
                break;
            case Request::Kind::picture:
                view.setImage(UIImage::imageNamed(request.name));
                break;
            case Request::Kind::nothing:
                view.setImage(nullptr);
                break;
        }
    }

    // Answers what `request` waits for, if anything: a person's address, then the picture at an
    // address; returns once the view has had its turn with each.
    void answer(const Request& request) {
        if (request.kind == Request::Kind::person) {
            ASSERT_TRUE(RunLoop::main().runUntil([&] { return held->arrived(request.name) == 1; }));
            held->letGo(request.name);
            ASSERT_TRUE(RunLoop::main().runUntil([&] { return answered[request.name] == 1; }));
        }
        if (request.kind == Request::Kind::person || request.kind == Request::Kind::address) {
            for (const Load& load : *loads) {
                if (load.url == addressOf(request.name))
                    load.done(std::make_shared<UIImage>(request.name + ".png", CGSizeMake(40, 40)));
            }
            bool reached = false;
            RunLoop::main().post([&] { reached = true; });
            ASSERT_TRUE(RunLoop::main().runUntil([&] { return reached; }));
        }
    }

    bool askedToLoad(const std::string& url) const {
        for (const Load& load : *loads) {
            if (load.url == url) return true;
        }
        return false;
    }

    static std::string shownName(const UIImageView& view) {
        return view.image() ? view.image()->displayName() : "";
    }

    struct Load {
        std::string url;
        UIImageView::LoadCompletion done;
    };
    std::shared_ptr<std::vector<Load>> loads = std::make_shared<std::vector<Load>>();
    std::map<std::string, int> answered;
    FakeSchoolServer server;
    // Made anew for each case; goes before the server.
    std::unique_ptr<HeldReplies> held;
    HttpSessionManager session;
};

}  // namespace

// Whoever asks, the view shows what it was asked for last: the answer to what it was asked before
// never lands, whether it comes while the latest request still waits or after it has been answered.
TEST_F(ImageViewRequestsTest, AnAnswerToWhatTheViewWasAskedBeforeNeverLands) {
    using Kind = Request::Kind;
    const struct Case {
        const char* name;
        Request before;
        Request after;
        // What shows once every answer has come, and the address the view then names.
        std::string shown;
        std::string url;
    } cases[] = {
        {"address, then another", {Kind::address, "a"}, {Kind::address, "b"}, addressOf("b"), addressOf("b")},
        {"address, then a person", {Kind::address, "a"}, {Kind::person, "q"}, addressOf("q"), addressOf("q")},
        {"a person, then an address",
         {Kind::person, "p"},
         {Kind::address, "b"},
         addressOf("b"),
         addressOf("b")},
        {"a person, then another", {Kind::person, "p"}, {Kind::person, "q"}, addressOf("q"), addressOf("q")},
        {"address, then a picture", {Kind::address, "a"}, {Kind::picture, "shipin"}, "shipin", ""},
        {"a person, then a picture", {Kind::person, "p"}, {Kind::picture, "shipin"}, "shipin", ""},
        {"address, then cleared", {Kind::address, "a"}, {Kind::nothing, ""}, "", ""},
        {"a person, then cleared", {Kind::person, "p"}, {Kind::nothing, ""}, "", ""},
    };
    for (const Case& c : cases) {
        for (bool lateComesFirst : {true, false}) {
            SCOPED_TRACE(std::string(c.name) +
                         (lateComesFirst ? ", the late answer first" : ", the late answer last"));
            startAnew();
            auto view = std::make_shared<UIImageView>(CGRectMake(0, 0, 40, 40));
            ask(*view, c.before);
            ask(*view, c.after);
            bool waits = c.after.kind == Kind::address || c.after.kind == Kind::person;
            if (lateComesFirst) {
                answer(c.before);
                EXPECT_EQ(shownName(*view), waits ? kRequestPlaceholder : c.shown)
                    << "while the latest waits";
                EXPECT_EQ(view->imageURL(), c.after.kind == Kind::address ? c.url : "");
            }
            answer(c.after);
            if (!lateComesFirst) answer(c.before);

            EXPECT_EQ(shownName(*view), c.shown);
            EXPECT_EQ(view->imageURL(), c.url);
            if (c.before.kind == Kind::person)
                EXPECT_FALSE(askedToLoad(addressOf(c.before.name)))
                    << "the earlier person's portrait was asked for";
        }
    }
}
