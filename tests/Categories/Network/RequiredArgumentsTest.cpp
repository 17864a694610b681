/*
 * Calls engine operations with a required argument absent and checks that each is refused without
 * a request going out. Every row pairs a text naming the absent argument with the call, and
 * expectRefusedWithoutSending runs it. One valid call at the end then shows that the server
 * received nothing before it.
 */
#include "EngineFixture.h"

using std::nullopt;

TEST_F(EngineTest, MissingRequiredArgumentSendsNothingAndFailsWithStatusZero) {
    // The wording belongs to the operation, not the argument: gainMyClassmateList has "studentCode
    // != nil", gainMyTeacherList the bare "studentCode".
    const RequiredArgumentCase cases[] = {
        {"user != nil",
         [](KAVOEngine& e, EngineOutcome& o) {
             // Both arguments are absent but the row names only the user, the first in parameter
             // order. The next row supplies the user to reach the password.
             return e.authenticatedClientWithUser(nullopt, nullopt, o.item(), o.failure());
         }},
        {"password != nil",
         [](KAVOEngine& e, EngineOutcome& o) {
             return e.authenticatedClientWithUser("u", nullopt, o.item(), o.failure());
         }},
        {"user != nil",
         [](KAVOEngine& e, EngineOutcome& o) {
             return e.checkedUserWithUser(nullopt, o.numberSuccess(), o.failure());
         }},
        {"smsCode != nil",
         [](KAVOEngine& e, EngineOutcome& o) {
             return e.registeredClientWithUser("u", "p", nullopt, o.item(), o.failure());
         }},
        {"mobilePhoneNumber != nil",
         [](KAVOEngine& e, EngineOutcome& o) {
             return e.verifyMobileSmsCodeWithMobile(nullopt, nullopt, o.status(), o.failure());
         }},
        {"mobilePhoneNumber != nil",
         [](KAVOEngine& e, EngineOutcome& o) {
             return e.sendSmsCodeWithMobile(nullopt, o.status(), o.failure());
         }},
        {"newPassword != nil",
         [](KAVOEngine& e, EngineOutcome& o) {
             return e.resetClientPasswordWithUser("u", "1", nullopt, o.item(), o.failure());
         }},
        {"studentCode != nil",
         [](KAVOEngine& e, EngineOutcome& o) {
             return e.sendStudentIntentClass("C1", nullopt, o.item(), o.failure());
         }},
        {"schoolID != nil",
         [](KAVOEngine& e, EngineOutcome& o) {
             // Spelled schoolID here but schoolId for getCrowdMemberWithClassCode below.
             return e.gainCurrentClassMember("C1", nullopt, o.item(), o.failure());
         }},
        {"studentCode != nil",
         [](KAVOEngine& e, EngineOutcome& o) {
             // The empty class code counts as given; only nullopt is absent.
             return e.gainMyClassmateList(nullopt, "", o.item(), o.failure());
         }},
        {"pageNo != nil",
         [](KAVOEngine& e, EngineOutcome& o) {
             // The empty class code passes, and of the two absent page arguments the first is
             // named.
             return e.gainMyClassmateListForpage("S01", "", nullopt, nullopt, o.item(), o.failure());
         }},
        {"studentCode",
         [](KAVOEngine& e, EngineOutcome& o) {
             return e.gainMyTeacherList(nullopt, "", o.item(), o.failure());
         }},
        {"pageSize",
         [](KAVOEngine& e, EngineOutcome& o) {
             return e.gainMyTeacherListForpage("S01", "", "1", nullopt, o.item(), o.failure());
         }},
        {"userId",
         [](KAVOEngine& e, EngineOutcome& o) {
             return e.sendWelcomeMsgWithUserId(nullopt, o.item(), o.failure());
         }},
        {"studentCode != nil",
         [](KAVOEngine& e, EngineOutcome& o) {
             // Status and order are optional in this call, and giving them does not make up for
             // the absent student code.
             return e.gainClassListFilterByStudentCode(nullopt, "0", "asc", o.item(), o.failure());
         }},
        {"userId", [](KAVOEngine& e,
                      EngineOutcome& o) { return e.gainRongCloudToken(nullopt, o.item(), o.failure()); }},
        {"schoolId != nil",
         [](KAVOEngine& e, EngineOutcome& o) {
             return e.getCrowdMemberWithClassCode("C1", nullopt, o.item(), o.failure());
         }},
        {"RCIMCode != nil",
         [](KAVOEngine& e, EngineOutcome& o) { return e.gainRCIMInfo(nullopt, o.item(), o.failure()); }},
    };
    // Any request that did go out would be answered with success, so it could not pass for a
    // refusal through some transport error.
    server.setDefaultReply(ScriptedReply::json(Value::Dictionary{{"status", 1}}));
    // A fatal failure inside the helper returns only from the helper; this macro makes it end the
    // test as well.
    for (const auto& c : cases) ASSERT_NO_FATAL_FAILURE(expectRefusedWithoutSending(c));
    // A request sent after all of them is the only one the server ever sees.
    EngineOutcome sentinel;
    engine.gainClassInfo("C1", sentinel.item(), sentinel.failure());
    // Calls finish asynchronously, so the count is read only after this one has been answered.
    ASSERT_TRUE(sentinel.wait());
    // Must be fatal, since the next line reads the first request.
    ASSERT_EQ(server.requestCount(), 1u);
    EXPECT_EQ(server.requests()[0].path, "/imserver/class/getclassinfo.do");
}
