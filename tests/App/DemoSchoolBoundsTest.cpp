/*
 * Pushes the seeded demo school one step past each of its limits and checks that the extra thing
 * is refused or that the oldest one makes way. Most calls go through the fixture's engine by way
 * of ask(), which runs the main run loop until a reply arrives or thirty seconds pass, so steps
 * follow one another in order. Pictures, the cart and the orders page go over plain synchronous
 * HTTP, and chat messages through a ChatRelay on the same server. Limits come from the server's
 * own constants, so the tests follow when one of them changes. A refusal counts only if what was
 * there before is still there, which is why state is read again afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "App/DemoSchoolAsking.h"
#include "Models/EnrolmentSite.h"
#include "Platform/Chat/ChatBuiltInContents.h"
#include "Platform/Chat/ChatConversationStore.h"
#include "Platform/Chat/ChatRelay.h"
#include "Platform/Foundation/Json.h"
#include "Platform/Graphics/CGImage.h"
#include "Platform/Graphics/ImageCoding.h"
#include "Platform/Http/HttpSessionManager.h"
#include "Platform/UIKit/UIImage.h"
#include "demo-school/ChatRelayMemory.h"
#include "demo-school/DemoSchoolAccounts.h"
#include "demo-school/DemoSchoolComments.h"
#include "demo-school/DemoSchoolPortraits.h"

namespace {

// Longer than any id the school gives.
const std::string kMadeUp(64 * 1024, '7');

// The search resumes after the whole match, so overlapping matches count once: "aa" occurs once in
// "aaa". `part` must not be empty, as the search would then find the same place for ever.
size_t occurrences(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

class DemoSchoolBoundsTest : public DemoSchoolAsking {
protected:
    // The row of resource 501 as the student's list shows it.
    Value resource501() {
        auto answer = ask([](KAVOEngine& e, Done d) {
            e.gainStudentResourceListFromClassAndSubscriptionWithTimeStamp(
                kCode, kSchool, kUser, "1", "", "", "", "1", "1", "100", kLater, listDone(d), ignored());
        });
        // No answer gives an empty array to walk, so a call that failed or timed out ends in the
        // empty row below instead of reading an empty optional.
        for (const Value& row : answer ? answer->payload.array() : Value::Array{})
            if (row["ResourceId"].string() == "501") return row;
        return Value();
    }

    // A picture uploaded to the chat relay as the student; the address it is served at.
    std::string uploadChatPicture(const std::string& png) {
        // The "b" after the dashes must match the boundary named in the content type. A blank line
        // parts each part's headers from its content, and "--b--" closes the form. The picture is
        // joined as a std::string, so zero bytes in it are kept.
        std::string form =
            "--b\r\nContent-Disposition: form-data; name=\"token\"\r\n\r\ndemo-token-30001\r\n"
            "--b\r\nContent-Disposition: form-data; name=\"picture\"; filename=\"p.png\"\r\n"
            "Content-Type: image/png\r\n\r\n" +
            png + "\r\n--b--\r\n";
        HttpResponse answer = HttpSessionManager().synchronousPOST(server.url("/chat/upload"), form,
                                                                   "multipart/form-data; boundary=b");
        return parseJson(answer.body).value_or(Value())["url"].string();
    }
};

}  // namespace

TEST_F(DemoSchoolBoundsTest, KeepsOnlyTheLatestAvatarOfAnAccountItKnows) {
    // Only the eight-byte PNG signature, with no image behind it. The "2" added for the second
    // upload makes the two avatars differ.
    const std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string first = engine.uploadImage("rc30001", png)["message"].string();
    std::string latest = engine.uploadImage("rc30001", png + "2")["message"].string();
    HttpSessionManager http;
    EXPECT_EQ(http.synchronousGET(first).status, 404) << "the avatar replaced is served no more";
    EXPECT_EQ(http.synchronousGET(latest).status, 200);

    struct Refused {
        const char* name;
        std::string userId;
        std::string picture;
    };
    // The unknown account keeps the "rc" that the known chat id starts with, so only the number
    // after it is wrong. The oversized picture is one byte past the limit and names the known
    // account, whose avatar it would replace if it were taken.
    const Refused cases[] = {
        {"an account the school does not know", "rc" + kMadeUp, png},
        {"a picture larger than any avatar", "rc30001",
         std::string(UploadedAvatars::kLargestAvatar + 1, 'x')},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(engine.uploadImage(c.userId, c.picture)["status"].integer(), 0);
    }
    // Asked after both refusals, so it also shows that the oversized upload for this same account
    // neither replaced nor dropped the avatar.
    EXPECT_EQ(engine.getPortraitUrl("rc30001"), latest) << "the portrait stays the latest taken";
}

TEST_F(DemoSchoolBoundsTest, KeepsNoNewPasswordLongerThanAnyTheAppTakes) {
    const SchoolStudent student = DemoSchool::boundStudent(server);
    auto reset = ask([&](KAVOEngine& e, Done d) {
        // The code is the school's own, which leaves the length of the password, one character
        // over the longest, as the reason to refuse.
        e.resetClientPasswordWithUser(student.loginName, DemoSchoolAccounts::smsCode,
                                      std::string(DemoSchoolAccounts::kLongestLogin + 1, 'x'), itemDone(d),
                                      ignored());
    });
    ASSERT_TRUE(reset);
    EXPECT_NE(reset->resultCode, 1);
    // The refusal alone would not show that nothing was stored; signing in with the old password
    // does.
    auto signIn = ask([&](KAVOEngine& e, Done d) {
        e.authenticatedClientWithUser(student.loginName, student.password, itemDone(d), ignored());
    });
    ASSERT_TRUE(signIn);
    EXPECT_EQ(signIn->resultCode, 1) << "the password stays the one it was";
}

TEST_F(DemoSchoolBoundsTest, TakesWhatAPersonDoesOnlyForItsItemsAndItsAccounts) {
    Value before = resource501();
    // Without the row both readings would be empty, and the comparison of counts at the end would
    // hold while proving nothing.
    ASSERT_TRUE(before.isDictionary());
    struct Refused {
        const char* name;
        std::function<void(KAVOEngine&, Done)> call;
    };
    const std::string tooLong(DemoSchoolComments::kLongestComment + 1, 'x');
    // Each call has a single argument spoiled, an id swapped for kMadeUp or a comment one
    // character too long, so a refusal can be put down to that argument. A new case should keep to
    // this.
    const Refused cases[] = {
        {"praise by an account it does not know",
         [](KAVOEngine& e, Done d) {
             e.addPraiseWithUserID(kMadeUp, kSchool, "501", "1", "1", "class", "", itemDone(d), ignored());
         }},
        {"praise of an item it does not have",
         [](KAVOEngine& e, Done d) {
             e.addPraiseWithUserID(kUser, kSchool, kMadeUp, "1", "1", "class", "", itemDone(d), ignored());
         }},
        {"praise withdrawn by an account it does not know",
         [](KAVOEngine& e, Done d) {
             e.deletePraiseWithID("501", "1", kMadeUp, "class", itemDone(d), ignored());
         }},
        {"praise withdrawn of an item it does not have",
         [](KAVOEngine& e, Done d) {
             e.deletePraiseWithID(kMadeUp, "1", kUser, "class", itemDone(d), ignored());
         }},
        {"a class file read that it does not have",
         [](KAVOEngine& e, Done d) {
             e.addResourceReadStatusLogWithResid(kMadeUp, kSchool, kCode, "C1601", "kavo", itemDone(d),
                                                 ignored());
         }},
        {"a channel file viewed by an account it does not know",
         [](KAVOEngine& e, Done d) {
             e.addSubScriberFileViewHistoryWithuserId(kMadeUp, "1", "2601", itemDone(d), ignored());
         }},
        {"a channel file viewed that it does not have",
         [](KAVOEngine& e, Done d) {
             e.addSubScriberFileViewHistoryWithuserId(kUser, "1", kMadeUp, itemDone(d), ignored());
         }},
        {"a comment by an account it does not know",
         [](KAVOEngine& e, Done d) {
             e.addCommentWithUserID(kMadeUp, kSchool, "0", "501", kCode, "王小卡", "1", "1", "class", "好",
                                    itemDone(d), ignored());
         }},
        {"a comment on an item it does not have",
         [](KAVOEngine& e, Done d) {
             e.addCommentWithUserID(kUser, kSchool, "0", kMadeUp, kCode, "王小卡", "1", "1", "class", "好",
                                    itemDone(d), ignored());
         }},
        {"a comment longer than any",
         [tooLong](KAVOEngine& e, Done d) {
             e.addCommentWithUserID(kUser, kSchool, "0", "501", kCode, "王小卡", "1", "1", "class", tooLong,
                                    itemDone(d), ignored());
         }},
        {"a channel followed by an account it does not know",
         [](KAVOEngine& e, Done d) { e.attentionWithUserID(kMadeUp, "SUB03", 0, itemDone(d), ignored()); }},
        {"a test handed in that it does not have",
         [](KAVOEngine& e, Done d) {
             e.addClassExamHistoryWithuserId(kUser, kSchool, "C1601", kCode, kMadeUp, itemDone(d), ignored());
         }},
        {"a favourite of an account it does not know",
         [](KAVOEngine& e, Done d) {
             e.addFileStoreWithUserID(kMadeUp, "C1601", "class", kSchool, "501", "1", itemDone(d), ignored());
         }},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.name);
        auto answer = ask(c.call);
        // A failed call leaves the answer empty, so a refusal has to come as a proper reply with
        // code 0, not as an HTTP error.
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->resultCode, 0);
    }
    Value after = resource501();
    for (const char* count : {"PraisedCount", "CommentedCount", "ViewCount", "StoredCount"})
        EXPECT_EQ(after[count], before[count]) << count;
}

TEST_F(DemoSchoolBoundsTest, KeepsTheNewestCommentsOfAnItem) {
    // Runs to the limit inclusive, one comment more than is kept. With a limit of 3, comments 0 to
    // 3 are posted, 0 is dropped, the count is 3 and the first row is number 3, as the list starts
    // with the newest.
    for (size_t i = 0; i <= DemoSchoolComments::kMostComments; ++i) {
        auto posted = ask([i](KAVOEngine& e, Done d) {
            e.addCommentWithUserID(kUser, kSchool, "0", "503", kCode, "王小卡", "1", "1", "class",
                                   "第" + std::to_string(i) + "条", itemDone(d), ignored());
        });
        ASSERT_TRUE(posted && posted->resultCode == 1) << i;
    }
    auto list = ask([](KAVOEngine& e, Done d) {
        e.gainCommentListWithSourceID("503", "1", "class", "0", "1", "10", listDone(d), ignored());
    });
    ASSERT_TRUE(list);
    EXPECT_EQ(static_cast<size_t>(list->count), DemoSchoolComments::kMostComments);
    EXPECT_EQ(list->payload[0]["Comment"].string(),
              "第" + std::to_string(DemoSchoolComments::kMostComments) + "条");
}

TEST_F(DemoSchoolBoundsTest, TheChatRelayKeepsTheNewestMessagesAndPicturesAndNothingLongerThanTheAppSends) {
    ChatRelay relay(server.baseURL());
    ChatMessage written;
    written.targetId = "rc30001";
    written.objectName = ChatTextMessage::getObjectName();
    // Sends as account 30002 to rc30001, whose token collects the messages below. The one message
    // is reused, and its uid is set anew for each send.
    auto send = [&](const std::string& uid, const std::string& text) {
        written.messageUId = uid;
        return relay.send("demo-token-30002", written, ChatTextMessage(text).encode());
    };
    for (size_t i = 0; i <= ChatRelayMemory::kKeptMessages; ++i) ASSERT_TRUE(send(std::to_string(i), "在吗"));
    // The text alone is as long as the limit, so anything encode() puts around it goes past.
    EXPECT_FALSE(send("long", std::string(ChatConversationStore::maximumMessageBytes, 'x')));

    // The relay hands out what waits once the student's study tab has asked for its statistics.
    ask([](KAVOEngine& e, Done d) {
        e.gainLatestResourceVideoExamStatistics(kSchool, kCode, "rc30001", kSince, kSince, kSince, kSince,
                                                kSince, kSince, itemDone(d), ignored());
    });
    // This answer is dropped. The next call asks from 0 again and must still get every kept
    // message, so an earlier reading may not use them up.
    relay.messagesAfter("demo-token-30001", 0);
    auto waiting = relay.messagesAfter("demo-token-30001", 0);
    ASSERT_TRUE(waiting);
    EXPECT_EQ(waiting->messages.size(), ChatRelayMemory::kKeptMessages);

    CGImage pixel(1, 1, std::vector<uint32_t>{0xff336699u});
    const std::string png =
        UIImagePNGRepresentation(*UIImage::imageWithCGImage(std::make_shared<CGImage>(pixel)));
    std::vector<std::string> addresses;
    // One picture more than is kept, all with the same bytes. Each upload needs an address of its
    // own: if equal pictures shared one, the first and last address could not answer 404 and 200.
    for (size_t i = 0; i <= ChatRelayMemory::kMostPictures; ++i) addresses.push_back(uploadChatPicture(png));
    HttpSessionManager http;
    EXPECT_EQ(http.synchronousGET(addresses.front()).status, 404) << "the oldest picture is served no more";
    EXPECT_EQ(http.synchronousGET(addresses.back()).status, 200);
}

TEST_F(DemoSchoolBoundsTest, ACartRecordsEachClassTheSchoolOffersOnceForItsStudentOnly) {
    // C1701 stands first and last with 100000 made-up codes between them. A single list entry
    // therefore shows both that the repeat is recorded once and that unknown codes are skipped
    // without failing the whole cart.
    std::vector<std::string> codes{"C1701"};
    for (int i = 0; i < 100000; ++i) codes.push_back("X" + std::to_string(i));
    codes.push_back("C1701");
    auto post = [](const URLRequest& request) {
        return HttpSessionManager().synchronousPOST(request.url, request.httpBody,
                                                    "application/x-www-form-urlencoded");
    };
    HttpResponse cart = post(EnrolmentSite::cartPageRequest(codes, kSchool, kCode, "KAVO", "iOS"));
    EXPECT_EQ(cart.status, 200);
    EXPECT_EQ(occurrences(cart.body, "<li>"), 1u) << cart.body.substr(0, 1000);
    // Here the student is the made-up part, so the whole request is turned away with 403 instead
    // of being answered with an empty cart.
    HttpResponse stranger = post(EnrolmentSite::cartPageRequest({"C1702"}, kSchool, kMadeUp, "KAVO", "iOS"));
    EXPECT_EQ(stranger.status, 403);

    // Fetched after both posts, so the one entry, C1701, shows what was recorded and not merely
    // what the cart page displayed.
    HttpResponse orders = HttpSessionManager().synchronousGET(EnrolmentSite::url("/NrvB/Order/OrderList"));
    EXPECT_EQ(occurrences(orders.body, "<li>"), 1u) << orders.body.substr(0, 1000);
    EXPECT_NE(orders.body.find("C1701"), std::string::npos);
}
