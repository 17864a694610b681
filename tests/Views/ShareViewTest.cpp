/*
 * Checks which route a share takes for each kind of content and target: a request to the share
 * library, a message sent directly to WeChat, or nothing at all. Tests build a sheet in the
 * window, tap a target by its tag and then read back the requests that the shared ShareLibrary and
 * WeChatApi objects recorded. Whether a client counts as installed is decided by the URL handler a
 * test sets. Further tests cover the missing-client alert, closing and layout.
 */
#include <gtest/gtest.h>

#include <optional>

#include "Platform/Sharing/ShareLibrary.h"
#include "Platform/UIKit/UIAlertView.h"
#include "Views/ShareButton.h"
#include "Views/ShareView.h"
#include "support/WidgetFixture.h"

namespace {

class ShareViewTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        WeChatApi::shared().registerApp("wx-test");
        // Only these three extensions get a named thumbnail here. The table below relies on "xyz"
        // having none, and on "jpg" using the item's own picture instead.
        for (const char* thumbnail : {"pdf", "mp3", "wma"}) UIImage::registerNamedImage(thumbnail, {60, 60});
    }

    void setInstalled(bool weChat, bool qq) {
        UIApplication::sharedApplication().setURLOpenHandler([weChat, qq](const std::string& url) {
            if (url == "weixin://") return weChat;
            return url != "mqq://" || qq;
        });
    }

    // The preview address is fixed and differs from the file address, so a test can tell which of
    // the two was shared. The sheet is added to the window so that simulated touches reach it.
    std::shared_ptr<ShareView> sheet(uint64_t contentType, const std::string& extension,
                                     const std::string& url) {
        auto view = std::make_shared<ShareView>(CGRectMake(0, 0, 320, 568), contentType);
        view->title = "第三章 复习";
        view->itemClassName = "初二物理";
        view->resourceUrl = url;
        view->resourcePreviewUrl = "https://school.example/preview/7";
        view->resourceExtension = extension;
        view->resourceImage = itemPicture;
        window->addSubview(view);
        return view;
    }

    // A missing tag or a view of another type makes the cast null and the result false, so the
    // caller's assertion fails instead of a null pointer being used.
    static bool tapTarget(const std::shared_ptr<ShareView>& view, int tag) {
        auto button = std::dynamic_pointer_cast<ShareButton>(view->viewWithTag(tag));
        return button && button->tap();
    }

    UIImagePtr itemPicture = UIImage::imageNamed("downloaded-picture");
};

