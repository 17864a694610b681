#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Models/Records/AccountRecord.h"
#include "Models/Records/StoreModel.h"
#include "Models/SessionKeychain.h"
#include "Platform/CoreData/CoreDataStack.h"
#include "Platform/UIKit/UIScreen.h"
#include "Platform/UIKit/UIWindow.h"
#include "Utils/Chat/RongIMDataSource.h"
#include "Utils/KAVOHudUtils.h"
#include "support/HostileNumbers.h"
#include "support/ShellFixture.h"

// A signed-in device for the home screen and the study hub: the app's store open, a session and
// an account row of the given kind, the overlay fresh, and helpers for the course service's
// statistics call.
class HomeFixture : public ShellFixture {
protected:
    static constexpr const char* kUserId = "20001";
    static constexpr const char* kStatistics = "GetLatestResourceVideoExamStatistics";

    struct AccountKind {
        int64_t type = 1;
        int64_t schoolId = 12;
        std::string code = "S2016001";
    };

    void SetUp() override {
        ShellFixture::SetUp();
        KAVOHudUtils::shareInstance().reset();
        CoreDataStack::setupCoreDataStackWithStoreNamed("KAVO49.sqlite", mergedModel());
    }

    void TearDown() override {
        if (messageWindow) messageWindow->setHidden(true);
        RongIMDataSource::shareInstance()->setDelegate(nullptr);
        KAVOHudUtils::shareInstance().reset();
        ShellFixture::TearDown();
    }

    // The session and account row the sign-in leaves; `password` as typed.
    void signIn(const AccountKind& kind, const std::string& loginName = "13812345678",
                const std::string& password = "Pa55 word中") {
        SessionKeychain::setUserId(kUserId);
        SessionKeychain::setRawLogin(loginName);
        EXPECT_TRUE(SessionKeychain::setPassword(password));
        EXPECT_TRUE(SessionKeychain::setAccessToken("at-20001-secret"));
        save([kind](Context& context) {
            auto account = AccountRecord::createEntity(context);
            account->userId = kUserId;
            account->type = kind.type;
            account->schoolId = kind.schoolId;
            account->code = kind.code;
        });
    }

    // Runs a background save and the main loop until it has completed.
    void save(CoreDataStack::SaveBlock block) {
        bool saved = false;
        CoreDataStack::saveWithBlock(std::move(block), [&saved](bool, const std::string&) { saved = true; });
        runUntil([&] { return saved; });
    }

    void replyStatistics(int state, const Value& data) {
        server.reply("/Index", kStatistics,
                     hostileReply(ScriptedReply::json(
                         Value::Dictionary{{"State", state}, {"Error", "统计失败"}, {"Data", data}})));
    }

    std::vector<RecordedRequest> statisticsRequests() const {
        std::vector<RecordedRequest> found;
        for (const auto& request : server.requests()) {
            if (request.operation() == kStatistics) found.push_back(request);
        }
        return found;
    }

    // The overlay shows its messages in the key window: without one, none would be seen.
    void showMessages() {
        messageWindow = std::make_shared<UIWindow>(UIScreen::mainScreen().bounds());
        messageWindow->makeKeyAndVisible();
    }

    // The message the overlay shows now; empty when none.
    static std::string shownMessage() {
        auto hud = KAVOHudUtils::shareInstance().msgHUD;
        return hud ? hud->detailsLabelText : "";
    }

    std::shared_ptr<UIWindow> messageWindow;
};
