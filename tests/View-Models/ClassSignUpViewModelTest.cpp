/*
 * Exercises a sign-up cart that lives in three places: the list held by the view model, the
 * MyClassRecord rows of the signed-in user, and the class codes reported to the server. Commands
 * add, delete or clear classes, and the tests compare the three through cartCodes, storedCodes and
 * reports. Reports can arrive after the command that caused them has ended, so tests first wait
 * for the expected number of requests. Setting dataList directly fills the list alone, without a
 * stored row or a report.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Models/MyClassCart.h"
#include "Models/Records/MyClassRecord.h"
#include "View-Models/ClassSignUp/ClassSignUpViewModel.h"
#include "support/HomeFixture.h"
#include "support/RecordingServices.h"

namespace {

constexpr const char* kIntentPath = "/imserver/studentintentclass/add.do";

Value classNamed(const std::string& code) {
    return Value::Dictionary{{"ClassCode", code}, {"ClassName", code + "班"}, {"SchoolId", 1}};
}

// A signed-in student's cart over an empty store.
class ClassSignUpViewModelTest : public HomeFixture {
protected:
    // Sign-in and the report reply come before the cart is created, so the cart starts with a
    // current user and a report sent at any later point gets a success answer.
    void SetUp() override {
        HomeFixture::SetUp();
        signIn({});
        // The overlay shows on the key window.
        app = installDelegate(nullptr);
        server.reply(kIntentPath, ScriptedReply::json(Value::Dictionary{{"status", 1}}));
        cart = create<ClassSignUpViewModel>(services);
    }

    void replyLookup(const Value& reply) {
        server.reply("/Class", "GetClassDetailByClassCode", ScriptedReply::json(reply));
    }

    // Returns on failure as well as on completion, so a caller must check the outcome itself.
    // Waiting for completion alone would hang on a command that ends with an error.
    void run(const std::shared_ptr<Command>& command, const Value& input = Value()) {
        bool ended = false;
        command->execute(input).subscribe(
            {.error = [&](const Error&) { ended = true; }, .completed = [&] { ended = true; }});
        runUntil([&] { return ended; });
    }

    // A list that was never set reads as an empty cart.
    std::vector<std::string> cartCodes() const {
        std::vector<std::string> codes;
        for (const Value& offered : cart->dataList.get().value_or(Value::Array{}))
            codes.push_back(offered["ClassCode"].string());
        return codes;
    }

    // Filters by the user's id, so rows stored for somebody else do not show up here.
    std::vector<std::string> storedCodes() const {
        std::vector<std::string> codes;
        for (const auto& row : MyClassRecord::findByAttribute("myId", kUserId))
            codes.push_back(row->classcode);
        return codes;
    }

    // Lists the reports in the order the server received them. A request without the classCodes
    // field shows as "?", which makes a comparison fail instead of hiding the request.
    std::vector<std::string> reports() const {
        std::vector<std::string> codes;
        for (const auto& request : server.requests()) {
            if (request.path == kIntentPath) codes.push_back(request.field("classCodes").value_or("?"));
        }
        return codes;
    }

    std::shared_ptr<AppDelegate> app;
    std::shared_ptr<RecordingServices> services = std::make_shared<RecordingServices>();
    std::shared_ptr<ClassSignUpViewModel> cart;
};

}  // namespace

TEST_F(ClassSignUpViewModelTest, ACodeFoundAddsTheClassStoresItAndReportsTheCart) {
    replyLookup(Value::Dictionary{{"State", 1}, {"Data", classNamed("C1701")}});
    run(cart->requestCommand, "C1701");
    runUntil([&] { return reports().size() == 1; });

    EXPECT_EQ(cartCodes(), std::vector<std::string>{"C1701"});
    EXPECT_EQ(storedCodes(), std::vector<std::string>{"C1701"});
    // The codes are joined with a comma at both ends too, so a single class is sent as ",C1701,".
    EXPECT_EQ(reports(), std::vector<std::string>{",C1701,"});
    ASSERT_TRUE(cart->dataSource.get());
    EXPECT_EQ(cart->dataSource.get()->size(), 1u);
}

// Each case asks for "C1" while C1 is already in the cart, yet the last three expect other
// messages. The duplicate check therefore has to look at the class in the reply, not at the code
// typed in.
TEST_F(ClassSignUpViewModelTest, LookupsThatAddNothingSayWhy) {
    struct Case {
        const char* name;
        ScriptedReply reply;
        std::string message;
    } cases[] = {
        {"already in the cart",
         ScriptedReply::json(Value::Dictionary{{"State", 1}, {"Data", classNamed("C1")}}),
         "列表中已存在该班级"},
        {"no such class", ScriptedReply::json(Value::Dictionary{{"State", 1}, {"Data", Value()}}),
         "班级不存在"},
        {"refused", ScriptedReply::json(Value::Dictionary{{"State", 0}, {"Error", "查询过于频繁"}}),
         "查询过于频繁"},
        {"no answer", ScriptedReply::raw(500, "text/plain", "down"), "网络请求失败"},
    };
    cart->dataList.set(Value::Array{classNamed("C1")});
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the overlay so that a message left by the case before cannot satisfy this one.
        KAVOHudUtils::shareInstance().reset();
        server.reply("/Class", "GetClassDetailByClassCode", c.reply);
        run(cart->requestCommand, "C1");
        EXPECT_EQ(shownMessage(), c.message);
        EXPECT_EQ(cartCodes(), std::vector<std::string>{"C1"});
    }
    // Gives queued work one turn of the loop, so that a late save or report would be seen by the
    // checks below.
    RunLoop::main().runOnce();
    EXPECT_TRUE(storedCodes().empty());
    EXPECT_TRUE(reports().empty());
}

TEST_F(ClassSignUpViewModelTest, AnAddedListStoresOnlyNewCodesOnceEachBeforeTheOldWithAReportPerClass) {
    cart->dataList.set(Value::Array{classNamed("OLD")});
    // A comes twice and OLD is already listed, so five entries add three classes. They go in front
    // of OLD in their given order, and each one causes its own report.
    run(cart->addRecordCommand,
        Value::Array{classNamed("A"), classNamed("OLD"), classNamed("B"), classNamed("A"), classNamed("C")});
    EXPECT_EQ(cartCodes(), (std::vector<std::string>{"A", "B", "C", "OLD"}));
    runUntil([&] { return reports().size() == 3; });
    EXPECT_EQ(storedCodes(), (std::vector<std::string>{"A", "B", "C"}));
    // The reports travel side by side, so the one sent last need not arrive last.
    auto sent = reports();
    // The fullest report leaves out OLD, which was put in the list but never stored.
    EXPECT_NE(std::find(sent.begin(), sent.end(), ",A,B,C,"), sent.end());
}

TEST_F(ClassSignUpViewModelTest, DeletingRemovesTheClassByCodeEvenWhenTheListMovedMeanwhile) {
    run(cart->addRecordCommand, Value::Array{classNamed("A"), classNamed("B")});
    runUntil([&] { return reports().size() == 2; });
    // The list gains a class while the delete of "A" (section 0) is being saved.
    cart->deleteRecordCommand->execute(indexPathValue(NSIndexPath::indexPathForRow(0, 0)));
    // Position 0 now holds NEW, so removing by the index that was passed in would take the wrong
    // class. Matching on the code "A" leaves NEW and B.
    cart->dataList.set(Value::Array{classNamed("NEW"), classNamed("A"), classNamed("B")});
    runUntil([&] { return reports().size() == 3; });

    EXPECT_EQ(cartCodes(), (std::vector<std::string>{"NEW", "B"}));
    EXPECT_EQ(storedCodes(), std::vector<std::string>{"B"});
    // Reading the last report is sound here, as the two from adding had already arrived before the
    // delete began.
    EXPECT_EQ(reports().back(), ",B,");
}

TEST_F(ClassSignUpViewModelTest, EmptyingTheCartReportsNothingAndAnEmptyCartNeverReports) {
    run(cart->addRecordCommand, Value::Array{classNamed("A")});
    runUntil([&] { return reports().size() == 1; });
    run(cart->deleteAllRecordCommand);
    // An emptied cart has no data source at all, rather than one with zero sections.
    EXPECT_FALSE(cart->dataSource.get());
    EXPECT_TRUE(storedCodes().empty());
    // Asking for a report outright must not send one either, so the count stays at the 1 from
    // adding A.
    run(cart->intentClassCommand);
    RunLoop::main().runOnce();
    EXPECT_EQ(reports().size(), 1u);
}

TEST_F(ClassSignUpViewModelTest, EditingMarksEveryRowAndAStoredCartReadsBackWithItsDefaults) {
    // Only the user id and class code are set on the rows, so the other values checked below have
    // to come from defaults. The second row belongs to another user and must not be read back.
    save([](Context& context) {
        auto row = MyClassRecord::createEntity(context);
        row->myId = kUserId;
        row->classcode = "S1";
        auto other = MyClassRecord::createEntity(context);
        other->myId = "someone else";
        other->classcode = "S2";
    });
    run(cart->requestLocalDataCommand);
    ASSERT_EQ(cartCodes(), std::vector<std::string>{"S1"});
    const Value& row = (*cart->dataList.get())[0];
    EXPECT_EQ(row.count(), 13u);
    EXPECT_EQ(row["TeacherNames"].string(), "暂无授课教师");
    EXPECT_EQ(row["Hot"].string(), "other");
    EXPECT_EQ(row["ClassStatus"].integer(), 0);
    EXPECT_FALSE(row.contains("IsEdit"));

    // Edit mode shows on the models in dataSource; the dictionary read from dataList above carries
    // no IsEdit key.
    cart->setIsEditing(true);
    auto offer = (*cart->dataSource.get())[0][0].objectAs<MyClassInfoModel>();
    ASSERT_TRUE(offer);
    EXPECT_TRUE(offer->isEdit);
}
