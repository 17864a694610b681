/*
 * Tests the personal information page, with its avatar upload, binding and hotline, and the
 * feedback page, all on a signed-in device with scripted server replies. SetUp installs an app
 * delegate, whose services and navigation stack show() uses to put a page on screen. A test signs
 * in and scripts the reply before it acts, since the pages read the account and a tap or a picked
 * picture starts the request. The results are then read from the screen, the account row and the
 * requests the server recorded.
 */
#include <chrono>

#include "Categories/ColorUtil.h"
#include "Controllers/Feedback/FeedbackViewController.h"
#include "Controllers/MyInfo/MyInfoViewController.h"
#include "Platform/Graphics/ImageCoding.h"
#include "Platform/UIKit/ListActions.h"
#include "Platform/UIKit/ScreenInspector.h"
#include "Platform/UIKit/UIWindow.h"
#include "Views/AvatarBrowser.h"
#include "support/DeviceSettings.h"
#include "support/HomeFixture.h"

using namespace std::chrono_literals;

namespace {

// Used both to script the reply and to pick the uploads out of the recorded requests, so the two
// can't drift apart.
constexpr char kUploadPath[] = "/API_NrvApp/uploadAvatar";
// The avatar a bound account starts with; after a failed upload both the row and the screen must
// still hold it.
constexpr char kOldPortrait[] = "http://img.kavo.test/avatar/old.png";

// Flattens the sections into one list of title and value pairs in page order, so a test compares
// the contents but not where a section ends.
std::vector<std::pair<std::string, std::string>> rowsOf(const MyInfoViewModel& info) {
    std::vector<std::pair<std::string, std::string>> rows;
    for (const auto& section : *info.dataSource.get()) {
        for (const Value& row : section) rows.emplace_back(row["title"].string(), row["value"].string());
    }
    return rows;
}

}  // namespace

// The personal information and feedback pages on a signed-in device.
class MyInfoAndFeedbackTest : public HomeFixture {
protected:
    void SetUp() override {
        HomeFixture::SetUp();
        // show() and navigation() reach through this delegate, so it has to be installed before
        // either is called.
        app = installDelegate(nullptr);
    }

    // Makes the new screen the only controller on the stack and waits until it has appeared. Loops
    // over cases call it again to start each case with a fresh page and model.
    template <class Screen, class Model>
    std::shared_ptr<Screen> show() {
        auto screen = std::make_shared<Screen>(create<Model>(app->services));
        navigation()->setViewControllers({screen}, false);
        runUntil([&] { return screen->appearanceState() == UIViewController::AppearanceState::Appeared; });
        return screen;
    }

    UINavigationControllerPtr navigation() const {
        return app->navigationControllerStack->topNavigationController();
    }

    // The sign-in comes first because the row for kUserId must exist: the lookup below is used
    // without a null check.
    void signInBound() {
        signIn({.type = 1, .schoolId = 12, .code = "S2016001"});
        save([](Context& context) {
            auto row = AccountRecord::findFirstByAttribute("userId", kUserId, context);
            row->studentName = "王小明";
            row->portraitUrl = kOldPortrait;
            // 01:30 UTC on 1 March 2016, which is 09:30 in Shanghai but still 29 February in time
            // zones two or more hours behind UTC.
            row->bindDate = Clock::TimePoint(1456795800s);
        });
    }

    // Chooses "拍照" on the avatar row and hands the picker `picture`.
    std::shared_ptr<UIImagePickerController> pickAvatar(const UIImagePtr& picture) {
        // Failures are noted with EXPECT here, because ASSERT can't be used in a function that
        // returns a value. Callers therefore check the returned picker themselves.
        EXPECT_TRUE(ScreenInspector::pickRowShowing("头像"));
        RunLoop::main().runUntil([] { return ScreenInspector::visibleAlert() != nullptr; }, 30s);
        EXPECT_TRUE(ScreenInspector::answerAlert("拍照"));
        std::shared_ptr<UIImagePickerController> picker;
        // The cast gives null for an alert or another controller, so the wait goes on until the
        // picker itself is presented.
        runUntil([&] {
            picker =
                std::dynamic_pointer_cast<UIImagePickerController>(navigation()->presentedViewController());
            return picker != nullptr;
        });
        // With a null picture the picker stays open, and the test goes on to choose something in
        // it.
        if (picker && picture) picker->pickImage(picture);
        return picker;
    }

