/*
 * Checks what class cards and timetable rows put on screen, from model to displayed text. Two demo
 * classes are paired with the texts their cards must show; each kind of card is bound to both and
 * read back through a description of the window. One of these classes also serves to test the
 * arithmetic of places left, on a bare label. Timetable rows get their slots from the grouping
 * step or as plain dictionaries, to check button order and areas too large for an int.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Models/MyClassInfoModel.h"
#include "Platform/UIKit/ScreenDescription.h"
#include "View-Models/ClassSignUp/ClassTimetable.h"
#include "Views/ClassCardText.h"
#include "Views/ClassListTableViewCell.h"
#include "Views/ClassRemindSendedTableViewCell.h"
#include "Views/ClassSignUpTableViewCell.h"
#include "Views/QueryClassResultTableViewCell.h"
#include "demo-school/DemoSchoolReplies.h"
#include "support/HostileNumbers.h"
#include "support/WidgetFixture.h"

namespace {

class ClassCardsTest : public WidgetTest {};

// Two of the demo school's catalogue classes, one with places left, and what their cards show.
struct CardClass {
    std::shared_ptr<MyClassInfoModel> offer;
    std::vector<std::string> texts;
};

// The room and the five places left are not spelled out in the arguments, so they come from
// enrolmentClassRow and the expected texts depend on it. On the card the dates are reshaped and
// lose their time, and the comma between teachers becomes a space. The word "remain" gives a
// count, "new" a fixed text.
std::vector<CardClass> cardClasses() {
    auto offer = [](const DemoSchoolReplies::EnrolmentClass& c) {
        return MyClassInfoModel::modelWithDictionary(DemoSchoolReplies::enrolmentClassRow(c));
    };
    return {{offer({"C1702", "高一英语暑假班", 2, "2016-07-25 14:00:00", "2016-08-03 16:00:00",
                    "每天 14:00-16:00", "李老师,王老师", "remain"}),
             {"高一英语暑假班", "C1702", "安平校区 201 教室", "2016年07月25日 - 2016年08月03日",
              "每天 14:00-16:00", "李老师 王老师", " 剩余名额 (5) "}},
            {offer({"C1703", "高一物理秋季班", 2, "2016-09-05 18:30:00", "2016-12-26 20:30:00",
                    "每周一 18:30-20:30", "李老师,王老师", "new"}),
             {"高一物理秋季班", "C1703", "安平校区 201 教室", "2016年09月05日 - 2016年12月26日",
              "每周一 18:30-20:30", "李老师 王老师", " 新开 "}}};
}

// Counts a reply may carry: the places left stop at int64_t's bounds instead of wrapping round.
TEST_F(ClassCardsTest, ThePlacesLeftOfExtremeCountsStopAtTheBounds) {
    // 30 less 32 shows -2, so a negative result is not cut to zero. The text "9223372036854775808"
    // is one more than int64_t holds and counts as 0, which leaves 0 - 2 = -2.
    const struct Case {
        Value normalCount, memberCount;
        std::string left;
    } cases[] = {
        {INT64_MAX, -INT64_MAX, "9223372036854775807"},
        {INT64_MAX, INT64_MIN, "9223372036854775807"},
        {INT64_MIN, 1, "-9223372036854775808"},
        {-INT64_MAX, INT64_MAX, "-9223372036854775808"},
        {INT64_MAX, INT64_MAX, "0"},
        {INT32_MAX, INT32_MIN, "4294967295"},
        {30, 32, "-2"},
        {"9223372036854775808", 2, "-2"},
    };
    // The first demo class is marked "remain", the word that shows the number; the cases then
    // overwrite its counts.
    auto offer = cardClasses()[0].offer;
    for (const Case& c : cases) {
        SCOPED_TRACE(toJsonString(c.normalCount) + " - " + toJsonString(c.memberCount));
        offer->normalCount = c.normalCount;
        offer->memberCount = c.memberCount;
        UILabel hot;
        ClassCardText::showHot(hot, *offer);
        EXPECT_EQ(hot.text(), " 剩余名额 (" + c.left + ") ");
    }
}

TEST_F(ClassCardsTest, EveryCardShowsTheDemoClassesTextsWholeAndNothingElseOnANarrowScreen) {
    ASSERT_EQ(UIScreen::mainScreen().bounds().size.width, 320);
    struct Case {
        const char* name;
        // Makes a new card of its kind and binds the given class to it, so no state passes from
        // one class to the next.
        std::function<std::shared_ptr<UITableViewCell>(const std::shared_ptr<MyClassInfoModel>&)> bind;
        // What the card shows before the class's texts, as the terminal reads it.
        std::vector<std::string> leading;
    };
    const NSIndexPath first = NSIndexPath::indexPathForRow(0, 0);
    // The last argument of the sign-up card's bindObject decides whether a select button precedes
    // the texts. The class-list card shows the same picture as a plain image, not a button, and
    // the description tells the two apart.
    const Case cases[] = {
        {"sign-up card with its select button",
         [&](const auto& offer) {
             auto card = std::make_shared<ClassSignUpTableViewCell>(
                 UITableViewCellStyle::Default, ClassSignUpTableViewCell::kReuseIdentifier);
             card->bindObject(offer, first, true);
             return card;
         },
         {R"(button image "button_unselected")"}},
        {"sign-up card in the cart",
         [&](const auto& offer) {
             auto card = std::make_shared<ClassSignUpTableViewCell>(
                 UITableViewCellStyle::Default, ClassSignUpTableViewCell::kReuseIdentifier);
             card->bindObject(offer, first, false);
             return card;
         },
         {}},
        {"class-list card",
         [&](const auto& offer) {
             auto card = std::make_shared<ClassListTableViewCell>(UITableViewCellStyle::Default,
                                                                  "ClassListTableViewCell");
             card->bindObject(offer, first, false);
             return card;
         },
         {R"(image "button_unselected")"}},
        {"recommended class card",
         [&](const auto& offer) {
             auto card = std::make_shared<ClassRemindSendedTableViewCell>(UITableViewCellStyle::Default,
                                                                          "ClassRemindSendedTableViewCell");
             card->bindObject(offer, first);
             return card;
         },
         {R"(button image "button_unselected")"}},
    };
    for (const Case& c : cases) {
        for (const CardClass& demo : cardClasses()) {
            SCOPED_TRACE(std::string(c.name) + ", " + demo.offer->classcode);
            auto card = c.bind(demo.offer);
            card->setFrame(CGRectMake(0, 0, 320, 180));
            // The description starts at the window, so the card has to be in it and laid out
            // before reading.
            window->addSubview(card);
            card->layoutIfNeeded();
            // Read as the window shows it: a delete button waiting past the right edge is not seen.
            ScreenDescription description;
            window->describeTree(description);
            std::string shown;
            for (const auto& line : description.lines()) shown += line.text + "\n";
            // Joining the lines into one text makes the comparison strict: a missing, extra,
            // shortened or reordered line fails.
            std::string expected = "cell\n";
            for (const std::string& line : c.leading) expected += line + "\n";
            for (const std::string& text : demo.texts)
                expected += "label " + quotedForDescription(text) + "\n";
            EXPECT_EQ(shown, expected);
            // Without this the next card's description would still contain this one.
            card->removeFromSuperview();
        }
    }
}

TEST_F(ClassCardsTest, ATimetableSlotShowsItsSubjectsInTheSchoolsOrderWhateverTheReplyOrder) {
    auto offered = [](const char* code, const char* name) {
        return Value::Dictionary{{"ClassCode", code},
                                 {"ClassName", name},
                                 {"BeginDate", "2016-09-06 09:00:00"},
                                 {"EndDate", "2016-09-06 11:00:00"}};
    };
    // All five share one begin and end time, so they fall into a single slot. Their order here
    // differs from the expected one, and "没有科目" names no subject and must add no button.
    auto timetable = ClassTimetable::group({offered("C1", "全日制高三"), offered("C2", "高一物理"),
                                            offered("C3", "没有科目"), offered("C4", "高一英语"),
                                            offered("C5", "高一数学")},
                                           false);
    ASSERT_EQ(timetable.sections.size(), 1u);
    auto row = std::make_shared<QueryClassResultTableViewCell>(UITableViewCellStyle::Default,
                                                               QueryClassResultTableViewCell::kReuseIdentifier);
    row->bindObject(timetable.sections[0][0], NSIndexPath::indexPathForRow(0, 0), {}, "");

    std::vector<std::pair<CGFloat, std::string>> buttons;
    // Buttons sit two levels down, and the cast passes over views of other kinds. Sorting by x
    // gives the order read on screen, which need not be the order in which they were added.
    for (const auto& scroll : row->classContentView->subviews()) {
        for (const auto& view : scroll->subviews()) {
            if (auto button = std::dynamic_pointer_cast<UIButton>(view))
                buttons.emplace_back(button->frame().origin.x, button->currentTitle());
        }
    }
    std::sort(buttons.begin(), buttons.end());
    std::vector<std::string> subjects;
    for (const auto& button : buttons) subjects.push_back(button.second);
    EXPECT_EQ(subjects, (std::vector<std::string>{"数", "英", "物", "全"}));
}

// A slot's area is read through Value's check: one that an int cannot hold is a missing one, shown
// as the morning like a slot without one, never the afternoon that 2^32 + 1 wrapped would make.
TEST_F(ClassCardsTest, ATimetableSlotsAreaPastAnIntIsAMissingOne) {
    struct Case {
        std::string name;
        Value area;
        const char* shown;
    };
    // 2^32 + 1 and -(2^32) + 1 would both wrap to 1, the afternoon, and 2^32 + 2 to 2, the
    // evening; expecting the morning shows that they were refused instead.
    std::vector<Case> cases = {
        {"none", Value(), "上午"},
        {"afternoon as text", "1", "下午"},
        {"evening", 2, "晚上"},
        {"2^32 + 1", 4294967297LL, "上午"},
        {"2^32 + 2 as text", "4294967298", "上午"},
        {"-(2^32) + 1", -4294967295LL, "上午"},
    };
    for (const HostileNumber& hostile : hostileNumbers()) cases.push_back({hostile.json, hostile.value(), "上午"});
    // One row serves all the cases, so each bind has to set the label afresh: after "evening" the
    // next case must return to the morning.
    auto row = std::make_shared<QueryClassResultTableViewCell>(UITableViewCellStyle::Default,
                                                               QueryClassResultTableViewCell::kReuseIdentifier);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Value slot = Value::Dictionary{{TimetableSlot::dateArea, c.area},
                                       {TimetableSlot::beginTime, "09:00"},
                                       {TimetableSlot::endTime, "11:00"},
                                       {TimetableSlot::data, Value::Dictionary{}}};
        row->bindObject(slot, NSIndexPath::indexPathForRow(0, 0), {}, "");
        EXPECT_EQ(row->firstTimeLabel->text(), c.shown);
    }
}

}  // namespace
