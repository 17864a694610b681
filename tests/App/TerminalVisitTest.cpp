/*
 * Drives the app through whole visits, from the sign-in to lists, chats, tests, videos and the
 * sign-up cart, and compares the printed screens with what each step should show. A test writes
 * its steps, has the fixture run them as one script, and lets expectEachScreen check the fragments
 * in order. Since fragments can only prove that something is there, several tests go through the
 * transcript a second time with shownAfter to prove that something is absent. Some run a second
 * visit with the school out of reach, which works on the data left by the first. One test checks
 * the command line alone and needs no school.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Categories/DateUtil.h"
#include "TerminalVisit.h"
#include "support/ClosedPort.h"
#include "demo-school/DemoSchool.h"
#include "demo-school/FakeSchoolServer.h"

using namespace std::chrono_literals;

// No fixture is used, as the program stops at its arguments.
TEST(TerminalCommandLineTest, AnUnknownOptionIsQuotedWithItsControlCharactersEscaped) {
    // The shell joins the error stream to the output, so that the message can be read whichever of
    // the two it is written to. The program's path arrives as $0 and the option as "$@", and exec
    // replaces the shell, so the status seen below is the program's own.
    ChildProcess kavo("/bin/sh", {"-c", "exec \"$0\" \"$@\" 2>&1", KAVO_PROGRAM, "--da\x1b[31mta"});

    EXPECT_EQ(kavo.finish(30s), 2);
    EXPECT_TRUE(kavo.output().starts_with("kavo: unknown option \"--da\\u001b[31mta\"\nusage: kavo"))
        << kavo.output();
}

// The steps are written out from the launch, because the guide and the sign-in page are themselves
// under test. A password shows as one dot for each character, 14 for the wrong one and 8 for the
// right one, both in the field and in the echo, so these steps name their echo separately. The
// newline after the sign-in button's name shows that it is no longer disabled.
TEST_F(TerminalVisitTest, APipedScriptSignsInOpensAStudyRowAndSwitchesTabs) {
    const std::vector<Step> steps = {
        {"", {kScreenRule, "image \"guid1\"", "button image \"t.png\""}},
        {"tap t.png",
         {"field placeholder \"请输入手机号/邮箱\"", "field placeholder \"输入密码\"", "disabled"}},
        {"tap 注册", {"back button \"返回\""}},
        {"back", {"field placeholder \"请输入手机号/邮箱\""}},
        {"tap 忘记密码", {"back button \"返回\""}},
        {"back", {"field placeholder \"请输入手机号/邮箱\""}},
        {"type 请输入手机号/邮箱 13800138000", {"field \"13800138000\""}},
        {"type 输入密码 wrong-password",
         {"field \"●●●●●●●●●●●●●●\" clear-button editing"},
         "type 输入密码 ●●●●●●●●●●●●●●"},
        // The refusal shows for a moment before the screen settles, and counts for a wait after.
        {"tap 登录", {"用户名或密码错误"}},
        {"wait 用户名或密码错误", {kScreenRule}},
        {"tap 输入密码", {"field \"●●●●●●●●●●●●●●\" clear-button editing\n  button image \"cha\""}},
        {"tap cha", {"field placeholder \"输入密码\""}},
        {"type 输入密码 kavo2016", {"button \"登录\"\n"}, kPasswordEcho},
        {"tap 登录", {}},
        {"wait 学习",
         {"navigation bar \"学习\"", "label \"系统消息\"", "label \"资料\"", "label \"测试\"",
          "label \"视频\"", "label \"学习沟通\"", "tab \"学习\" selected"}},
        {"row 资料", {"navigation bar \"资料\"", "back button \"返回\""}},
        {"back", {"navigation bar \"学习\"", "label \"学习沟通\""}},
        {"tab 课表", {"navigation bar \"课表\"", "tab \"课表\" selected"}},
        {"tab 我", {"navigation bar \"我\"", "tab \"我\" selected"}},
    };

    std::string transcript = visit(steps);

    expectEachScreen(transcript, steps);
    // Looks through the whole transcript, so neither the fields nor the echoes of the commands may
    // give a password away.
    for (const char* password : {"wrong-password", "kavo2016"})
        EXPECT_EQ(transcript.find(password), std::string::npos) << password << " in clear";
}

// Lessons 7 and 8 of the day are joined into one entry, which starts at 10:00 and ends at 13:10.
// The times are matched by their ends only, as the date before them changes from day to day.
// "next" turns the page that shows the lesson, so the following day's label must appear.
TEST_F(TerminalVisitTest, TheScheduleShowsTodaysJoinedLessonItsDetailTheNextDayAndTheMonth) {
    DateComponents today = componentsOfCurrentDate();
    // On the last day of a month this asks for a day past its end, for example the 32nd, and
    // relies on dateWithYear to carry it into the next month.
    Date tomorrow = dateWithYear(*today.year, *today.month, *today.day + 1);
    const std::vector<Step> steps = signedIn({
        {"wait 学习", {}},
        {"tab 课表",
         {"button image \"jin\"", "button image \"liebiao\"",
          "label \"" + stringDayOfCustomDate(Date::now()) + "\"", "label \"班号:C1601\"",
          "label \"课次:7,8\""}},
        {"tap 班号:C1601",
         {"navigation bar \"高一数学提高班\"", "label \"课次 : 7,8\"", "开始时间 : ", " 10:00\"",
          "结束时间 : ", " 13:10\"", "button image \"map\""}},
        {"back", {"label \"课次:7,8\""}},
        {"next 班号:C1601", {"label \"" + stringDayOfCustomDate(tomorrow) + "\""}},
        {"tap liebiao", {"button image \"yue\"", " marked", " selected"}},
    });

    std::string transcript = visit(steps);

    expectEachScreen(transcript, steps);
    EXPECT_EQ(transcript.find("! "), std::string::npos) << transcript;
}

// Nothing is opened here: the messages must reach the study tab by themselves after the sign-in.
// The red dot has to stand directly under the shortened chat line to belong to that row. The
// system message is followed at once by row 1, so no dot comes after it.
TEST_F(TerminalVisitTest, MessagesWaitingAtTheSchoolReachTheStudyTabAfterSignIn) {
    const std::vector<Step> steps = signedIn({
        {"wait (群) 张小雨: @王小卡",
         {"label \"学习沟通\"", "label \"(群) 张小雨: @王小卡 周六的作业发…\"\n    image \"red_dot\"",
          "label \"系统消息\"", "label \"本周六青石坊校区开放日\"\n  row 1"}},
    });

    std::string transcript = visit(steps);

    expectEachScreen(transcript, steps);
}

// The first visit signs in and loads two pages; the second starts a new process on the same data
// folder. That is why the second has no sign-in steps and still reaches the study tab.
TEST_F(TerminalVisitTest, TheResourceListPagesOnlineAndShowsTheSameRowsWithoutTheSchool) {
    const std::vector<Step> online = signedIn({
        {"wait 学习", {}},
        {"row 资料",
         {"navigation bar \"资料\"", "bar button \"筛选\"", "label \"函数的单调性讲义\"",
          "label \"查看40次\""}},
        {"end", {"row 10.0"}},
        // The next page came in below; pushing on shows it.
        {"end", {"row 17.0\n    image \"circle_3\"\n    label \"英\"\n    label \"英语语法填空\""}},
    });
    std::string transcript = visit(online);
    expectEachScreen(transcript, online);

    // With the bundle pointed at a closed port no request can succeed, so the rows shown offline
    // must come from what the first visit stored.
    ClosedPort closed;
    std::filesystem::path offlineBundle = directory.path() / "offline-bundle";
    copyBundlePointingAt(bundle(), offlineBundle, closed.baseURL());
    const std::vector<Step> offline = {
        {"wait 学习", {"label \"函数的单调性讲义\""}},
        {"row 资料",
         {"navigation bar \"资料\"",
          "row 0.0\n    image \"circle_10\"\n    label \"数\"\n    label \"函数的单调性讲义\""}},
    };
    std::string offlineTranscript = visitWith(offlineBundle, offline);
    expectEachScreen(offlineTranscript, offline);
}

// Fills the cart in two ways, and the badge counts along: 1 after the class code, 2 after the
// search. The search button stays disabled until season, grade and campus are set; the campus is
// the last of them, and the newline after the button's name then shows it enabled. Each wheel is
// opened by tapping the value it holds at the time. The doubled backslash in the empty cart's text
// matches a line break that the transcript prints as the two characters \n.
TEST_F(TerminalVisitTest, APipedScriptFillsTheSignUpCartByCodeAndBySearchAndOpensTheOrders) {
    const std::vector<Step> steps = signedIn({
        {"wait 学习", {"navigation bar \"学习\""}},
        {"tap +", {}},
        {"tap 报班", {"navigation bar \"报班\"", "暂无已选班级\\n  赶快添加吧！"}},
        {"type 请输入班级编号 C1701", {"field \"C1701\""}},
        {"enter C1701", {}},
        {"wait 高一数学暑假班", {"label \"C1701\"", "badge \"1\"", "button \"确认报名\""}},
        {"tap 按条件选班", {"navigation bar \"选择报班条件\"", "button \"搜索班级\" disabled"}},
        {"tap 暑假", {"wheel row \"暑假\" selected", "wheel row \"秋季\""}},
        {"tap 秋季", {"wheel row \"秋季\" selected"}},
        {"tap 确定", {"label \"秋季\""}},
        {"tap 初一", {"wheel row \"高一\""}},
        {"tap 高一", {"wheel row \"高一\" selected"}},
        {"tap 确定", {"label \"高一\""}},
        {"tap 未选择", {"navigation bar \"选择校区\"", "header \"A\"", "label \"安平校区\""}},
        {"row 安平校区", {"label \"安平校区\"", "button \"搜索班级\"\n"}},
        {"tap 搜索班级", {}},
        {"wait 星期一",
         {"navigation bar \"选择搭课班级\"", "label \"星期一\"", "label \"晚上\"", "label \"18:30\""}},
        {"tap 物", {"navigation bar \"物理-请选择班级\"", "label \"C1703\""}},
        {"row 高一物理秋季班", {"image \"icon_selected\""}},
        {"tap 确定", {"navigation bar \"报班\"", "badge \"2\"", "label \"C1703\""}},
        {"tap 确认报名", {"web page"}},
        {"tap back_tazu.png", {"确定要退出报名么？", "button \"我的订单\""}},
        {"tap 我的订单", {"navigation bar \"我的订单\"", "/NrvB/Order/OrderList"}},
    });

    std::string transcript = visit(steps);

    expectEachScreen(transcript, steps);
}

// The document is opened twice over, once from the list narrowed by subject and once from the list
// narrowed by a search, and each title must lead to its own file.
TEST_F(TerminalVisitTest, TheSubjectMenuNarrowsTheResourceListAndADocumentOpensInTheViewer) {
    const std::vector<Step> steps = signedIn({
        {"wait 学习", {}},
        {"row 资料", {"label \"物理必修一知识框架\""}},
        {"tap 筛选", {"\"数学\"", "\"物理\"", "\"订阅\""}},
        {"tap 数学", {"label \"函数的单调性讲义\"", "label \"指数函数练习卷\""}},
        {"row 函数的单调性讲义", {"函数的单调性讲义", "web page", "/Resources/files/501.pdf"}},
        {"back", {"navigation bar \"资料\""}},
        {"tap 搜索", {"search bar placeholder \"搜索\" editing"}},
        {"type \"\" 指数", {}},
        {"enter \"\"", {"label \"指数函数练习卷\""}},
        {"row 指数函数练习卷", {"指数函数练习卷", "web page", "/Resources/files/504.pdf"}},
    });
    std::string transcript = visit(steps);
    expectEachScreen(transcript, steps);

    // Walks through the transcript again from the top. Each step is looked up, including those
    // without a check, so that `from` keeps pace and a repeated command is matched to its own
    // echo.
    size_t from = 0;
    for (const Step& step : steps) {
        std::string shown =
            shownAfter(transcript, from, step.echoed.empty() ? step.command : step.echoed).value_or("");
        // Both ways of narrowing must drop the physics and the English titles.
        if (step.command == "tap 数学" || step.command == "enter \"\"") {
            EXPECT_EQ(shown.find("物理必修一知识框架"), std::string::npos) << shown;
            EXPECT_EQ(shown.find("英语听力练习一"), std::string::npos) << shown;
        }
        // The search goes further than the subject: this title belongs to mathematics and stays
        // under the menu's choice, but it does not contain the searched word 指数.
        if (step.command == "enter \"\"") {
            EXPECT_EQ(shown.find("函数的单调性讲义"), std::string::npos) << shown;
        }
    }
}

// Signs in by hand with the account that has no student bound. Its resource list is empty and
// offers two ways out, and the visit takes the first of them.
TEST_F(TerminalVisitTest, AnAccountWithoutAStudentCodeIsOfferedTheBindingFromItsEmptyResourceList) {
    const std::vector<Step> steps = {
        {"tap t.png", {}},
        {"type 请输入手机号/邮箱 13800138001", {}},
        {"type 输入密码 kavo2016", {}, kPasswordEcho},
        {"tap 登录", {}},
        {"wait 学习", {}},
        {"row 资料", {"navigation bar \"资料\"", "button \"绑定学生编号\"", "button \"添加订阅\""}},
        {"tap 绑定学生编号", {"navigation bar \"绑定学员号\""}},
    };
    std::string transcript = visit(steps);
    expectEachScreen(transcript, steps);
}

// Covers the settings and the way out of one account into a new one. After the sign-out the number
// is kept in its field while the password field is back at its hint. The newcomer's password also
// has 8 characters and goes into a field with the same hint, so kPasswordEcho fits it as well.
TEST_F(TerminalVisitTest, APipedScriptVisitsTheUserCentreSignsOutAndRegistersANewcomer) {
    // Used both as the expected placeholder and as the name of the text view in the typing
    // command, so the two cannot drift apart. It is wrapped in std::string where it is joined to a
    // literal.
    const char* feedbackHint = "请填写建议，咨询热线400-6060-100或联系授课老师";
    const std::vector<Step> steps = {
        {"tap t.png", {"field placeholder \"请输入手机号/邮箱\""}},
        {"type 请输入手机号/邮箱 13800138000", {}},
        {"type 输入密码 kavo2016", {}, kPasswordEcho},
        {"tap 登录", {}},
        {"wait 学习", {"navigation bar \"学习\""}},
        {"tab 我",
         {"navigation bar \"我\"", "label \"王小卡\"", "label \"学号：S2016101\"", "label \"我的应用\""}},
        {"row 我的订单", {"navigation bar \"我的订单\"", "OrderList"}},
        {"back", {"label \"学号：S2016101\""}},
        {"row 设置",
         {"navigation bar \"设置\"", "label \"关于卡沃课\"\n    label \"4.9\"", "button \"退出登录\""}},
        {"row 关于卡沃课", {"web page \"file://", "titled \"关于卡沃课\""}},
        {"back", {"navigation bar \"设置\""}},
        {"row 帮助反馈",
         {"navigation bar \"意见反馈\"", std::string("text view placeholder \"") + feedbackHint}},
        {std::string("type ") + feedbackHint + " 希望多一些练习", {"text view \"希望多一些练习\""}},
        {"tap 提交", {"label \"反馈提交成功!\""}},
        {"back", {"navigation bar \"设置\""}},
        {"tap 退出登录",
         {"alert \"退出\"", "message \"是否确认退出当前账号？\"", "button \"确定\"", "button \"取消\""}},
        {"alert 确定", {"field \"13800138000\"", "field placeholder \"输入密码\""}},
        {"tap 注册", {"navigation bar \"注册\"", "field placeholder \"输入手机号\""}},
        {"type 输入手机号 13900139000", {"field \"13900139000\""}},
        {"tap 获取验证码", {}},
        {"type 输入验证码 12345", {"field \"12345\""}},
        {"type 输入密码 newpass1", {"button \"立即注册\"\n"}, kPasswordEcho},
        {"tap 立即注册", {}},
        {"wait 绑定学员号",
         {"label \"绑定学员号\"", "field placeholder \"请输入学员姓名\"", "button \"跳过\""}},
    };

    std::string transcript = visit(steps);

    expectEachScreen(transcript, steps);
}

// The brackets in the line of segments mark the chosen one, so a tap on a segment is seen by the
// brackets moving. Pages opened here fill in after they appear, hence the waits for a text of
// their content before the next tap. The ring lowers the class summary, and its teacher entry
// leads to the list of teachers and on to one teacher's page.
TEST_F(TerminalVisitTest, TheUserCentreShowsTheClassesAClassesSummaryItsTeachersAndATeachersPage) {
    const std::vector<Step> steps = signedIn({
        {"wait 学习", {"navigation bar \"学习\""}},
        {"tab 我", {"label \"学号：S2016101\""}},
        {"row 我的班级", {"segments [\"上课中\"] \"未开课\" \"已结课\""}},
        {"wait 上课地点：青石坊校区 301 教室",
         {"label \"上课地点：青石坊校区 301 教室\"", "label \"高一数学提高班\""}},
        {"tap 未开课", {"segments \"上课中\" [\"未开课\"] \"已结课\""}},
        {"wait 高一化学先修班", {"label \"C1604\""}},
        {"tap 上课中", {"label \"高一物理同步班\""}},
        {"row 高一数学提高班", {"navigation bar \"高一数学提高班\""}},
        {"wait 函数的单调性讲义", {"label \"集合与函数概念\""}},
        {"tap ring",
         {"label \"资料查看率\"", "label \"视频查看率\"", "label \"测试完成率\"", "label \"授课老师\""}},
        {"wait 课次 6/16 班级人数 38", {"label \"青石坊校区 301 教室\""}},
        {"tap 授课老师", {"navigation bar \"我的老师\""}},
        {"wait 李老师", {"label \"李老师\""}},
        {"row 李老师", {"navigation bar \"详细信息\"", "label \"未开课\"", "label \"上课中\""}},
        {"wait 高二数学预科班", {"label \"高二数学预科班\""}},
    });

    std::string transcript = visit(steps);

    expectEachScreen(transcript, steps);
}

// The push to the end must bring in a video that a further page holds. The channel filter then
// replaces the list by the videos of the followed channel.
TEST_F(TerminalVisitTest, TheVideoListPagesOnAndShowsTheFollowedChannelsVideos) {
    const std::vector<Step> steps = signedIn({
        {"wait 学习", {}},
        {"row 视频", {"navigation bar \"视频\"", "label \"集合与函数概念\"", "button \"筛选\""}},
        {"end", {"label \"对数函数图像\""}},
        // The subject menu opens at the top of the list.
        {"refresh", {"label \"集合与函数概念\""}},
        {"tap 筛选", {"\"数学\"", "\"物理\"", "\"订阅\""}},
        {"tap 订阅", {"label \"受力分析专题\"", "label \"动量守恒微课\""}},
    });
    std::string transcript = visit(steps);
    expectEachScreen(transcript, steps);

    // The positive fragments cannot tell whether the old rows are gone, so the filtered screen is
    // fetched again. The steps before it are looked up merely to move `from` forward.
    size_t from = 0;
    for (const Step& step : steps) {
        std::string shown =
            shownAfter(transcript, from, step.echoed.empty() ? step.command : step.echoed).value_or("");
        if (step.command == "tap 订阅") {
            // This video headed the unfiltered list and does not belong to the followed channel.
            EXPECT_EQ(shown.find("集合与函数概念"), std::string::npos) << shown;
            EXPECT_EQ(shown.find("受力分析十法"), std::string::npos) << "a document among the videos\n"
                                                                     << shown;
        }
    }
}

// The account has no student bound and follows no channel, so the video page offers a remedy for
// each instead of a list.
TEST_F(TerminalVisitTest, AnAccountWithoutAStudentCodeFollowingNothingIsOfferedBindingOrFollowing) {
    const std::vector<Step> steps = {
        {"tap t.png", {}},
        {"type 请输入手机号/邮箱 13800138001", {}},
        {"type 输入密码 kavo2016", {}, kPasswordEcho},
        {"tap 登录", {}},
        {"wait 学习", {}},
        {"row 视频", {"navigation bar \"视频\"", "button \"绑定学生编号\"", "button \"添加订阅\""}},
    };
    std::string transcript = visit(steps);
    expectEachScreen(transcript, steps);
    // The button for the subject menu must be missing from the whole transcript, as there is no
    // list that it could narrow.
    EXPECT_EQ(transcript.find("button \"筛选\""), std::string::npos);
}

// A test's picture tells its state and decides what a tap on the row does: "xie" opens the start
// page, "pinggu" and "yiguoqi" give a pop-up with the reason, and the one marked "yipinggu" opens
// its report. Each pop-up has to be closed with its button before the next row can be reached.
// Pausing and leaving a test that was started must not change its row: offline, the list still
// shows it with "xie".
TEST_F(TerminalVisitTest, TheTestListShowsEachTestsStateAndPagesOnlineAndOffline) {
    const std::vector<Step> online = signedIn({
        {"wait 学习", {}},
        {"row 测试",
         {"navigation bar \"测试\"", "label \"函数单元测试\"", "image \"xie\"", "label \"力学小测\"",
          "image \"pinggu\"", "label \"集合测验\"", "image \"yiguoqi\""}},
        {"row 集合测验", {"label \"测试已截止\"", "button \"确定\""}},
        {"tap 确定", {}},
        {"row 力学小测", {"label \"报告尚未发布\""}},
        {"tap 确定", {}},
        {"row 函数单元测试",
         {"label \"共有3道题，分别有：\"", "2道单选题", "1道判断题", "button \"开始测试\""}},
        {"tap 开始测试", {"navigation bar \"函数单元测试\"", "bar button \"暂停\""}},
        {"tap 暂停", {"button \"继续\""}},
        {"tap 继续", {}},
        {"back", {"navigation bar \"测试\""}},
        {"row 英语期中测试", {"navigation bar \"英语期中测试\""}},
        // The list has scrolled down to the report's row.
        {"back", {"label \"英语期中测试\"", "image \"yipinggu\""}},
        // The second page came in below the first ten rows.
        {"end", {"row 10\n"}},
        {"row 三角函数测验", {"button \"开始测试\""}},
    });
    std::string transcript = visit(online);
    expectEachScreen(transcript, online);

    // The same data folder is used with a school that cannot be reached, so the test list has to
    // come from what the online visit stored.
    ClosedPort closed;
    std::filesystem::path offlineBundle = directory.path() / "offline-bundle";
    copyBundlePointingAt(bundle(), offlineBundle, closed.baseURL());
    const std::vector<Step> offline = {
        {"wait 学习", {}},
        {"row 测试", {"navigation bar \"测试\"", "label \"函数单元测试\"", "image \"xie\""}},
    };
    std::string offlineTranscript = visitWith(offlineBundle, offline);
    expectEachScreen(offlineTranscript, offline);
}

// Three ways to choose a class lead to one cart. Looking through a teacher's classes and going
// back leaves it as it was; the scanned photo brings the first class; the teacher's recommendation
// arrives with everything ticked. The scanned class is among the recommended ones, yet the badge
// reads 2 at the end, so it is counted once.
TEST_F(TerminalVisitTest, APipedScriptPicksClassesByTeacherScansAPhotoAndTakesARecommendation) {
    // The photo has to lie in the data folder before the app starts, as the album offers the
    // pictures found there.
    DemoSchool::writeClassCodePhoto(directory.path() / "data" / "Photos");
    const std::vector<Step> steps = signedIn({
        {"wait 学习", {"navigation bar \"学习\""}},
        {"tap +", {}},
        {"tap 报班", {"navigation bar \"报班\""}},
        {"tap 按老师选班", {}},
        {"wait 王老师", {"navigation bar \"我的老师\"", "header \"L\"", "label \"李老师\"", "header \"W\""}},
        {"row 李老师", {}},
        {"wait 高一数学秋季班",
         {"navigation bar \"李老师\"", "button \"未开课\" selected", "button \"开课中\"",
          "label \"高一数学暑假班\"", "label \"0\"", "button \"确定\" disabled"}},
        {"back", {"navigation bar \"我的老师\""}},
        {"back", {"navigation bar \"报班\""}},
        {"tap 扫一扫", {"button \"相册\"", "label \"将二维码放置框内,即刻自动扫描\""}},
        {"tap 相册", {"高一数学暑假班.png"}},
        {"tap 高一数学暑假班.png", {}},
        {"wait C1701", {"navigation bar \"报班\"", "label \"高一数学暑假班\"", "badge \"1\""}},
        {"back", {"navigation bar \"学习\""}},
        {"row 学习沟通", {"navigation bar \"学习沟通\""}},
        {"row 明天上课记得带练习册", {"[续班提醒]", "label \"高一数学暑假班\""}},
        {"tap C1701", {"navigation bar \"推荐的班级\"", "button \"全选\" image \"button_radio\" selected"}},
        {"tap 加入报班", {}},
        {"wait 高一英语暑假班", {"navigation bar \"报班\"", "label \"高一数学暑假班\"", "badge \"2\""}},
    });

    std::string transcript = visit(steps);

    expectEachScreen(transcript, steps);
}

// The waits matter here: the comments and the player's controls appear some time after the page,
// and a tap sent earlier would find no target. Leaving the full screen must return to the same
// page with its count of remaining views. The new comment has to show up in the page after it is
// sent, not just in the field. The audio lesson is recognised by its total time, which is known
// once it has loaded.
TEST_F(TerminalVisitTest, AClassVideoPlaysTakesACommentGoesFullScreenAndAnAudioLessonPlays) {
    const std::vector<Step> steps = signedIn({
        {"wait 学习", {}},
        {"row 视频", {"navigation bar \"视频\""}},
        {"row 集合与函数概念", {"navigation bar \"视频\"", "label \"剩余观看3+次\""}},
        {"wait 集合的表示方法讲得很清楚", {"回复@张小雨: 课后把例题再"}},
        {"wait Movieall", {}},
        {"tap Movieall", {"movie player"}},
        {"tap \"movie player\"", {"button image \"moviesuoxiao\""}},
        {"tap moviesuoxiao", {"navigation bar \"视频\"", "label \"剩余观看3+次\""}},
        {"tap commentclick", {}},
        {"type \"\" 这节课讲得真清楚", {"这节课讲得真清楚"}, "type \"\" 这节课讲得真清楚"},
        {"tap fasongR", {}},
        {"wait 这节课讲得真清楚", {}},
        {"back", {"navigation bar \"视频\""}},
        {"back", {"label \"资料\""}},
        {"row 资料", {"label \"英语听力练习一\""}},
        {"row 英语听力练习一", {"英语听力练习一"}},
        {"wait 01:35", {"/01:35"}},
    });
    std::string transcript = visit(steps);
    expectEachScreen(transcript, steps);
}

// The counter goes from 0 to 1 and the placeholder for an empty list gives way to the comment, so
// both the number and the row are seen to follow from the one sent.
TEST_F(TerminalVisitTest, AResourceWithoutCommentsTakesOneAndListsIt) {
    const std::vector<Step> steps = signedIn({
        {"wait 学习", {}},
        {"row 资料", {"label \"英语听力练习一\""}},
        {"tap 评论", {"navigation bar \"评论\"", "label \"暂无评论\"", "label \"0\""}},
        {"type \"\" 听力第二段没听清", {"field \"听力第二段没听清\""}},
        {"enter \"\"", {"label \"听力第二段没听清\"", "label \"1\""}},
    });
    std::string transcript = visit(steps);
    expectEachScreen(transcript, steps);
}

// The undo button tells whether the board holds a stroke: "notundo.png" and disabled at first,
// "undo.png" without the word after the drawing. Sending returns to the chat, where the picture
// appears as a message of the student.
TEST_F(TerminalVisitTest, AStrokeDrawnOnTheBoardFromATeachersChatArrivesThereAsAPicture) {
    std::vector<Step> steps = signedIn({
        {"wait (群) 张小雨: @王小卡", {}},
        {"row 学习沟通", {}},
        {"wait 明天上课记得带练习册", {}},
        {"row 明天上课记得带练习册", {"message \"李老师\": \"明天上课记得带练习册\""}},
        {"tap +", {"button \"手绘\" image \"graffitiBoard_Msg.png\""}},
        {"tap 手绘",
         {"navigation bar \"手绘\"", "button \"取消\"", "button \"发送\"",
          "button image \"notundo.png\" disabled", "button image \"pen_select.png\""}},
        {"draw 60,200 120,260 200,300", {"button image \"undo.png\"\n"}},
        {"tap 发送", {"message \"王小卡\": \"[图片]\""}},
    });

    std::string transcript = visit(steps);

    expectEachScreen(transcript, steps);
    // Searches from the echo of the last tap onwards, since the board's title is rightly present
    // in the steps before it.
    EXPECT_EQ(transcript.find("navigation bar \"手绘\"", transcript.find("> tap 发送")), std::string::npos)
        << "the board has closed";
}

// Goes through each kind of entry in the chat list and returns to the list after each. Opening the
// group must clear its mention mark: the fragment first has the mark between the name and the
// message, and later the message directly after the name. Typing @ opens the member list, and a
// pick there goes back to the chat with the name filled in. The saved picture's notice lies over
// the viewer and has to be confirmed before a tap can close the viewer.
TEST_F(TerminalVisitTest, TheChatListMarksAMentionOpensAGroupAPrivateChatTheFeedAndAThread) {
    const std::vector<Step> steps = signedIn({
        {"wait (群) 张小雨: @王小卡", {}},
        {"row 学习沟通",
         {"navigation bar \"学习沟通\"", "button image \"icon_add_msg\"", "badge \"2\"",
          "label \"李老师回复了你的评论\"", "label \"高一数学提高班\"\n    label \"[有人@我] \"",
          "label \"李老师\"\n    label \"明天上课记得带练习册\""}},
        {"row 高一数学提高班",
         {"navigation bar \"高一数学提高班\"", "message \"张小雨\": \"@王小卡 周六的作业发群里了\""}},
        {"type 输入消息 @", {"navigation bar \"选择提醒人\"", "header \"教师\"", "header \"绑定学员\""}},
        // The group's 40 members fill more than a screen.
        {"end", {"header \"未绑定学员\"", "label \"新同学\""}},
        {"refresh", {"header \"教师\"", "label \"李老师\""}},
        {"row 李老师", {"navigation bar \"高一数学提高班\"", "field \"@李老师 \""}},
        {"tap group_chat_icon.png", {"navigation bar \"群聊详情\"", "label \"陈一鸣\"\n        muted"}},
        {"end", {"label \"置顶聊天\"", "label \"消息免打扰\"", "label \"清空聊天记录\""}},
        {"back", {"navigation bar \"高一数学提高班\""}},
        {"back", {"label \"高一数学提高班\"\n    label \"@王小卡 周六的作业发群里了\""}},
        {"row 明天上课记得带练习册",
         {"navigation bar \"李老师\"", "button \"设置\"", "message \"李老师\": \"[续班提醒]\"",
          "label \"高一数学暑假班\"", "label \"C1702\"", "message \"李老师\": \"[图片]\""}},
        {"tap [图片]", {"image viewer"}},
        {"wait 图片", {}},
        {"hold 图片", {"button \"取消\"", "button \"保存图像\"", "button \"编辑图像\""}},
        {"alert 保存图像", {"image viewer", "message \"保存图片成功\"", "button \"确定\""}},
        {"alert 确定", {"image viewer"}},
        {"tap 图片", {"navigation bar \"李老师\""}},
        {"back", {"navigation bar \"学习沟通\""}},
        {"tap 李老师回复了你的评论", {}},
        {"wait 例题二的第二问怎么做？",
         {"navigation bar \"动态\"", "button \"清空\"", "label \"先看单调性的定义\"",
          "label \"函数的单调性讲义\""}},
        {"row 先看单调性的定义",
         {"label \"函数的单调性讲义\"", "label \"例题二的第二问怎么做？\"", "button \"回复\""}},
        {"wait 评论 2", {"navigation bar \"评论 2\"", "label \"回复@张小雨: 先看单调性的"}},
        {"back", {"navigation bar \"动态\""}},
        {"back", {"navigation bar \"学习沟通\""}},
    });

    std::string transcript = visit(steps);

    expectEachScreen(transcript, steps);
    // The list is printed several times in this visit. The last printing is the one after the feed
    // was read, so the search for the badge starts there.
    size_t list = transcript.rfind("navigation bar \"学习沟通\"");
    EXPECT_EQ(transcript.find("badge \"2\"", list), std::string::npos) << "the tap marked the feed read";
    size_t picker = transcript.find("> type 输入消息 @");
    // Cuts from the echo of the typing to the next command, which leaves the picker's first
    // screen. The student's name is bound to appear elsewhere in the transcript, in the mention
    // itself for example, so a search through all of it would fail.
    std::string pickerScreen = transcript.substr(picker, transcript.find("\n> ", picker + 1) - picker);
    EXPECT_EQ(pickerScreen.find("王小卡"), std::string::npos) << "the student is not offered to himself";
}

// Answers all three questions, hands the test in and then opens the report of another test that
// has been marked. A chosen answer is seen by "selected" after its letter. Moving on must show the
// next number, from 1/3 to 3/3, and the kind of question changes with the last one.
TEST_F(TerminalVisitTest, APipedScriptTakesATestHandsItInAndReadsAMarkedTestsReport) {
    const std::vector<Step> steps = signedIn({
        {"wait 学习", {}},
        {"row 测试", {"navigation bar \"测试\"", "label \"函数单元测试\"", "image \"xie\""}},
        {"row 函数单元测试", {"label \"共有3道题，分别有：\"", "button \"开始测试\""}},
        {"tap 开始测试",
         {"navigation bar \"函数单元测试\"", "bar button \"暂停\"", "label \"1/3 单选题\"", "button \"A\"",
          "button \"B\"", "button \"下一题\"", "button \"交卷\""}},
        {"tap A", {"button \"A\" selected"}},
        {"tap 下一题", {"label \"2/3 单选题\"", "button \"D\""}},
        {"tap A", {"button \"A\" selected"}},
        {"tap 下一题", {"label \"3/3 判断题\""}},
        {"tap B", {"button \"B\" selected"}},
        {"tap 交卷", {"确定交卷", "button \"继续答题\""}},
        {"tap 确定交卷", {"label \"测试提交成功!\"", "navigation bar \"测试\""}},
        {"row 英语期中测试",
         {"navigation bar \"英语期中测试\"", "label \"王小卡\"", "label \"得分：92\"",
          "label \"1. 你的答案：A 正确答案：A\"", "label \"3. 你的答案：A 正确答案：B\""}},
    });
    std::string transcript = visit(steps);
    expectEachScreen(transcript, steps);

    // Back on the list the handed-in test is done: waiting for its report, no longer to be taken.
    size_t from = 0;
    std::string list = shownAfter(transcript, from, "tap 确定交卷").value_or("");
    // The text after one command can hold more than one printing of the screen, as the notice of
    // success shows for a moment first. The last printing has the settled row.
    size_t row = list.rfind("label \"函数单元测试\"");
    // Guards the cut below, which would throw if the row had not been found.
    ASSERT_NE(row, std::string::npos) << list;
    // Limits the check to this row's lines, because other tests in the list carry the same
    // pictures. If no row follows, the subtraction gives a very large count and the cut runs to
    // the end of the text.
    std::string shownRow = list.substr(row, list.find("  row ", row) - row);
    EXPECT_NE(shownRow.find("image \"pinggu\""), std::string::npos) << shownRow;
    // "xie" marks a test that can still be taken, so it must have gone from this row.
    EXPECT_EQ(shownRow.find("image \"xie\""), std::string::npos) << shownRow;
}

// The favourites are left and opened again after the removal, which shows that the entry is gone
// from the store behind the list and not just from the screen. The second half reaches an audio
// lesson through a class that has ended, under the third segment.
TEST_F(TerminalVisitTest, AFavouriteRemovedBySwipeStaysGoneAndAClassesAudioLessonOpens) {
    const std::vector<Step> steps = signedIn({
        {"wait 学习", {"navigation bar \"学习\""}},
        {"tab 我", {"label \"我的收藏\""}},
        {"row 我的收藏", {"navigation bar \"我的收藏\""}},
        {"wait 受力分析专题",
         {"label \"指数函数练习卷\"", "label \"英语听说第一讲\"", "label \"物理名师订阅号\"",
          "label \"指数函数练习\""}},
        {"swipe 英语听说第一讲", {"button \"删除\""}},
        {"tap 删除", {"label \"受力分析专题\""}},
        {"back", {"label \"我的班级\""}},
        {"row 我的收藏", {"navigation bar \"我的收藏\""}},
        {"wait 受力分析专题", {"label \"指数函数练习卷\""}},
        {"back", {"label \"我的班级\""}},
        {"row 我的班级", {"segments [\"上课中\"] \"未开课\" \"已结课\""}},
        {"tap 已结课", {"segments \"上课中\" \"未开课\" [\"已结课\"]"}},
        {"wait 初三英语冲刺班", {"label \"C1503\""}},
        {"row 初三英语冲刺班", {"navigation bar \"初三英语冲刺班\""}},
        {"wait 英语音标入门", {"label \"剩余观看3+次\""}},
        {"row 英语听力练习一",
         {"navigation bar \"英语听力练习一\"", "button image \"ApauseR\"", "label \"00:00/01:35\""}},
    });

    std::string transcript = visit(steps);

    expectEachScreen(transcript, steps);
    size_t from = 0;
    // `from` is carried over between the two commands, so the wait that is found is the second
    // one, after the list was opened again. A search from the top would find the wait before the
    // swipe, where the entry is still expected.
    for (const char* command : {"tap 删除", "wait 受力分析专题"}) {
        auto shown = shownAfter(transcript, from, command);
        ASSERT_TRUE(shown) << command;
        EXPECT_EQ(shown->find("英语听说第一讲"), std::string::npos)
            << "the removed favourite after " << command;
    }
}

// Unfollows a channel by a swipe, follows it again from the search page, where its button's
// picture changes to "concerned", and expects it back in the list. The page of the other channel
// shows its documents first; the arrow opens the choice of kinds, in which its test is found and
// opened.
TEST_F(TerminalVisitTest, TheFollowedChannelsByLetterUnfollowFollowFromTheSearchAndAChannelsPage) {
    const std::vector<Step> steps = signedIn({
        {"wait 学习", {}},
        {"tab 我", {}},
        {"row 我的订阅",
         {"navigation bar \"我的订阅\"", "\"W\"", "\"Y\"", "label \"物理名师订阅号\"",
          "label \"英语听说订阅号\""}},
        {"swipe 英语听说订阅号", {"取消订阅"}},
        {"tap 取消订阅", {"label \"物理名师订阅号\""}},
        {"tap +", {"navigation bar \"查找订阅号\"", "相关订阅"}},
        {"tap add_concern", {"label \"英语听说订阅号\"\n    button image \"concerned\""}},
        {"back", {"label \"英语听说订阅号\""}},
        {"row 物理名师订阅号", {"navigation bar \"订阅号\"", "粉丝 1280", "全部资料", "受力分析专题"}},
        {"tap xiaRefresh", {"button image \"shangRefresh\" selected", "受力分析小测"}},
        {"row 受力分析小测", {"button \"开始测试\""}},
    });
    std::string transcript = visit(steps);
    expectEachScreen(transcript, steps);

    size_t from = 0;
    for (const Step& step : steps) {
        std::string shown =
            shownAfter(transcript, from, step.echoed.empty() ? step.command : step.echoed).value_or("");
        // The letter Y had this channel alone, so its header must go together with the row. An
        // empty section left behind would still print it.
        if (step.command == "tap 取消订阅") {
            EXPECT_EQ(shown.find("英语听说订阅号"), std::string::npos) << shown;
            EXPECT_EQ(shown.find("header \"Y\""), std::string::npos) << shown;
        }
    }
}

// Praising and keeping a test are done in the list itself, and each shows by its picture. The two
// filters and the search then follow one another in the same list. The search brings back tests
// that the channel filter had just left out, so it is not limited to the rows shown before it.
TEST_F(TerminalVisitTest, TheTestListPraisesAndKeepsATestThenFiltersBySubjectAndChannelAndSearches) {
    std::vector<Step> steps = signedIn({
        {"wait 学习", {}},
        {"row 测试",
         {"navigation bar \"测试\"", "bar button \"筛选\"", "search bar placeholder \"搜索\"",
          "label \"函数单元测试\"\n    label \"", "image \"xie\"", "label \"力学小测\"", "image \"pinggu\"",
          "image \"yiguoqi\""}},
        {"tap 赞", {"button \"1\" image \"zanclick\""}},
        {"tap shoucangkong", {"button image \"shoucangshixin\" selected"}},
        {"tap 筛选", {"label \"全部\"", "label \"物理\"", "label \"订阅\""}},
        {"tap 物理", {"label \"力学小测\"", "label \"牛顿定律单元测试\""}},
        {"tap 筛选", {}},
        {"tap 订阅", {"label \"受力分析小测\""}},
        {"tap 搜索", {"search bar placeholder \"搜索\" editing"}},
        {"type \"\" 函数", {}},
        {"enter \"\"", {"search bar \"函数\"", "label \"函数单元测试\"", "label \"指数函数练习\""}},
    });

    std::string transcript = visit(steps);

    expectEachScreen(transcript, steps);
    size_t from = 0;
    for (const Step& step : steps) {
        std::string shown =
            shownAfter(transcript, from, step.echoed.empty() ? step.command : step.echoed).value_or("");
        // This test belongs to neither the subject nor the followed channel, so both filters must
        // drop it.
        if (step.command == "tap 物理" || step.command == "tap 订阅") {
            EXPECT_EQ(shown.find("函数单元测试"), std::string::npos) << shown;
        }
        // Both titles the search should find contain 函数; this one does not, so its absence shows
        // that the list was really searched.
        if (step.command == "enter \"\"") {
            EXPECT_EQ(shown.find("力学小测"), std::string::npos) << shown;
        }
    }
}