    // Returns copies of the uploads recorded so far, in order. The list grows over the cases of a
    // test, so a loop has to compare counts instead of expecting one entry.
    std::vector<RecordedRequest> uploads() const {
        std::vector<RecordedRequest> found;
        for (const auto& request : server.requests()) {
            if (request.path == kUploadPath) found.push_back(request);
        }
        return found;
    }

    std::shared_ptr<AppDelegate> app;
};

TEST_F(MyInfoAndFeedbackTest, AnAccountWithoutACodeIsOfferedTheBinding) {
    // No name is stored for this account, so the page shows the fallback for the name and leaves
    // out the code and binding date rows.
    signIn({.type = 5, .schoolId = 0, .code = "GUEST"});
    auto screen = show<MyInfoViewController, MyInfoViewModel>();
    EXPECT_EQ(rowsOf(*screen->viewModel()),
              (std::vector<std::pair<std::string, std::string>>{{"头像", ""}, {"学员姓名", "未命名"}}));
    ASSERT_TRUE(screen->bindButton);
    EXPECT_FALSE(screen->bindLabelBtn);
    ASSERT_TRUE(ScreenInspector::tapText("绑定学员号"));
    // show() leaves one controller on the stack, so a size of two means that the binding page has
    // been pushed.
    runUntil([&] { return navigation()->viewControllers().size() == 2; });
    EXPECT_EQ(navigation()->topViewController()->className(), "BindStudentCodeViewController");
}

TEST_F(MyInfoAndFeedbackTest, ABoundAccountShowsItsFactsAndTheHotlineThatUnbinds) {
    // The binding date is shown as a local day, so the time zone is fixed to keep the expected
    // 2016/03/01 independent of the machine.
    ScopedDeviceSettings china("Asia/Shanghai");
    signInBound();
    auto screen = show<MyInfoViewController, MyInfoViewModel>();
    EXPECT_EQ(rowsOf(*screen->viewModel()),
              (std::vector<std::pair<std::string, std::string>>{{"头像", kOldPortrait},
                                                                {"学员姓名", "王小明"},
                                                                {"学员号", "S2016001"},
                                                                {"绑定时间", "2016/03/01"}}));
    ASSERT_TRUE(screen->bindLabelBtn);
    EXPECT_FALSE(screen->bindButton);
    // The range counts characters, not UTF-8 bytes: eight Chinese characters, which take 24 bytes,
    // come before the number, and "400-6060-100" is twelve characters long.
    EXPECT_EQ(screen->bindHintLabel->coloredSpans(),
              (std::vector<ColoredSpan>{{NSMakeRange(8, 12), colorWithHue(0.45, 0.75, 0.73)}}))
        << "the number, after eight characters";
    auto header = screen->tableView()->headerViewForSection(1);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->tintColor(), screen->tableView()->backgroundColor());
    // Two taps tell a reused web view from a new one for each call: one view must end up with both
    // loads.
    for (int call = 0; call < 2; ++call)
        ASSERT_TRUE(ScreenInspector::tapText("如需解绑，请拨打400-6060-100咨询电话"));
    EXPECT_EQ(UIApplication::sharedApplication().openedURLs(),
              (std::vector<std::string>{"tel:400-6060-100", "tel:400-6060-100"}));
    EXPECT_EQ(screen->hotlineCall.phoneCallWebView()->loadedRequests().size(), 2u)
        << "one web view for every call";
}

TEST_F(MyInfoAndFeedbackTest, WithoutACameraTheLibraryOpensAndAWidePictureIsSentAs70By70) {
    signInBound();
    // The reply is scripted before the picture is chosen, because choosing it starts the upload.
    server.reply(
        kUploadPath, "",
        ScriptedReply::json(Value::Dictionary{{"status", 1}, {"message", "http://img.kavo.test/new.png"}}));
    auto screen = show<MyInfoViewController, MyInfoViewModel>();
    // A picture three times as wide as high tells a fixed 70 by 70 result from one scaled to fit,
    // which would be about 70 by 23.
    auto picker = pickAvatar(UIImage::imageWithColor(UIColor::redColor(), {300, 100}));
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->sourceType, UIImagePickerControllerSourceType::PhotoLibrary);
    EXPECT_TRUE(picker->allowsEditing);
    EXPECT_NE(screen->view()->viewWithTag(KAVOHudUtils::kLoadingTag), nullptr);

    runUntil([&] { return !uploads().empty(); });
    // Keeps the copies alive: the file pointer below points into this vector and would dangle if
    // it came straight from a temporary uploads() result.
    auto sentRequests = uploads();
    const RecordedPart* file = nullptr;
    for (const auto& part : sentRequests[0].parts) {
        if (part.name == "file1") file = &part;
    }
    ASSERT_TRUE(file);
    // Decoding the sent bytes as PNG checks the format as well as the size.
    auto sent = imageWithPNGData(file->content);
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->size(), (CGSize{70, 70}));
    // The new address has to reach the account row; the page and the loading view are checked
    // after that.
    runUntil([&] {
        auto row = AccountRecord::findFirstByAttribute("userId", kUserId);
        return row && row->portraitUrl == "http://img.kavo.test/new.png";
    });
    EXPECT_EQ(screen->headerViewCell->imgView->imageURL(), "http://img.kavo.test/new.png");
    EXPECT_EQ(screen->view()->viewWithTag(KAVOHudUtils::kLoadingTag), nullptr);
}

