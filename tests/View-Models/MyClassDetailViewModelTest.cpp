/*
 * Checks how MyClassDetailViewModel loads a class's materials, using a scripted server in place of
 * the real one. A load sends the page request, looks up the detail of the listed ids in
 * videoDetailDic, and shows the rows through dataSource once those lookups have settled. The
 * fixture scripts the class list and the details during set-up; a test adds its pages with
 * answerPages, then calls load, or start when it needs to look at a load that is still waiting.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <future>
#include <map>
#include <string>
#include <vector>

#include "Controllers/ClassPagesFixture.h"
#include "Utils/KAVOHudUtils.h"
#include "View-Models/MyClass/MyClassDetailViewModel.h"
#include "View-Models/VideoDetailScript.h"
#include "support/SignalRecorder.h"
#include "support/ValuePrinting.h"

namespace {

using Texts = std::vector<std::string>;

constexpr const char* kClassMaterials = "GetClassStuffListByStudent";
constexpr const char* kDetailClassList = "/imserver/class/getmyclass.do";

// Materials `first` to `last` of the class.
Value classMaterials(int first, int last) {
    Value::Array list;
    for (int id = first; id <= last; ++id)
        list.push_back(
            Value::Dictionary{{"FileId", id}, {"FileName", "资料" + std::to_string(id)}, {"FileType", 2}});
    return list;
}

// Reads row 0 of each section, because the list gives every material a section of its own. With
// nothing published yet the result is an empty array, the same as for a published empty list.
Value materialTitles(const MyClassDetailViewModel& detail) {
    Value::Array titles;
    if (auto sections = detail.dataSource.get()) {
        for (const auto& section : *sections)
            titles.push_back(section[0].objectAs<MyClassDetailModel>()->fileName.value_or(""));
    }
    return titles;
}

// Class C1601 of the signed-in student. Pages and detail lookups come from a script; every
// id's detail is known unless a test says otherwise.
class MyClassDetailViewModelTest : public ClassPagesFixture {
protected:
    void SetUp() override {
        ClassPagesFixture::SetUp();
        server.reply(kDetailClassList, "",
                     imReply(Value::Array{Value::Dictionary{{"code", "C1601"}},
                                          Value::Dictionary{{"code", "C1602"}}}));
        videoDetails.install();
    }

    // Serves pages[0] for pageindex 1, pages[1] for 2 and so on; a request without the field
    // counts as page 1. Past the end the reply is a successful empty list, which is how tests run
    // off the end of a class. Index 0 gets it too, as page - 1 wraps to the largest size_t.
    void answerPages(std::vector<ScriptedReply> pages) {
        server.reply("/Index", kClassMaterials, [pages](const RecordedRequest& request) {
            size_t page = std::stoul(request.field("pageindex").value_or("1"));
            return page - 1 < pages.size() ? pages[page - 1] : courseReply(Value::Array{});
        });
    }
    void answerDetail(const std::string& id, ScriptedReply reply) {
        videoDetails.answer(id, std::move(reply));
    }
    // The lookup of `id` is answered only once `releaseHeld` is set.
    void holdDetail(const std::string& id) { videoDetails.hold(id); }

    std::shared_ptr<MyClassDetailViewModel> makeDetail() {
        auto detail = create<MyClassDetailViewModel>(app->services);
        detail->classCode = "C1601";
        return detail;
    }

    // Writes both fields on each call, so leaving out filename also ends an earlier search. The
    // caller must keep the recorder alive while it waits for events.
    std::unique_ptr<SignalRecorder<Value>> start(MyClassDetailViewModel& detail, const std::string& pageIndex,
                                                 const std::string& filename = "") {
        detail.requestModel->pageindex = pageIndex;
        detail.requestModel->filename = filename;
        return std::make_unique<SignalRecorder<Value>>(
            detail.requestDataCommand->execute(detail.requestModel));
    }
    // Waits for the completed event, which also follows a failed or refused page, so the returned
    // texts are final.
    Texts load(MyClassDetailViewModel& detail, const std::string& pageIndex,
               const std::string& filename = "") {
        auto execution = start(detail, pageIndex, filename);
        runUntil([&] { return !execution->events().empty() && execution->events().back() == "completed"; });
        return execution->events();
    }

    // Must be declared before videoDetails: members are initialised in declaration order, and the
    // script takes this promise's future while being built. A future can be taken just once, hence
    // the shared one.
    std::promise<void> releaseHeld;
    VideoDetailScript videoDetails{server, releaseHeld.get_future().share()};
};

}  // namespace

TEST_F(MyClassDetailViewModelTest, APageAsksWithTheClassesValuesInOrderAndShowsOnceEveryDetailHasSettled) {
    answerPages({courseReply(classMaterials(1, 3))});
    // The refused lookup of material 2 settles as the plain value "1" and does not hold up the
    // page, which still reports success with three rows.
    answerDetail("2", courseReply(Value(), 0, "不是视频"));
    auto detail = makeDetail();

    EXPECT_EQ(load(*detail, "1"), (Texts{"请求成功", "completed"}));

    auto requests = server.requests();
    // The log also holds the detail lookups, so the page request is found by its operation rather
    // than by position.
    auto page = std::find_if(requests.begin(), requests.end(),
                             [](const RecordedRequest& r) { return r.operation() == kClassMaterials; });
    ASSERT_NE(page, requests.end());
    for (const auto& [field, value] :
         std::vector<std::pair<std::string, std::string>>{{"studentcode", kStudentCode},
                                                          {"schoolId", "12"},
                                                          {"classcode", "C1601"},
                                                          {"userId", kUserId},
                                                          {"filetype", "0"},
                                                          {"pageindex", "1"},
                                                          {"pagesize", "10"},
                                                          {"orderbydatedes", "1"},
                                                          {"isview", "2"}})
        EXPECT_EQ(page->field(field), value) << field;
    EXPECT_EQ(materialTitles(*detail), (Value::Array{"资料1", "资料2", "资料3"}));
    EXPECT_EQ(detail->videoDetailDic["1"], (Value::Array{"http://img/1", "cc-1"}));
    EXPECT_EQ(detail->videoDetailDic["2"], Value("1"));
    EXPECT_EQ(detail->haveNoMoreDataTip.get(), 0);
    // The class codes come from a request of their own, which may still be open when the load
    // completes.
    runUntil([&] { return detail->classNo.size() == 2; });
    EXPECT_EQ(detail->classNo, (std::vector<std::string>{"C1601", "C1602"}));
}

TEST_F(MyClassDetailViewModelTest, AnEmptyClassSaysSoAndLoadingPastTheEndKeepsTheRowsAndThePage) {
    answerPages({courseReply(Value::Array{})});
    auto empty = makeDetail();
    EXPECT_EQ(load(*empty, "1"), Texts{"completed"});
    EXPECT_EQ(shownMessage(), "没有内容");
    EXPECT_EQ(materialTitles(*empty), Value::Array{});
    EXPECT_EQ(empty->haveNoMoreDataTip.get(), 1);

    KAVOHudUtils::shareInstance().reset();
    answerPages({courseReply(classMaterials(1, 2))});
    auto detail = makeDetail();
    load(*detail, "1");
    EXPECT_EQ(load(*detail, "2"), Texts{"completed"});
    EXPECT_EQ(shownMessage(), "没有更多内容");
    EXPECT_EQ(materialTitles(*detail), (Value::Array{"资料1", "资料2"}));
    // Running past the end is not a failure: the index stays at 2, whereas a failed page steps
    // back.
    EXPECT_EQ(detail->requestModel->pageindex, "2");
    EXPECT_EQ(detail->haveNoMoreDataTip.get(), 1);
}

TEST_F(MyClassDetailViewModelTest, AFailedPageStepsBackOnceAndARefusalSaysWhy) {
    struct Case {
        const char* name;
        ScriptedReply reply;
        std::string page;
        std::string after;
        Texts events;
        std::string message;
    };
    // Page 3 steps back to 2, while page 1 has nothing before it and stays at 1. A refusal brings
    // its own message to the screen and leaves out the 请求失败 text that a transport failure records.
    const std::vector<Case> cases = {
        {"transport on page 3", broken(), "3", "2", {"请求失败", "completed"}, ""},
        {"transport on page 1", broken(), "1", "1", {"请求失败", "completed"}, ""},
        {"refusal on page 3", courseReply(Value(), 0, "班级已关闭"), "3", "2", {"completed"}, "班级已关闭"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KAVOHudUtils::shareInstance().reset();
        // Scripted three times because page 3 reads the third entry; with a single one it would
        // get the empty list instead of the failure.
        answerPages({c.reply, c.reply, c.reply});
        auto detail = makeDetail();
        EXPECT_EQ(load(*detail, c.page), c.events);
        EXPECT_EQ(detail->requestModel->pageindex, c.after);
        EXPECT_EQ(shownMessage(), c.message);
    }
}

TEST_F(MyClassDetailViewModelTest, AReplyNamingAnotherIdStillSettlesItsOwnLookup) {
    answerPages({courseReply(classMaterials(1, 2))});
    answerDetail(
        "2",
        courseReply(Value::Dictionary{
            {"data", Value::Dictionary{{"id", "77"}, {"cc_image_0", "http://img/77"}, {"cc_id", "cc-77"}}}}));
    auto detail = makeDetail();

    EXPECT_EQ(load(*detail, "1"), (Texts{"请求成功", "completed"}));
    EXPECT_EQ(materialTitles(*detail), (Value::Array{"资料1", "资料2"}));
    EXPECT_EQ(detail->videoDetailDic["77"], (Value::Array{"http://img/77", "cc-77"}));
    // An answer naming another id settles the lookup with a pair, unlike the bare "1" of a refused
    // or failed one. Without this entry the page would keep waiting for id 2.
    EXPECT_EQ(detail->videoDetailDic["2"], (Value::Array{"1", ""}));
}

TEST_F(MyClassDetailViewModelTest, AFailedLookupWithMoreIdsKnownThanRowsStillEndsTheLoad) {
    answerPages({courseReply(classMaterials(1, 3))});
    auto detail = makeDetail();
    load(*detail, "1");
    // A search lists fewer rows than the ids already looked up; the last lookup fails.
    server.reply("/Index", kClassMaterials, courseReply(classMaterials(1, 1)));
    answerDetail("1", broken());

    // The search looks id 1 up again although its detail was known, and the failure replaces the
    // earlier pair with "1". Three known ids now face one row, so the end of the load cannot
    // depend on those counts being equal.
    EXPECT_EQ(load(*detail, "1", "资料1"), (Texts{"请求失败", "completed"}));
    EXPECT_EQ(materialTitles(*detail), Value::Array{"资料1"});
    EXPECT_EQ(detail->videoDetailDic["1"], Value("1"));
}

TEST_F(MyClassDetailViewModelTest, APageWaitsForItsSlowestLookupBeforeShowing) {
    answerPages({courseReply(classMaterials(1, 2)), courseReply(classMaterials(3, 3))});
    auto detail = makeDetail();
    load(*detail, "1");
    holdDetail("3");
    auto execution = start(*detail, "2");
    // Waits until id 3 has joined the dictionary and id 1 has an answer. From then on the held
    // lookup of id 3 is what keeps the page back.
    runUntil([&] { return detail->videoDetailDic.size() == 3 && detail->videoDetailDic["1"] != Value(""); });
    EXPECT_TRUE(execution->events().empty());
    releaseHeld.set_value();
    runUntil([&] { return !execution->events().empty() && execution->events().back() == "completed"; });
    EXPECT_EQ(execution->events(), (Texts{"请求成功", "completed"}));
    EXPECT_EQ(materialTitles(*detail), (Value::Array{"资料1", "资料2", "资料3"}));
}

TEST_F(MyClassDetailViewModelTest, TheSummaryLoadsKeepStatisticsAndTheFirstPeopleAndFailuresKeepThem) {
    server.reply("/Index", "GetClassStatisticsEntityByStudent",
                 courseReply(Value::Dictionary{{"ResCount", 3}, {"ResReadCount", 2}, {"ExamPercent", "50"}}));
    server.reply("/imserver/teacher/getmyteacherforpage.do",
                 imReply(Value::Array{Value::Dictionary{{"name", "李老师"}, {"rongYunId", "rc40001"}}}));
    server.reply("/imserver/student/getmyclassmateforpage.do", broken());
    auto detail = makeDetail();
    // Runs the commands one after another. The classmates' broken reply must lead to completion
    // too, or this wait would not succeed.
    for (const auto& command : {detail->requestPullDataCommand, detail->requestTeacherDataCommand,
                                detail->requestClassmatesDataCommand}) {
        SignalRecorder<Value> run(command->execute());
        runUntil([&] { return !run.events().empty() && run.events().back() == "completed"; });
    }

    ASSERT_TRUE(detail->myClassDownModel);
    EXPECT_EQ(detail->myClassDownModel->resReadCount, 2);
    ASSERT_EQ(detail->teachers.size(), 1u);
    EXPECT_EQ(detail->teachers[0]->name, "李老师");
    EXPECT_TRUE(detail->classmates.empty());
    auto teacherAsk = requestsTo("/imserver/teacher/getmyteacherforpage.do");
    ASSERT_EQ(teacherAsk.size(), 1u);
    EXPECT_EQ(teacherAsk[0].field("classCode"), "C1601");
    EXPECT_EQ(teacherAsk[0].field("pageSize"), "5");
}

TEST_F(MyClassDetailViewModelTest, AnAccountWithoutAStudentCodeAsksForNoClassCodes) {
    // The account is changed in the store before the view model is made, so the view model finds
    // the unbound type from its first look.
    save([](Context& context) {
        auto account = AccountRecord::findFirstByAttribute("userId", kUserId, context);
        account->type = AccountRecord::unboundType;
    });
    auto detail = makeDetail();
    answerPages({courseReply(Value::Array{})});
    // The load gives a class list request the chance to go out; without it the two checks below
    // would prove little.
    load(*detail, "1");
    EXPECT_TRUE(requestsTo(kDetailClassList).empty());
    EXPECT_TRUE(detail->classNo.empty());
}
