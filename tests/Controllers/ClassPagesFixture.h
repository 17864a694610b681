#pragma once

#include <memory>
#include <string>
#include <vector>

#include "AppDelegate.h"
#include "Platform/UIKit/UINavigationController.h"
#include "Utils/KAVONavigationControllerStack.h"
#include "support/HomeFixture.h"

// A signed-in student (code S2016001 at school 12) with the app's navigation set up, for the
// class, teacher and classmate pages, and the school's two envelopes.
class ClassPagesFixture : public HomeFixture {
protected:
    static constexpr const char* kStudentCode = "S2016001";

    void SetUp() override {
        HomeFixture::SetUp();
        signIn({.type = 1, .schoolId = 12, .code = kStudentCode});
        showMessages();
        app = installDelegate(nullptr);
        // The student's class codes, which a class page asks for; none unless a test says so.
        server.reply("/imserver/class/getmyclass.do", "", imReply(Value::Array{}));
    }

    static ScriptedReply imReply(const Value& data, int status = 1, const std::string& message = "成功") {
        return ScriptedReply::json(
            Value::Dictionary{{"status", status}, {"message", message}, {"data", data}});
    }
    static ScriptedReply courseReply(const Value& data, int state = 1, const std::string& error = "") {
        return ScriptedReply::json(Value::Dictionary{{"State", state}, {"Error", error}, {"Data", data}});
    }
    static ScriptedReply broken() {
        return ScriptedReply::raw(500, "text/html", "<h1>Internal Server Error</h1>");
    }

    UINavigationControllerPtr navigation() const {
        return app->navigationControllerStack->topNavigationController();
    }

    // Shows `screen` as the only one and waits until it has appeared.
    void show(const std::shared_ptr<UIViewController>& screen) {
        navigation()->setViewControllers({screen}, false);
        runUntil(
            [screen] { return screen->appearanceState() == UIViewController::AppearanceState::Appeared; });
    }

    std::vector<RecordedRequest> requestsTo(const std::string& path) const {
        std::vector<RecordedRequest> found;
        for (const auto& request : server.requests()) {
            if (request.path == path) found.push_back(request);
        }
        return found;
    }

    std::shared_ptr<AppDelegate> app;
};