TEST_F(MyInfoAndFeedbackTest, AFailedUploadShowsWhyAndKeepsTheOldAvatar) {
    signInBound();
    // With a camera available the same menu choice opens the camera, unlike in the test without
    // one.
    UIImagePickerController::setCameraAvailable(true);
    // Success needs a status that is 1 as a whole. "1 busy" begins with a 1 but must count as a
    // refusal, and an address sent with it is shown as a message instead of being stored as the
    // avatar.
    const struct Case {
        const char* name;
        Value status;
        const char* message;
    } cases[] = {
        {"refused", 0, "图片过大"},
        {"a code with more after the number", "1 busy", "系统繁忙"},
        {"an address under a code with more after the number", "1 busy", "http://img.kavo.test/new.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the message of the case before, so the wait below can only end on this one's.
        KAVOHudUtils::shareInstance().reset();
        server.reply(kUploadPath, "",
                     ScriptedReply::json(Value::Dictionary{{"status", c.status}, {"message", c.message}}));
        auto screen = show<MyInfoViewController, MyInfoViewModel>();
        auto picker = pickAvatar(UIImage::imageWithColor(UIColor::redColor(), {80, 80}));
        ASSERT_TRUE(picker);
        EXPECT_EQ(picker->sourceType, UIImagePickerControllerSourceType::Camera);
        runUntil([&] { return shownMessage() == c.message; });
        // Neither the row nor the page may take over anything from the refused reply.
        EXPECT_EQ(AccountRecord::findFirstByAttribute("userId", kUserId)->portraitUrl, kOldPortrait);
        EXPECT_EQ(screen->headerViewCell->imgView->imageURL(), kOldPortrait);
        EXPECT_EQ(screen->view()->viewWithTag(KAVOHudUtils::kLoadingTag), nullptr);
    }
}

TEST_F(MyInfoAndFeedbackTest, APhotoPastTheDecodingLimitsIsRefusedAsUnreadableWithoutAnUpload) {
    signInBound();
    auto photos = UIImagePickerController::photosDirectory();
    // copy_file doesn't create folders and fails if the target exists, so the folder is made first
    // and must not hold a huge.png yet.
    std::filesystem::create_directories(photos);
    // 235 bytes that claim a picture of 20000 x 20000, 1.6 GB once decoded.
    std::filesystem::copy_file(KAVO_SOURCE_DIR "/fuzz/image-header-corpus/png_claims_20000_square",
                               photos / "huge.png");
    auto screen = show<MyInfoViewController, MyInfoViewModel>();
    // No picture is handed over, so the picker stays open and the file is chosen by its name,
    // which sends it through the decoding.
    ASSERT_TRUE(pickAvatar(nullptr));
    ASSERT_TRUE(ScreenInspector::tapText("huge.png"));
    runUntil([&] { return shownMessage() == "未能读取数据，因为它的格式不正确。"; });
    runUntil([&] { return !navigation()->presentedViewController(); });
    // Checked only after the message has been shown and the picker has closed, so an upload
    // started by the choice would have been seen.
    EXPECT_TRUE(uploads().empty());
    EXPECT_EQ(screen->headerViewCell->imgView->imageURL(), kOldPortrait);
}

TEST_F(MyInfoAndFeedbackTest, OtherMediaIsIgnoredOnceThePickerHasClosed) {
    signInBound();
    auto screen = show<MyInfoViewController, MyInfoViewModel>();
    auto picker = pickAvatar(nullptr);
    ASSERT_TRUE(picker);
    picker->pickMedia(Value::Dictionary{{UIImagePickerControllerMediaType, "public.movie"}});
    // An upload that never happens gives nothing to wait for, so the test waits until the picker
    // is gone and the run loop has no awaited work left.
    runUntil(
        [&] { return !navigation()->presentedViewController() && RunLoop::main().awaitedWorkCount() == 0; });
    EXPECT_TRUE(uploads().empty());
    EXPECT_EQ(screen->view()->viewWithTag(KAVOHudUtils::kLoadingTag), nullptr);
}

TEST_F(MyInfoAndFeedbackTest, FeedbackIsOneTrimmedLineOfOneToAThousandUnits) {
    signIn({.type = 1, .schoolId = 12, .code = "S2016001"});
    server.reply("/Index", "AddFeedBack",
                 ScriptedReply::json(Value::Dictionary{{"State", 1}, {"Error", ""}, {"Data", Value()}}));
    auto screen = show<FeedbackViewController, FeedbackViewModel>();
    std::string shown = ScreenInspector::describeScreen();
    EXPECT_NE(shown.find("text view placeholder \"请填写建议，咨询热线400-6060-100或联系授课老师\""),
              std::string::npos)
        << shown;

    // The limit applies to units after trimming, not to bytes: 999 letters and one Chinese
    // character are 1000 units and can be sent, though they take 1002 bytes. Blanks alone trim to
    // nothing and can't be sent.
    struct Case {
        std::string typed;
        bool sendable;
    } cases[] = {{"", false},
                 {" \t ", false},
                 {std::string(1000, 'a'), true},
                 {std::string(1001, 'a'), false},
                 {std::string(999, 'a') + "字", true},
                 {"  太慢了  ", true}};
    for (const Case& c : cases) {
        screen->inputTextView->setText(c.typed);
        // Text set from code is followed by a direct call of the change handler, which updates the
        // button; text entered through typeText needs no such call.
        screen->textViewDidChange(*screen->inputTextView);
        EXPECT_EQ(screen->commitButton->isEnabled(), c.sendable) << c.typed.size();
    }

    screen->inputTextView->setText("");
    // The line break acts as the return key: it isn't kept in the text, and the field gives up the
    // focus.
    ASSERT_TRUE(ScreenInspector::typeText(screen->inputTextView, "多一些\n"));
    EXPECT_EQ(screen->inputTextView->text(), "多一些");
    EXPECT_FALSE(screen->inputTextView->isFirstResponder());
    screen->inputTextView->setText("  多一些练习\t");
    screen->textViewDidChange(*screen->inputTextView);

    // The second send uses the same text without typing it again, so a successful send must leave
    // the field filled. The button is disabled during a send, and its return marks the end.
    for (int send = 1; send <= 2; ++send) {
        ASSERT_TRUE(ScreenInspector::tap(screen->commitButton));
        EXPECT_FALSE(screen->commitButton->isEnabled());
        runUntil([&] { return screen->commitButton->isEnabled(); });
        EXPECT_TRUE(ScreenInspector::findViewWithText("反馈提交成功!"));
    }
    std::vector<RecordedRequest> sent;
    for (const auto& request : server.requests()) {
        if (request.operation() == "AddFeedBack") sent.push_back(request);
    }
    ASSERT_EQ(sent.size(), 2u);
    for (const auto& request : sent) {
        // The blanks and the tab around the text are gone in both requests, while the field itself
        // still held them.
        EXPECT_EQ(request.field("content"), "多一些练习");
        EXPECT_EQ(request.field("schoolId"), "12");
        EXPECT_EQ(request.field("userid"), kUserId);
    }
}

TEST_F(MyInfoAndFeedbackTest, FeedbackWithoutAnAccountRowSendsSchoolZeroAndShowsARefusal) {
    // No account row belongs to this user id, so there is no school to read and the request
    // carries "0".
    SessionKeychain::setUserId("nobody");
    server.reply(
        "/Index", "AddFeedBack",
        ScriptedReply::json(Value::Dictionary{{"State", 0}, {"Error", "内容含有敏感词"}, {"Data", Value()}}));
    auto screen = show<FeedbackViewController, FeedbackViewModel>();
    screen->inputTextView->setText("建议");
    screen->textViewDidChange(*screen->inputTextView);
    ASSERT_TRUE(ScreenInspector::tap(screen->commitButton));
    runUntil([&] { return ScreenInspector::findViewWithText("内容含有敏感词") != nullptr; });
    // A refusal keeps the text, so it can be changed and sent again.
    EXPECT_EQ(screen->inputTextView->text(), "建议");
    for (const auto& request : server.requests()) {
        if (request.operation() == "AddFeedBack") {
            EXPECT_EQ(request.field("schoolId"), "0");
        }
    }
}

// A refusal whose message is empty or null still says why it failed, on the feedback page as on
// the avatar upload.
TEST_F(MyInfoAndFeedbackTest, ARefusalWithoutAMessageSaysTheServerFailed) {
    signInBound();
    // Chooses the page that a case runs on, since the two read different reply fields: State and
    // Error for feedback, status and message for the avatar. The last case reports success but
    // brings no address, and must be handled as a failure too.
    enum class Form { Feedback, Avatar };
    const struct Case {
        const char* name;
        Form form;
        Value reply;
    } cases[] = {
        {"feedback, empty Error", Form::Feedback,
         Value::Dictionary{{"State", 0}, {"Error", ""}, {"Data", Value()}}},
        {"feedback, null Error", Form::Feedback, Value::Dictionary{{"State", 0}, {"Error", Value()}}},
        {"avatar, empty message", Form::Avatar, Value::Dictionary{{"status", 0}, {"message", ""}}},
        {"avatar, null message", Form::Avatar, Value::Dictionary{{"status", 0}, {"message", Value()}}},
        {"avatar, success without an address", Form::Avatar, Value::Dictionary{{"status", 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases expect the same text, so a message left from the case before would satisfy the
        // check at once.
        KAVOHudUtils::shareInstance().reset();
        if (c.form == Form::Feedback) {
            server.reply("/Index", "AddFeedBack", ScriptedReply::json(c.reply));
            auto screen = show<FeedbackViewController, FeedbackViewModel>();
            ASSERT_TRUE(ScreenInspector::typeText(screen->inputTextView, "建议"));
            ASSERT_TRUE(ScreenInspector::tap(screen->commitButton));
            runUntil([&] { return screen->commitButton->isEnabled(); });
            EXPECT_TRUE(ScreenInspector::findViewWithText("服务器异常")) << ScreenInspector::describeScreen();
        } else {
            server.reply(kUploadPath, "", ScriptedReply::json(c.reply));
            auto screen = show<MyInfoViewController, MyInfoViewModel>();
            // Earlier avatar cases have left their uploads in the record. The third one, for
            // example, starts with two and waits for a third.
            size_t sent = uploads().size();
            ASSERT_TRUE(pickAvatar(UIImage::imageWithColor(UIColor::redColor(), {80, 80})));
            runUntil([&] {
                return uploads().size() > sent && !screen->view()->viewWithTag(KAVOHudUtils::kLoadingTag);
            });
            EXPECT_EQ(shownMessage(), "服务器异常");
            EXPECT_EQ(screen->headerViewCell->imgView->imageURL(), kOldPortrait);
        }
    }
}

TEST_F(MyInfoAndFeedbackTest, TheAvatarEnlargesToTheScreensWidthAndShrinksBackOnATap) {
    signInBound();
    auto screen = show<MyInfoViewController, MyInfoViewModel>();
    ScreenInspector::describeScreen();
    auto avatar = screen->headerViewCell->imgView;
    // Twice as wide as high, so at the screen's width of 320 the enlarged picture must be 160
    // high.
    avatar->setImage(UIImage::imageWithColor(UIColor::redColor(), {60, 30}));
    size_t before = app->window->subviews().size();
    ASSERT_TRUE(ScreenInspector::tap(avatar));
    ASSERT_EQ(app->window->subviews().size(), before + 1);
    // The backdrop is the one view added by the tap, and as the last subview it lies on top of the
    // window.
    auto backdrop = app->window->subviews().back();
    auto enlarged = backdrop->viewWithTag(AvatarBrowser::kImageTag);
    ASSERT_TRUE(enlarged);
    // Centred on a screen 568 high: (568 - 160) / 2 puts the top edge at 204.
    EXPECT_EQ(enlarged->frame(), CGRectMake(0, (568 - 160) / 2.0, 320, 160));
    EXPECT_EQ(backdrop->alpha(), 1);

    ASSERT_TRUE(ScreenInspector::tap(backdrop));
    // The avatar's bounds are converted to window coordinates to compare the two places. The frame
    // has its final value right after the tap, while the backdrop is removed only later.
    EXPECT_EQ(enlarged->frame(), avatar->convertRectToView(avatar->bounds(), app->window.get()));
    runUntil([&] { return backdrop->superview() == nullptr; });
}