TEST_F(ShareViewTest, EachKindAndTargetSharesTheRightThing) {
    // Expected request to the share library.
    struct LibraryShare {
        SharePlatformType platform;
        ShareContentType type;
        std::string url;
        std::string image;  // "item" for the item's own picture
    };
    // Expected message sent straight to WeChat, past the share library.
    struct DirectSend {
        WeChatMediaObject::Kind kind;
        std::string url;
        std::string text;
    };
    struct Case {
        const char* name;
        uint64_t contentType;
        std::string extension;
        int tag;
        std::string resourceUrl;
        // At most one of the two optionals is set in a row; with both empty, the tap must send
        // nothing by either route.
        std::optional<LibraryShare> shared;
        std::optional<DirectSend> sent;
    };
    using P = SharePlatformType;
    using T = ShareContentType;
    const std::string file = "https://school.example/files/7";
    const std::string preview = "https://school.example/preview/7";
    // Tag 999 is a WeChat chat, 1001 is moments and 1002 is QQ. Documents and audio skip the
    // library for a chat, while video goes through it even there. Only pdf swaps the file address
    // for the preview; for instance, the jpg row keeps the file address and carries the item's
    // picture.
    const Case cases[] = {
        {"pdf to moments is a web page of the preview", ShareView::Document, "pdf", 1001, file,
         LibraryShare{P::WeChatTimeline, T::WebPage, preview, "pdf"}, std::nullopt},
        {"jpg to QQ is the downloaded picture", ShareView::Document, "jpg", 1002, file,
         LibraryShare{P::QQFriend, T::Image, file, "item"}, std::nullopt},
        {"wma to moments", ShareView::Document, "wma", 1001, file,
         LibraryShare{P::WeChatTimeline, T::Video, file, "wma"}, std::nullopt},
        {"pdf to a chat goes straight to WeChat", ShareView::Document, "pdf", 999, file, std::nullopt,
         DirectSend{WeChatMediaObject::Kind::WebPage, preview, "初二物理"}},
        {"audio to a chat is a music message", ShareView::Audio, "mp3", 999, file, std::nullopt,
         DirectSend{WeChatMediaObject::Kind::Music, file, ""}},
        {"audio to moments", ShareView::Audio, "mp3", 1001, file,
         LibraryShare{P::WeChatTimeline, T::Audio, file, "mp3"}, std::nullopt},
        {"video to a chat", ShareView::Video, "", 999, file,
         LibraryShare{P::WeChatSession, T::WebPage, file, "item"}, std::nullopt},
        {"an empty address is shared empty", ShareView::Video, "", 1002, "",
         LibraryShare{P::QQFriend, T::WebPage, "", "item"}, std::nullopt},
        {"no thumbnail for the extension shares nothing", ShareView::Document, "xyz", 1001, file,
         std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp runs once for the whole table, but the request counts below are per row. The app
        // registration and URL handler are therefore set again after each reset.
        resetComponents();
        WeChatApi::shared().registerApp("wx-test");
        setInstalled(true, true);
        auto view = sheet(c.contentType, c.extension, c.resourceUrl);
        ASSERT_TRUE(tapTarget(view, c.tag));

        auto requests = ShareLibrary::shared().shareRequests();
        // The size has to be asserted before requests[0] is read, since indexing an empty vector
        // is undefined.
        ASSERT_EQ(requests.size(), c.shared ? 1u : 0u);
        if (c.shared) {
            const auto& r = requests[0];
            EXPECT_EQ(r.platform, c.shared->platform);
            EXPECT_EQ(view->platformType, c.shared->platform);
            EXPECT_EQ(r.parameters.type, c.shared->type);
            EXPECT_EQ(r.parameters.url, c.shared->url);
            EXPECT_EQ(r.parameters.text, "初二物理");
            EXPECT_EQ(r.parameters.title, "第三章 复习");
            auto image = r.parameters.images.objectAs<UIImage>();
            ASSERT_NE(image, nullptr);
            if (c.shared->image == "item") {
                // Compares with the very picture handed to the sheet, not just with its name.
                EXPECT_EQ(image, itemPicture);
            } else {
                EXPECT_EQ(image->name(), c.shared->image);
            }
        }
        auto sent = WeChatApi::shared().sentRequests();
        ASSERT_EQ(sent.size(), c.sent ? 1u : 0u);
        if (c.sent) {
            const auto& r = sent[0];
            EXPECT_EQ(r.scene, WeChatScene::Session);
            EXPECT_FALSE(r.textOnly);
            // This differs by kind: the web page repeats the class name as text while the music
            // message leaves it empty. The description holds the class name in both.
            EXPECT_EQ(r.text, c.sent->text);
            EXPECT_EQ(r.message.title, "第三章 复习");
            EXPECT_EQ(r.message.mediaTagName, "第三章 复习");
            EXPECT_EQ(r.message.description, "初二物理");
            EXPECT_EQ(r.message.mediaObject.kind, c.sent->kind);
            EXPECT_EQ(r.message.mediaObject.url, c.sent->url);
            // The extension doubles as the thumbnail's name, so "pdf" and "mp3" must both be
            // registered images.
            EXPECT_EQ(r.message.thumbImage.objectAs<UIImage>()->name(), c.extension);
        }
        // Even the row without a thumbnail stays silent: no request, no message and no alert.
        EXPECT_EQ(SystemAlert::topAlert(), nullptr);
        EXPECT_FALSE(view->isHidden()) << "the sheet stays open";
        view->removeFromSuperview();
    }
}

TEST_F(ShareViewTest, AMissingClientIsToldAndNothingIsSent) {
    struct Case {
        const char* name;
        uint64_t contentType;
        int tag;
        bool weChat;
        bool qq;
        const char* message;
    };
    // Each row removes just one client, so the alert text shows which one the sheet looked for.
    // Moments depends on WeChat just as a chat does.
    const Case cases[] = {
        {"document to a chat", ShareView::Document, 999, false, true, "微信客户端未安装，请确认"},
        {"audio to a chat", ShareView::Audio, 999, false, true, "微信客户端未安装，请确认"},
        {"video to a chat", ShareView::Video, 999, false, true, "微信客户端未安装，请确认"},
        {"moments", ShareView::Document, 1001, false, true, "微信客户端未安装，请确认"},
        {"QQ", ShareView::Video, 1002, true, false, "QQ客户端未安装，请确认"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setInstalled(c.weChat, c.qq);
        auto view = sheet(c.contentType, "pdf", "https://school.example/files/7");
        ASSERT_TRUE(tapTarget(view, c.tag));
        auto alert = SystemAlert::topAlert();
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->title(), "");
        EXPECT_EQ(alert->message(), c.message);
        EXPECT_EQ(alert->buttonTitles(), std::vector<std::string>{"确定"});
        // Nothing is reset between rows, so these two checks also cover the taps of all earlier
        // rows.
        EXPECT_TRUE(ShareLibrary::shared().shareRequests().empty());
        EXPECT_TRUE(WeChatApi::shared().sentRequests().empty());
        // An alert left showing could be mistaken for the next row's alert by topAlert.
        SystemAlert::removeAllShownAlerts();
        view->removeFromSuperview();
    }
}

TEST_F(ShareViewTest, ClosingHidesTheSheetAndTellsThePage) {
    auto view = sheet(ShareView::Video, "", "https://school.example/v/1");
    std::vector<bool> closes;
    view->backBlock = [&](bool flag) { closes.push_back(flag); };

    // Finds the button by position: the panel is the sheet's last subview and cancel is the
    // panel's last. Adding a view after either one breaks this lookup.
    auto cancel = std::dynamic_pointer_cast<UIButton>(view->subviews().back()->subviews().back());
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->frame(), CGRectMake(0, 100, 320, 130.0 / 3));
    cancel->tap();
    EXPECT_TRUE(view->isHidden());

    // Shown again so that the second way of closing has something to hide.
    view->setHidden(false);
    // The panel covers the bottom 150 points, from y = 418 to 568, so y = 100 lies well above it.
    window->sendTap({160, 100});  // on the dimmed picture above the panel
    EXPECT_TRUE(view->isHidden());
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(closes, (std::vector<bool>{true, true}));

    auto withoutCallback = sheet(ShareView::Document, "pdf", "");
    // No backBlock is set on this sheet; closing must still hide it.
    withoutCallback->shareImageButton();
    EXPECT_TRUE(withoutCallback->isHidden());
}

