/*
 * Calls the engine's school operations with one or more arguments left out and checks that each
 * call is refused under the name of one argument, with nothing reaching the server. Each row pairs
 * the expected text with a call that reports into an EngineOutcome. The loop at the end hands the
 * rows to expectRefusedWithoutSending one by one, and the request count of the shared server must
 * still be zero afterwards. Rows with several gaps fix which argument is named first; rows with a
 * single gap show that the values around it, empty texts included, are not taken for missing.
 */
#include "EngineFixture.h"

namespace {

using std::nullopt;

// User info for the exam rows that have to get past the user_info check. With it in place, the
// argument after it (testID, batchData or myExamID) is the one reported.
const Value student = Value::Dictionary{{"UserId", "42"}};

}  // namespace

TEST_F(EngineTest, SchoolOperationsReportTheirFirstMissingArgumentAndSendNothing) {
    // The text is the failed condition in the spelling of its own operation: student_code,
    // studentCode and studentcode all occur below, for different calls. A new row therefore has to
    // take over the exact spelling. Texts also repeat, as schoolId does, so a text alone does not
    // identify a row.
    const RequiredArgumentCase cases[] = {
        // Study lists and statistics.
        {"student_code != nil",
         [](KAVOEngine& e, EngineOutcome& o) {
             // With all ten arguments missing, the expected name shows which check comes first.
             return e.gainStudentResourceListFromClassAndSubscriptionWithStudentCode(
                 nullopt, nullopt, nullopt, nullopt, nullopt, nullopt, nullopt, nullopt, nullopt, nullopt,
                 o.list(), o.failure());
         }},
        {"page_size != nil",
         [](KAVOEngine& e, EngineOutcome& o) {
             // Nine values are given and the tenth is missing. Three of the nine are empty texts,
             // and page_size is still the name expected, so an empty text counts as given and
             // nullopt alone means missing.
             return e.gainStudentResourceListFromClassAndSubscriptionWithStudentCode(
                 "S", "1", "7", "1", "", "", "", "1", "1", nullopt, o.list(), o.failure());
         }},
        {"time_stamp != nil",
         [](KAVOEngine& e, EngineOutcome& o) {
             // The same values as in the row before plus a page size, which moves the gap to the
             // argument that this variant adds.
             return e.gainStudentResourceListFromClassAndSubscriptionWithTimeStamp(
                 "S", "1", "7", "1", "", "", "", "1", "1", "10", nullopt, o.list(), o.failure());
         }},
        {"is_view != nil",
         [](KAVOEngine& e, EngineOutcome& o) {
             // Two neighbouring arguments are missing but one name is expected, so the other gap
             // is either optional or checked later.
             return e.gainStudentVideoListFromClassAndSubscriptionWithStudentCode(
                 "S", "1", "7", "", "", nullopt, nullopt, "1", "10", o.list(), o.failure());
         }},
        {"user_id != nil",
         [](KAVOEngine& e, EngineOutcome& o) {
             return e.gainStudentVideoListFromClassAndSubscriptionWithTimeStamp(
                 "S", nullopt, nullopt, "", "", "2", "1", "1", "10", "t", o.list(), o.failure());
         }},
        {"studentCode != nil",
         [](KAVOEngine& e, EngineOutcome& o) {
             // Everything is missing and the name expected is studentCode, although the school ID
             // comes first in the parameter list. The variant with a time stamp, two rows further
             // down, reports schoolID instead, so the two must not be assumed to check alike.
             return e.gainExamListByStudentFromClassAndSubscriptionWithSchoolID(
                 nullopt, nullopt, nullopt, nullopt, nullopt, nullopt, nullopt, nullopt, nullopt, o.list(),
                 o.failure());
         }},
        {"file_name != nil",
         [](KAVOEngine& e, EngineOutcome& o) {
             // Three gaps in a row, followed by an empty text that is not reported. The expected
             // file_name shows that the gaps beside it do not take precedence.
             return e.gainExamListByStudentFromClassAndSubscriptionWithSchoolID(
                 "1", "S", "7", nullopt, nullopt, nullopt, "", "2", "1", o.list(), o.failure());
         }},
        {"schoolID != nil",
         [](KAVOEngine& e, EngineOutcome& o) {
             return e.gainExamListByStudentFromClassAndSubscriptionWithTimeStamp(
                 nullopt, "S", nullopt, "1", "10", "", "", "2", "1", "t", o.list(), o.failure());
         }},
        {"pageSize != nil",
         [](KAVOEngine& e, EngineOutcome& o) {
             // The fifth and the tenth argument are missing. One refusal carries one name, here
             // pageSize, and the second gap goes unmentioned.
             return e.gainExamListByStudentFromClassAndSubscriptionWithTimeStamp(
                 "1", "S", "7", "1", nullopt, "", "", "2", "1", nullopt, o.list(), o.failure());
         }},
        {"isview != nil",
         [](KAVOEngine& e, EngineOutcome& o) {
             return e.gainMyClassDataWithStudentCode("S", "1", "C1", "7", "0", "", "1", "10", "", "1",
                                                     nullopt, o.list(), o.failure());
         }},
        {"classCode != nil",
         [](KAVOEngine& e, EngineOutcome& o) {
             // The student code is given and the other ten arguments are missing, so this fixes
             // the check that follows the one for the student code.
             return e.gainClassStuffListWithStudentCode("S", nullopt, nullopt, nullopt, nullopt, nullopt,
                                                        nullopt, nullopt, nullopt, nullopt, nullopt, o.list(),
                                                        o.failure());
         }},
        {"isOrderByDatedes != nil",
         [](KAVOEngine& e, EngineOutcome& o) {
             // A single gap in the ninth of eleven places, with empty texts before it, ties the
             // name to that position.
             return e.gainClassStuffListWithStudentCode("S", "C1", "7", "1", "0", "", "", "2", nullopt, "1",
                                                        "10", o.list(), o.failure());
         }},
        {"classcode != nil",
         [](KAVOEngine& e, EngineOutcome& o) {
             return e.GetClassStatisticsEntityByStudentWithStudentCode("S", "1", nullopt, o.list(),
                                                                       o.failure());
         }},
        {"studentcode != nil",
         [](KAVOEngine& e, EngineOutcome& o) {
             // This row and the next belong together. With all three missing, studentcode is
             // named; once the third argument is given, userid is named. The last parameter is
             // thus checked before the others, and the order of checks is not the order of
             // parameters.
             return e.gainSubjectByStudentWithUserid(nullopt, nullopt, nullopt, o.item(), o.failure());
         }},
        {"userid != nil",
         [](KAVOEngine& e, EngineOutcome& o) {
             return e.gainSubjectByStudentWithUserid(nullopt, nullopt, "S", o.item(), o.failure());
         }},
        {"video_id != nil",
         [](KAVOEngine& e, EngineOutcome& o) {
             return e.gainVideoDetailInfoWithVideoID(nullopt, o.item(), o.failure());
         }},
        {"ResourceEndDate != nil",
         [](KAVOEngine& e, EngineOutcome& o) {
             // The second and the fifth argument are both missing, yet a single name is expected.
             // Reordering the checks, or making the other argument required ahead of this one,
             // would change the reported text.
             return e.gainLatestResourceVideoExamStatistics("0", nullopt, "7", "a", nullopt, "b", "c", "d",
                                                            "e", o.item(), o.failure());
         }},

        // Comments, favourites, praise and logs.
        {"source_id != nil",
         [](KAVOEngine& e, EngineOutcome& o) {
             // All six are missing, so the row fixes the first check and says nothing about which
             // of the other five are required.
             return e.gainCommentListWithSourceID(nullopt, nullopt, nullopt, nullopt, nullopt, nullopt,
                                                  o.list(), o.failure());
         }},
        {"comment != nil",
         [](KAVOEngine& e, EngineOutcome& o) {
             // The first nine values are filled in so that the check reaches the comment text in
             // the last place.
             return e.addCommentWithUserID("7", "1", "0", "R", "S", "n", "1", "1", "class", nullopt, o.item(),
                                           o.failure());
         }},
        {"name != nil",
         [](KAVOEngine& e, EngineOutcome& o) {
             return e.gainFileStoreListWithUserID("7", "0", nullopt, nullopt, nullopt, o.list(), o.failure());
         }},
        {"from != nil",
         [](KAVOEngine& e, EngineOutcome& o) {
             // Two gaps side by side with values after them: the later values do not hide the gap,
             // and from is the one reported.
             return e.addFileStoreWithUserID("7", "C1", nullopt, nullopt, "R", "1", o.item(), o.failure());
         }},
        {"idString != nil",
         [](KAVOEngine& e, EngineOutcome& o) {
             return e.deleteFileStoreWithID(nullopt, nullopt, nullopt, nullopt, o.item(), o.failure());
         }},
        {"client != nil",
         [](KAVOEngine& e, EngineOutcome& o) {
             return e.addPraiseWithUserID("7", "1", "R", "5", "1", "class", nullopt, o.item(), o.failure());
         }},
        {"attribute != nil",
         [](KAVOEngine& e, EngineOutcome& o) {
             return e.deletePraiseWithID("R", "1", "7", nullopt, o.item(), o.failure());
         }},
        {"resid != nil",
         [](KAVOEngine& e, EngineOutcome& o) {
             return e.addResourceReadStatusLogWithResid(nullopt, nullopt, nullopt, nullopt, nullopt, o.item(),
                                                        o.failure());
         }},
        {"subFileId != nil",
         [](KAVOEngine& e, EngineOutcome& o) {
             return e.addSubScriberFileViewHistoryWithuserId("7", "5", nullopt, o.item(), o.failure());
         }},
        {"studentname != nil",
         [](KAVOEngine& e, EngineOutcome& o) {
             return e.addViewHistoryWithschoolId("1", "CV", "S", "kavo", nullopt, o.item(), o.failure());
         }},
        {"viewDuration != nil",
         [](KAVOEngine& e, EngineOutcome& o) {
             // Unlike the add call above, this one has two gaps, in the third and the last place.
             // The name expected is viewDuration.
             return e.updateViewHistoryWithschoolId("1", "CV", nullopt, "S", "kavo", nullopt, o.item(),
                                                    o.failure());
         }},
        {"userId != nil",
         [](KAVOEngine& e, EngineOutcome& o) {
             return e.addClassExamHistoryWithuserId(nullopt, nullopt, nullopt, nullopt, nullopt, o.item(),
                                                    o.failure());
         }},

        // Subscriptions.
        {"pagesize != nil",
         [](KAVOEngine& e, EngineOutcome& o) {
             return e.gainSubscriberFileListByUserId("7", "1", "2", "1", "", "", "1", "1", nullopt, o.list(),
                                                     o.failure());
         }},
        {"user_id != nil",
         [](KAVOEngine& e, EngineOutcome& o) {
             return e.gainSubscribtionListWithUserID(nullopt, o.list(), o.failure());
         }},
        {"flag != nil",
         [](KAVOEngine& e, EngineOutcome& o) {
             return e.gainSubscribtionListByFuzzyQueryWithUserID("7", nullopt, "", o.item(), o.failure());
         }},
        {"subcribcode != nil",
         [](KAVOEngine& e, EngineOutcome& o) {
             // The third argument is the number 0 and not a text. It is a given value, so the
             // missing text in the middle is what gets reported.
             return e.attentionWithUserID("7", nullopt, 0, o.item(), o.failure());
         }},
        {"pageindex != nil",
         [](KAVOEngine& e, EngineOutcome& o) {
             return e.gainSubscriberFileListBySubscriberCode("SUB1", nullopt, nullopt, o.list(), o.failure());
         }},

        // Users, calendar, classes and areas.
        {"user_id != nil",
         [](KAVOEngine& e, EngineOutcome& o) {
             return e.gainUserTypeWithUserId(nullopt, o.item(), o.failure());
         }},
        {"email != nil",
         [](KAVOEngine& e, EngineOutcome& o) {
             return e.bindStudentCodeByStudentName("n", "S", "7", nullopt, o.item(), o.failure());
         }},
        {"school_id != nil",
         [](KAVOEngine& e, EngineOutcome& o) {
             return e.gainStudentLessonEntityListWithSchoolID(nullopt, nullopt, o.item(), o.failure());
         }},
        {"teacherCode != nil",
         [](KAVOEngine& e, EngineOutcome& o) {
             return e.gainClassListFilterByTeacherCode(nullopt, "0", "1", o.item(), o.failure());
         }},
        {"keyword != nil",
         [](KAVOEngine& e, EngineOutcome& o) {
             // Three of seven arguments are missing, among them the last one, and keyword is the
             // name that has to win.
             return e.gainClassListOfTeacher("1", "T", nullopt, nullopt, "1", "10", nullopt, o.item(),
                                             o.failure());
         }},
        {"schoolId != nil",
         [](KAVOEngine& e, EngineOutcome& o) {
             // Read this with the next row. When both are missing, schoolId is named; when the
             // second is given, classCode is. The school is therefore checked first although it is
             // the second parameter.
             return e.getClassDetailByClassCode(nullopt, nullopt, o.item(), o.failure());
         }},
        {"classCode != nil",
         [](KAVOEngine& e, EngineOutcome& o) {
             return e.getClassDetailByClassCode(nullopt, "1", o.item(), o.failure());
         }},
        {"schoolId != nil",
         [](KAVOEngine& e, EngineOutcome& o) {
             // Eight empty texts follow the missing first argument. They stand for filters left
             // blank by the caller and must not be reported in place of schoolId.
             return e.getWTFClassListBySchoolId(nullopt, "", "", "", "", "", "", "", "", "1", "10", o.item(),
                                                o.failure());
         }},
        {"schoolId != nil",
         [](KAVOEngine& e, EngineOutcome& o) {
             return e.getAreaListBySchoolId(nullopt, o.item(), o.failure());
         }},

        // Exam, avatar and area-search services.
        {"user_info != nil",
         [](KAVOEngine& e, EngineOutcome& o) {
             // A default-made Value plays the part that nullopt plays for texts: it means no user
             // info. The paper ID is missing too, so the row also shows that the user info is
             // checked first.
             return e.gainExamPaperWithUserInfo(Value(), nullopt, o.item(), o.failure());
         }},
        {"testID != nil",
         [](KAVOEngine& e, EngineOutcome& o) {
             return e.gainExamMyPaperWithUserInfo(student, nullopt, o.item(), o.failure());
         }},
        {"batchData != nil",
         [](KAVOEngine& e, EngineOutcome& o) {
             // User info and exam ID are given, and the empty Value now stands in the place of the
             // batch data. The same kind of empty value gets a different name depending on where
             // it is passed.
             return e.examSaveAnswerWithUserInfo(student, "E1", Value(), o.item(), o.failure());
         }},
        {"myExamID != nil",
         [](KAVOEngine& e,
            EngineOutcome&
                o) { return e.gainExamReportWithUserInfo(student, nullopt, o.item(), o.failure()); }},
        {"user_info != nil",
         [](KAVOEngine& e,
            EngineOutcome&
                o) { return e.gainExamAnalysesWithUserInfo(Value(), "M1", o.item(), o.failure()); }},
        {"user_id != nil",
         [](KAVOEngine& e,
            EngineOutcome& o) { return e.gainPortraitUrlFromUserID(nullopt, o.item(), o.failure()); }},
        {"areaCode != nil",
         [](KAVOEngine& e,
            EngineOutcome& o) { return e.gainAreaByCodeWithCityID("021", nullopt, o.item(), o.failure()); }},
    };
    // A request that is sent by mistake would receive this reply, so the failure shows in the
    // checks below and does not depend on a reply being scripted for it.
    server.setDefaultReply(ScriptedReply::json(Value::Dictionary{{"State", 1}}));
    // A fatal failure inside the helper ends the test at that row, and the rows after it are not
    // run.
    for (const auto& c : cases) ASSERT_NO_FATAL_FAILURE(expectRefusedWithoutSending(c));
    // Counts over all rows together, so a request sent by any of them is caught here even if the
    // row itself looked refused.
    EXPECT_EQ(server.requestCount(), 0u);
}
