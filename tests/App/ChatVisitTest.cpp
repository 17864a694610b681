/*
 * Drives the chat screens through whole runs of the app and checks what they show, what is kept
 * between runs and what reaches the school. Several tests visit more than once on the same data
 * folder: the first run signs in and fills it, and later ones start without signing in, with the
 * school reachable, out of reach or started again. Between runs a test may move the folder, edit a
 * kept file or send a message as a classmate. Absence and duplicates are checked on the transcript
 * by walking it step by step with shownAfter.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Platform/Chat/ChatBuiltInContents.h"
#include "Platform/Foundation/DataFile.h"
#include "Platform/Foundation/FileIO.h"
#include "Platform/Foundation/Json.h"
#include "Platform/Foundation/RegularFileRead.h"
#include "Platform/Graphics/CGImage.h"
#include "Platform/Graphics/ImageCoding.h"
#include "Platform/Graphics/ImageHeader.h"
#include "Platform/Http/HttpSessionManager.h"
#include "Platform/Chat/ChatRelay.h"
#include "Platform/Foundation/Date.h"
#include "TerminalVisit.h"
#include "demo-school/DemoSchool.h"
#include "support/ReadFile.h"

namespace {

// The demo student signed in and in her conversation with 李老师, then `then`.
std::vector<Step> inTheTeachersChat(std::vector<Step> then) {
    // The wait for the teacher's last message comes before his row is opened, so the conversation
    // has its history by the time the steps in then begin.
    std::vector<Step> steps = signedIn({
        {"wait 学习", {}},
        {"row 学习沟通", {"navigation bar \"学习沟通\""}},
        {"wait 明天上课记得带练习册", {}},
        {"row 李老师", {"navigation bar \"李老师\""}},
    });
    steps.insert(steps.end(), then.begin(), then.end());
    return steps;
}

// Puts a 64 × 48 picture of `words` in the device's album as beach.png.
::testing::AssertionResult putBeachInAlbum(const std::filesystem::path& dataFolder,
                                           const std::vector<uint32_t>& words) {
    // The Photos folder is made first because a test may fill the album before the app has run on
    // this data. words needs 64 × 48 = 3072 entries, one for each pixel. The result carries the
    // reason of a failure, so a caller's ASSERT_TRUE can print it.
    std::error_code error;
    if (!makeDataDirectory(dataFolder / "Photos", error)) return ::testing::AssertionFailure() << error;
    auto picture = UIImage::imageWithCGImage(std::make_shared<CGImage>(64, 48, words));
    if (!writeFileAtomically(dataFolder / "Photos" / "beach.png", UIImagePNGRepresentation(*picture)))
        return ::testing::AssertionFailure() << "beach.png not written";
    return ::testing::AssertionSuccess();
}

}  // namespace

TEST_F(TerminalVisitTest, TheConversationsOfAnEarlierRunReadWithTheSchoolOutOfReach) {
    // The group is listed here but not opened, so its mention stays unread and the run without the
    // school must still mark it with [有人@我].
    const std::vector<Step> online = signedIn({
        {"wait (群) 张小雨: @王小卡", {"label \"学习沟通\""}},
        {"row 学习沟通", {"navigation bar \"学习沟通\"", "label \"高一数学提高班\"", "label \"李老师\""}},
    });
    std::string transcript = visit(online);
    expectEachScreen(transcript, online);

    // Nothing can be fetched in this run, so the list, the mention mark and the group's messages
    // have to come from what the first run kept. The study tab cuts the group's message short,
    // while the conversation shows it in full.
    const std::vector<Step> offline = {
        {"wait 学习", {"label \"(群) 张小雨: @王小卡 周六的作业发…\""}},
        {"row 学习沟通",
         {"navigation bar \"学习沟通\"", "label \"高一数学提高班\"\n    label \"[有人@我] \"",
          "label \"李老师\"\n    label \"明天上课记得带练习册\""}},
        {"row 高一数学提高班",
         {"navigation bar \"高一数学提高班\"", "message \"张小雨\": \"@王小卡 周六的作业发群里了\""}},
        {"back", {"navigation bar \"学习沟通\"", "label \"高一数学提高班\""}},
    };
    std::string offlineTranscript = visitWithoutSchool(offline);
    expectEachScreen(offlineTranscript, offline);
}

TEST_F(TerminalVisitTest, APictureSavedFromTheViewerIsOfferedByTheAlbum) {
    // The album starts without pictures, so the saved one must be its only entry: the camera roll
    // counts 1 and names it IMG_0001.png.
    const std::vector<Step> steps = inTheTeachersChat({
        {"tap [图片]", {"image viewer"}},
        {"hold 图片", {"button \"保存图像\""}},
        {"alert 保存图像", {}},
        {"wait 保存图片成功", {}},
        {"alert 确定", {"image viewer"}},
        {"tap 图片", {"navigation bar \"李老师\""}},
        {"tap +", {"相册"}},
        {"tap 相册", {"相机胶卷 (1)", "IMG_0001.png"}},
    });

    std::string transcript = visit(steps);

    expectEachScreen(transcript, steps);
}

TEST_F(TerminalVisitTest, APictureSentShowsAgainWhenTheDataFolderHasBeenMoved) {
    ASSERT_TRUE(putBeachInAlbum(dataFolder, std::vector<uint32_t>(64 * 48, 0xff2266aau)));
    // The wait for the teacher's answer ends the run only after the picture has got to the school,
    // so the next run reads a message that was sent and not one cut off on its way.
    const std::vector<Step> sending = inTheTeachersChat({
        {"tap +", {"相册"}},
        {"tap 相册", {"beach.png"}},
        {"tap beach.png", {"message \"王小卡\": \"[图片]\"", "-thumbnail.png\""}},
        {"wait 收到：http", {}},
    });
    std::string sent = visit(sending);
    expectEachScreen(sent, sending);

    // With the old folder gone, a full path kept with the message would lead nowhere; the
    // thumbnail shows only if its place is worked out from where the data lies now. Setting
    // dataFolder makes the next visit run on the moved data.
    const std::filesystem::path moved = directory.path() / "moved";
    std::filesystem::rename(dataFolder, moved);
    dataFolder = moved;
    const std::vector<Step> reading = {
        {"wait 学习", {}},
        {"row 学习沟通", {"navigation bar \"学习沟通\""}},
        {"row 李老师", {"message \"王小卡\": \"[图片]\"", "-thumbnail.png\""}},
    };
    std::string read = visit(reading);
    expectEachScreen(read, reading);
}

TEST_F(TerminalVisitTest, AMessageWrittenWithoutTheSchoolFailsStaysFailedAndGoesOnceByATapOnItsMark) {
    // First of three runs: this one signs in and loads the conversation, the second writes a
    // message that cannot go out, and the third finds it still failed and sends it by hand.
    const std::vector<Step> online = signedIn({
        {"wait (群) 张小雨: @王小卡", {"label \"学习沟通\""}},
        {"row 学习沟通", {"navigation bar \"学习沟通\"", "label \"李老师\""}},
        {"row 李老师", {"navigation bar \"李老师\"", "message \"李老师\": \"明天上课记得带练习册\""}},
    });
    std::string transcript = visit(online);
    expectEachScreen(transcript, online);

    // The message shows at once under the student's name, and only later gets its failed mark. The
    // run waits for that mark so that the failure has happened before it ends.
    const std::vector<Step> offline = {
        {"wait 学习", {}},
        {"row 学习沟通", {"navigation bar \"学习沟通\""}},
        {"row 李老师", {"navigation bar \"李老师\""}},
        {"type 输入消息 离线消息", {}},
        {"enter 离线消息", {"message \"王小卡\": \"离线消息\""}},
        {"wait 发送失败", {"message \"王小卡\": \"离线消息\"", "button \"发送失败\""}},
    };
    std::string offlineTranscript = visitWithoutSchool(offline);
    expectEachScreen(offlineTranscript, offline);

    // A classmate writes meanwhile; her message shows once the app is through to the school again.
    ChatTextMessage greeting("在吗");
    // The sender's name travels inside the message, so the app can show 新同学 for an account it may
    // know only by id. The check for a message from "rc" at the end of the test relies on this.
    greeting.senderUserInfo = ChatUserInfo{"rc30002", "新同学", ""};
    ChatMessage written;
    written.targetId = "rc30001";
    written.objectName = ChatTextMessage::getObjectName();
    // Sent times are in milliseconds, while the date gives seconds: 1.5 seconds would become 1500.
    written.sentTime = static_cast<int64_t>(Date::now().timeIntervalSince1970() * 1000);
    ASSERT_TRUE(ChatRelay(schoolAddress).send("demo-token-30002", written, greeting.encode()));

    // The classmate's greeting is waited for first because it proves that the app has reached the
    // school again. The failed message must still carry its mark then: a new connection alone does
    // not send it, only the tap does.
    const std::vector<Step> back = {
        {"wait \"新同学: 在吗\"", {}},
        {"row 学习沟通", {"navigation bar \"学习沟通\""}},
        {"row 李老师",
         {"message \"王小卡\": \"离线消息\"", "button \"发送失败\"", "message \"李老师\": \"[续班提醒]\"",
          "message \"李老师\": \"明天上课记得带练习册\""}},
        {"tap 发送失败", {}},
        {"wait 收到：离线消息", {"message \"李老师\": \"收到：离线消息\""}},
        {"back", {"navigation bar \"学习沟通\""}},
        {"row 李老师", {"message \"李老师\": \"收到：离线消息\""}},
    };
    std::string backTranscript = visit(back);
    expectEachScreen(backTranscript, back);
    size_t from = 0;
    // The teacher's row is opened twice, and his answer also shows before the second opening.
    // Walking past all the steps but the last leaves from where only the reopened conversation can
    // be found.
    for (size_t i = 0; i + 1 < back.size(); ++i) shownAfter(backTranscript, from, back[i].command);
    auto reopened = shownAfter(backTranscript, from, back.back().command);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->find("发送失败"), std::string::npos) << *reopened;
    EXPECT_EQ(reopened->find("发送中"), std::string::npos) << *reopened;
    // The teacher answers each message he receives, so a second answer here would mean that the
    // message went out twice. The search goes on one character past the first find and has to come
    // up empty.
    const std::string answer = "message \"李老师\": \"收到：离线消息\"";
    size_t first = reopened->find(answer);
    ASSERT_NE(first, std::string::npos) << *reopened;
    EXPECT_EQ(reopened->find(answer, first + 1), std::string::npos) << "sent twice:\n" << *reopened;
    EXPECT_EQ(backTranscript.find("message \"rc"), std::string::npos) << "a sender without a name:\n"
                                                                      << backTranscript;
}

// The app keeps the last message id it took from the school; a school started again afresh
// still gets its replies through.
TEST_F(TerminalVisitTest, TheTeacherAnswersInARunAfterAnotherOnTheSameData) {
    // Each run sends a text of its own. The second run's conversation still holds the first
    // answer, so a repeated text would let the old answer pass for the new one.
    auto chatWithTeacher = [](const std::string& text) {
        return std::vector<Step>{
            {"row 李老师", {"navigation bar \"李老师\""}},
            {"type 输入消息 " + text, {}},
            {"enter \"\"", {"message \"王小卡\": \"" + text + "\""}},
            {"wait 收到：" + text, {"message \"李老师\": \"收到：" + text + "\""}},
        };
    };
    std::vector<Step> first = signedIn({
        {"wait 学习", {}},
        {"row 学习沟通", {"navigation bar \"学习沟通\""}},
        {"wait 明天上课记得带练习册", {}},
    });
    for (const Step& step : chatWithTeacher("before-restart")) first.push_back(step);
    std::string transcript = visit(first);
    expectEachScreen(transcript, first);

    restartSchool();
    // No sign-in here: the second run has to go on from the account and the conversations the
    // first one kept.
    std::vector<Step> second = {{"wait 学习", {}}, {"row 学习沟通", {"navigation bar \"学习沟通\""}}};
    for (const Step& step : chatWithTeacher("after-restart")) second.push_back(step);
    std::string secondTranscript = visit(second);
    expectEachScreen(secondTranscript, second);
}

TEST_F(TerminalVisitTest, APictureSentToTheTeacherIsOneTheSchoolServesAndHisAnswerNamesIt) {
    std::vector<uint32_t> words(64 * 48);
    // Gives each of the 3072 pixels a colour of its own, so a shifted, flipped or rescaled picture
    // cannot compare equal. The top byte is set to ff to keep them all opaque; pixel 1, for
    // example, becomes ff009e37.
    for (size_t i = 0; i < words.size(); ++i) words[i] = 0xff000000u | static_cast<uint32_t>(i * 40503u);
    ASSERT_TRUE(putBeachInAlbum(dataFolder, words));
    const std::vector<Step> steps = inTheTeachersChat({
        {"tap +", {"相册"}},
        {"tap 相册", {"beach.png"}},
        {"tap beach.png", {"message \"王小卡\": \"[图片]\""}},
        {"wait 收到：http", {"message \"李老师\": \"收到：" + schoolAddress + "/chat/pictures/"}},
    });

    std::string transcript = visit(steps);

    expectEachScreen(transcript, steps);
    // The opening quote belongs to the fragment, so the search finds a message that begins with
    // the answer. The address then runs from behind it to the closing quote.
    const std::string answer = "\"收到：";
    size_t start = transcript.find(answer);
    ASSERT_NE(start, std::string::npos) << transcript;
    start += answer.size();
    std::string address = transcript.substr(start, transcript.find('"', start) - start);
    ASSERT_TRUE(address.starts_with(schoolAddress + "/chat/pictures/")) << address;
    // Fetched directly and not through the app, so the picture has to come from the school and
    // cannot be one the phone already holds.
    HttpResponse served = HttpSessionManager().synchronousGET(address);
    ASSERT_EQ(served.status, 200) << address;
    auto fetched = imageWithPNGData(served.body);
    ASSERT_TRUE(fetched);
    EXPECT_EQ(fetched->cgImage()->words(), words) << "the picture sent, pixel for pixel";
    bool keptCopy = false;
    for (const auto& entry : std::filesystem::directory_iterator(directory.path() / "data" / "Library" / "Caches" /
                                                                  "ChatImages")) {
        // Thumbnails lie in the same folder but are not what was sent, so they are left out of the
        // comparison.
        if (entry.path().string().ends_with("-thumbnail.png")) continue;
        keptCopy = served.body == readRegularFile(entry.path(), ImageHeader::maximumFileSize);
    }
    EXPECT_TRUE(keptCopy) << "served as the phone keeps it";
}

TEST_F(TerminalVisitTest, APlaceSentToTheTeacherIsAnsweredByItsName) {
    // Picking the place sends it and leads back to the conversation. The teacher can only answer
    // with its name if the message that reached him carries it.
    const std::vector<Step> steps = inTheTeachersChat({
        {"tap +", {"位置"}},
        {"tap 位置", {"人民广场"}},
        {"row 人民广场", {"navigation bar \"李老师\""}},
        {"wait 收到：人民广场", {"message \"李老师\": \"收到：人民广场\""}},
    });

    std::string transcript = visit(steps);

    expectEachScreen(transcript, steps);
}

// The study tab's 学习沟通 row shows the newest message the conversations have left: once the
// group's history is cleared, the teacher's, then and in the next run.
TEST_F(TerminalVisitTest, AClearedGroupHistoryLeavesTheStudyTabTheNewestMessageOfAnother) {
    const std::vector<Step> steps = signedIn({
        {"wait (群) 张小雨: @王小卡", {}},
        {"row 学习沟通", {}},
        {"row 高一数学提高班", {"navigation bar \"高一数学提高班\""}},
        {"tap group_chat_icon.png", {"navigation bar \"群聊详情\""}},
        {"end", {"label \"清空聊天记录\""}},
        {"tap 清空聊天记录", {"确定删除聊天记录吗？"}},
        {"alert 确定", {"navigation bar \"群聊详情\""}},
        {"back", {"navigation bar \"高一数学提高班\""}},
        {"back", {"navigation bar \"学习沟通\""}},
        {"back", {}},
        {"wait 李老师: 明天上课", {}},
    });
    std::string transcript = visit(steps);
    expectEachScreen(transcript, steps);
    // The group's message rightly shows on the screens before the history is cleared, so only the
    // part after the last step may be searched for it.
    size_t from = 0;
    for (size_t i = 0; i + 1 < steps.size(); ++i)
        shownAfter(transcript, from, steps[i].echoed.empty() ? steps[i].command : steps[i].echoed);
    auto studyTab = shownAfter(transcript, from, steps.back().command);
    ASSERT_TRUE(studyTab);
    EXPECT_EQ(studyTab->find("(群) 张小雨"), std::string::npos) << *studyTab;

    // The run goes without the school, so the row can only come from what was kept after the
    // clearing. No earlier screen may show the group's message this time, which is why the whole
    // transcript is searched.
    const std::vector<Step> later = {{"wait 学习", {"李老师: 明天上课"}}};
    std::string laterTranscript = visitWithoutSchool(later);
    expectEachScreen(laterTranscript, later);
    EXPECT_EQ(laterTranscript.find("(群) 张小雨"), std::string::npos) << laterTranscript;
}

// A relay once past an id far ahead leaves the kept cursor above where the school numbers: the
// app follows the school from its first message again, and what it holds already shows once, be
// it the school that handed it out or one started afresh at the same address.
TEST_F(TerminalVisitTest, TheChatFollowsASchoolNumberingBehindTheKeptCursorAndShowsWhatItHoldsOnce) {
    const struct {
        const char* name;
        bool newSchool;
    } cases[] = {{"the same school", false}, {"a new school", true}};
    // The loop variable has to stay a reference: its address, compared with the start of the
    // array, gives the number of the case, 0 or 1. The first case uses the school the fixture
    // started, and the data folders become data-0 and data-1.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case from a school of its own, on data of its own.
        if (&c != cases) restartSchool();
        dataFolder = directory.path() / ("data-" + std::to_string(&c - cases));
        const std::vector<Step> first = signedIn({
            {"wait 学习", {}},
            {"row 学习沟通", {"navigation bar \"学习沟通\""}},
            {"wait 明天上课记得带练习册", {}},
        });
        std::string transcript = visit(first);
        expectEachScreen(transcript, first);

        size_t kept = 0;
        // Edits the kept conversations between two runs, while the app is not running and cannot
        // write over the change. Only the cursor is altered; the messages stay, so the next run
        // can meet them a second time.
        for (const auto& entry : std::filesystem::directory_iterator(dataFolder / "Library" / "Chat")) {
            if (!entry.path().filename().string().starts_with("conversations-")) continue;
            auto stored = parseJson(readFile(entry.path()).value_or(""));
            ASSERT_TRUE(stored) << entry.path();
            stored->set("relayCursor", ChatRelay::largestId);
            ASSERT_TRUE(writeFileAtomically(entry.path(), toJsonString(*stored)));
            ++kept;
        }
        // Without this check, a change in where or under what name the conversations are kept
        // would leave the cursor untouched, and the rest of the test would pass without trying
        // anything.
        ASSERT_EQ(kept, 1u);
        // Comes after the first run and the edit, so the app holds messages of the old school when
        // it meets one that numbers from the start.
        if (c.newSchool) restartSchool(SchoolPort::same);

        // The answer to ahead gets an id below the kept cursor, so it arrives only if the app
        // gives that cursor up. The conversation is then left and opened again, to see what the
        // app holds and not just what it added while the screen was open.
        const std::vector<Step> second = {
            {"wait 学习", {}},
            {"row 学习沟通", {"navigation bar \"学习沟通\""}},
            {"row 李老师", {"navigation bar \"李老师\""}},
            {"type 输入消息 ahead", {}},
            {"enter \"\"", {"message \"王小卡\": \"ahead\""}},
            {"wait 收到：ahead", {"message \"李老师\": \"收到：ahead\""}},
            {"back", {"navigation bar \"学习沟通\""}},
            {"row 李老师", {"message \"李老师\": \"收到：ahead\""}},
        };
        std::string secondTranscript = visit(second);
        expectEachScreen(secondTranscript, second);
        size_t from = 0;
        // Stops two steps short of the end: of the 8 steps the first 6 are passed over, the
        // seventh gives the conversation list and the eighth the reopened conversation.
        for (size_t i = 0; i + 2 < second.size(); ++i) shownAfter(secondTranscript, from, second[i].command);
        auto list = shownAfter(secondTranscript, from, second[second.size() - 2].command);
        auto reopened = shownAfter(secondTranscript, from, second.back().command);
        ASSERT_TRUE(list && reopened);
        // Counted once, the two comment notices badge 动态 with 2, and the group's mention and the
        // update notice their rows with 1 each.
        size_t two = list->find("badge \"2\"");
        ASSERT_NE(two, std::string::npos) << *list;
        // Counting twice would show in one of two ways: a row with 1 would become a second badge
        // of 2, or the 2 on 动态 would become 4. Both are ruled out.
        EXPECT_EQ(list->find("badge \"2\"", two + 1), std::string::npos) << "counted twice:\n" << *list;
        EXPECT_EQ(list->find("badge \"4\""), std::string::npos) << "counted twice:\n" << *list;
        // The first three were already held before the cursor was changed and are handed out again
        // when the app starts over; the last is new. Each has to be there, and a search from just
        // behind it must find no other.
        for (const std::string& once :
             {"message \"李老师\": \"明天上课记得带练习册\"", "message \"李老师\": \"[续班提醒]\"",
              "message \"李老师\": \"[图片]\"", "message \"李老师\": \"收到：ahead\""}) {
            size_t at = reopened->find(once);
            ASSERT_NE(at, std::string::npos) << once << "\n" << *reopened;
            EXPECT_EQ(reopened->find(once, at + 1), std::string::npos) << "shown twice:\n" << *reopened;
        }
    }
}