TEST_F(ShareViewTest, TargetsSitFortyPointsFromTheEdgesWithEqualGaps) {
    auto view = sheet(ShareView::Document, "pdf", "");
    struct Expected {
        int tag;
        CGFloat x;
        const char* label;
        const char* image;
    };
    // Three 66-point buttons and two 40-point margins leave 320 - 198 - 80 = 42 points, so each
    // gap is 21. The buttons start at 40, 40 + 66 + 21 = 127 and 214, and the last ends at 280.
    for (const auto& e : {Expected{999, 40, "微信好友", "微信"}, Expected{1001, 127, "朋友圈", "朋友圈"},
                          Expected{1002, 214, "QQ好友", "qq"}}) {
        auto button = std::dynamic_pointer_cast<ShareButton>(view->viewWithTag(e.tag));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->frame(), CGRectMake(e.x, 24, 66, 66));
        EXPECT_EQ(button->label->text(), e.label);
        EXPECT_EQ(button->imgView->image()->name(), e.image);
        // Centred across the button: (66 - 40) / 2 = 13.
        EXPECT_EQ(button->imgView->frame(), CGRectMake(13, 0, 40, 40));
        EXPECT_EQ(button->label->frame(), CGRectMake(0, 45, 66, 20));
    }
    EXPECT_EQ(view->subviews().back()->frame(), CGRectMake(0, 568 - 150, 320, 150));
}

}  // namespace
