/*
 * Checks how phone numbers, mail addresses, web addresses and map places are handed to the
 * device's other apps. The application object and the call recorder are shared and keep what was
 * asked of them, so the fixture clears both around each test. For each address, either one URL is
 * opened or one alert explains the failure, and the cases check that the other did not happen. Map
 * requests are read back from the recorder.
 */
#include <gtest/gtest.h>

#include <functional>

#include "Platform/Components/CallRecorder.h"
#include "Platform/UIKit/UIAlertView.h"
#include "Platform/UIKit/UIApplication.h"
#include "Utils/OpenURLManager.h"

class OpenURLManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        UIApplication::sharedApplication().reset();
        CallRecorder::shared().clear();
    }
    void TearDown() override {
        // The test closes each alert by its button; this removes one that stays up when an
        // assertion ends the test early.
        SystemAlert::removeAllShownAlerts();
        UIApplication::sharedApplication().reset();
        CallRecorder::shared().clear();
    }
};

TEST_F(OpenURLManagerTest, OpensWhatTheDeviceCanOpenAndOtherwiseSaysWhy) {
    // In the two cases with a malformed address the device could open anything, so the alert can
    // only come from the address: one holds a space, the other the escape "%G1", where G is no hex
    // digit. A valid escape such as "%E6" is passed on unchanged, neither decoded nor escaped a
    // second time.
    struct Case {
        const char* name;
        std::function<void()> open;
        bool deviceCanOpen;
        const char* openedURL;  // null: nothing opened
        const char* alertTitle;
        const char* alertMessage;
    } cases[] = {
        {"telephone", [] { OpenURLManager::callTelWithPhoneNumber("13812345678"); }, true,
         "tel://13812345678", nullptr, nullptr},
        {"no telephone", [] { OpenURLManager::callTelWithPhoneNumber("13812345678"); }, false, nullptr,
         "不能电话功能", "您的设备可能不支持电话功能"},
        {"mail", [] { OpenURLManager::callEmailWithemail("kefu@kavo.cn"); }, true, "mailto://kefu@kavo.cn",
         nullptr, nullptr},
        {"no mail", [] { OpenURLManager::callEmailWithemail("kefu@kavo.cn"); }, false, nullptr,
         "不能打开邮件客户端", "您的设备可能不支持邮件功能"},
        {"www gets a scheme", [] { OpenURLManager::callWebBrowserWithURL("www.kavo.cn/a?b=1"); }, true,
         "http://www.kavo.cn/a?b=1", nullptr, nullptr},
        {"other addresses stay", [] { OpenURLManager::callWebBrowserWithURL("https://kavo.cn/%E6%95%B0"); },
         true, "https://kavo.cn/%E6%95%B0", nullptr, nullptr},
        {"a space makes no URL", [] { OpenURLManager::callWebBrowserWithURL("www.kavo.cn/数 学"); }, true,
         nullptr, "不能打开该网站", "您的网址可能不正确"},
        {"a broken escape makes no URL", [] { OpenURLManager::callTelWithPhoneNumber("138%G1"); }, true,
         nullptr, "不能电话功能", "您的设备可能不支持电话功能"},
        {"no browser", [] { OpenURLManager::callWebBrowserWithURL("www.kavo.cn"); }, false, nullptr,
         "不能打开该网站", "您的网址可能不正确"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UIApplication& application = UIApplication::sharedApplication();
        // The opened URLs are compared as a whole list, so those of the previous case must be
        // gone.
        application.reset();
        application.setURLOpenHandler([&](const std::string&) { return c.deviceCanOpen; });
        c.open();
        if (c.openedURL) {
            EXPECT_EQ(application.openedURLs(), std::vector<std::string>{c.openedURL});
            EXPECT_EQ(SystemAlert::topAlert(), nullptr);
        } else {
            EXPECT_TRUE(application.openedURLs().empty());
            auto alert = SystemAlert::topAlert();
            ASSERT_TRUE(alert);
            EXPECT_EQ(alert->title(), c.alertTitle);
            EXPECT_EQ(alert->message(), c.alertMessage);
            EXPECT_EQ(alert->buttonTitles(), std::vector<std::string>{"确定"});
            // The tap also closes the alert, which the next case needs when it expects no alert on
            // the screen.
            EXPECT_TRUE(alert->tapButtonWithTitle("确定"));
        }
    }
}

TEST_F(OpenURLManagerTest, MapsShowsThePlaceUnderItsNameOrAsTheDestination) {
    OpenURLManager::callMapShowPathFromCurrentLocationTo({31.2304, 121.4737}, "徐汇区漕溪北路88号");
    // Without a name the place still needs a street text, and "目的地" is put in its stead.
    OpenURLManager::callMapShowPathFromCurrentLocationTo({39.9, 116.4}, std::nullopt);

    auto calls = CallRecorder::shared().calls("Maps");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].name, "openInMapsWithLaunchOptions");
    EXPECT_DOUBLE_EQ(calls[0].arguments["latitude"].number(), 31.2304);
    EXPECT_DOUBLE_EQ(calls[0].arguments["longitude"].number(), 121.4737);
    EXPECT_EQ(calls[0].arguments["addressDictionary"]["Street"].string(), "徐汇区漕溪北路88号");
    // No launch options are passed, so the maps app receives the place alone, without a travel
    // mode.
    EXPECT_TRUE(calls[0].arguments["launchOptions"].isNull());
    EXPECT_EQ(calls[1].arguments["addressDictionary"]["Street"].string(), "目的地");
}
