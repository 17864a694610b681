/*
 * Checks what the finders, sorted fetches, find-or-create calls and bulk deletes return for six
 * rows of two users, which SetUp writes before each test. Rows are compared as "myId:title"
 * strings, so one list shows owner, title and order together. The predicate and sort tables run
 * one test per entry, and the predicate test also holds the file's answer against the same
 * predicate evaluated on objects in memory. Calls given a save's context work inside that save;
 * those without one read through the main context.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "Platform/CoreData/CoreDataStack.h"
#include "Platform/CoreData/NoteRecord.h"
#include "support/StoreFixture.h"

using namespace std::chrono_literals;

namespace {

// One row to be written. An empty `when` is a row without a date, which the null and sorting cases
// rely on.
struct NoteRow {
    const char* myId;
    const char* title;
    int64_t count;
    double price;
    std::optional<Clock::TimePoint> when;
};

// The DateBySeconds case repeats this number, so the two must change together. Both times stand
// ahead of kNotes because it copies them while it is built.
const Clock::TimePoint kMorning = Clock::TimePoint(1457136000s);
const Clock::TimePoint kEvening = kMorning + 12h;

// Written in this order; the order breaks ties in sorted fetches.
const std::vector<NoteRow> kNotes = {
    {"u1", "Apple pie", 3, 1.5, kEvening},   {"u1", "apple tart", 12, 2.0, std::nullopt},
    {"u1", "100% juice", 0, 0.25, kMorning}, {"u2", "Apple pie", 3, 1.5, kMorning},
    {"u2", "a_b", 5, 9.0, std::nullopt},     {"u1", "", 7, 3.0, kEvening},
};

// Keeps the order of the list. A note without a title gives "u1:", and one without an owner gives
// ":title".
std::vector<std::string> titles(const NoteRecord::List& notes) {
    std::vector<std::string> result;
    for (const auto& note : notes) result.push_back(note->myId + ":" + note->title);
    return result;
}

}  // namespace

class FinderTest : public StoreFixture {
protected:
    // The rows go in through one save, created in the order of kNotes, and that is the order the
    // tie and predicate checks count on. If the save fails, the ASSERT keeps the test body from
    // running.
    void SetUp() override {
        StoreFixture::SetUp();
        openStore(noteModel());
        ASSERT_TRUE(save([](Context& context) {
                        for (const NoteRow& row : kNotes) {
                            auto note = NoteRecord::createEntity(context);
                            note->myId = row.myId;
                            note->title = row.title;
                            note->count = row.count;
                            note->price = row.price;
                            note->when = row.when;
                        }
                    }).success);
    }
};

// One predicate with its arguments and the rows it must select. An empty `expected` covers
// conditions that match no row as well as formats that are not supported.
struct PredicateCase {
    const char* name;
    const char* format;
    std::vector<Value> arguments;
    std::vector<std::string> expected;  // "myId:title" in the order written
};

void PrintTo(const PredicateCase& c, std::ostream* os) {
    *os << c.format;
}

class PredicateFormTest : public FinderTest, public ::testing::WithParamInterface<PredicateCase> {};

// The store's query and the test on objects in memory agree for every form.
TEST_P(PredicateFormTest, SelectsTheSameRowsInTheFileAndInMemory) {
    Predicate predicate(GetParam().format, GetParam().arguments);
    EXPECT_EQ(titles(NoteRecord::findAllWithPredicate(predicate)), GetParam().expected);

    NoteRecord::List matched;
    // Starts from the unfiltered rows and applies the predicate object by object. The lists are
    // compared in order, so findAll has to return the rows as written.
    for (const auto& note : NoteRecord::findAll()) {
        if (predicate.evaluate(*note)) matched.push_back(note);
    }
    EXPECT_EQ(titles(matched), GetParam().expected);
    // The count has its own finder and must agree with the length of the list.
    EXPECT_EQ(NoteRecord::countOfEntitiesWithPredicate(predicate), GetParam().expected.size());
}

// Arguments are converted to the attribute's kind or match nothing: "12" finds the count 12, but
// "12abc" finds none, and "3.5" is not cut down to 3, which would hit both Apple pies. The percent
// sign and the underscore are plain characters in CONTAINS, so "_" finds just "a_b". A null equals
// an empty text but neither a number nor a missing date. Unsupported operators, literals, surplus
// arguments and unknown attributes select no rows instead of dropping the condition and selecting
// too many.
INSTANTIATE_TEST_SUITE_P(
    Forms, PredicateFormTest,
    ::testing::Values(
        PredicateCase{"Owner", "myId = %@", {"u2"}, {"u2:Apple pie", "u2:a_b"}},
        PredicateCase{"TwoTerms", "title = %@ AND myId = %@", {"Apple pie", "u2"}, {"u2:Apple pie"}},
        PredicateCase{"Parenthesised", "(myId = %@) AND (title = %@)", {"u1", "Apple pie"}, {"u1:Apple pie"}},
        PredicateCase{"ThreeTerms",
                      "(myId = %@) AND (count = %@) AND (title = %@)",
                      {"u1", "3", "Apple pie"},
                      {"u1:Apple pie"}},
        PredicateCase{"DoubleEquals", "title == %@ AND myId == %@", {"a_b", "u2"}, {"u2:a_b"}},
        PredicateCase{
            "LowerCaseKeywords", "title contains %@ and myId = %@", {"pie", "u1"}, {"u1:Apple pie"}},
        PredicateCase{"ContainsIsCaseSensitive", "title CONTAINS %@", {"apple"}, {"u1:apple tart"}},
        PredicateCase{
            "ContainsFindsEveryOwner", "title CONTAINS %@", {"pie"}, {"u1:Apple pie", "u2:Apple pie"}},
        PredicateCase{"PercentIsPlain", "title CONTAINS %@", {"%"}, {"u1:100% juice"}},
        PredicateCase{"UnderscoreIsPlain", "title CONTAINS %@", {"_"}, {"u2:a_b"}},
        PredicateCase{"ContainsNothingMatchesNothing", "title CONTAINS %@", {""}, {}},
        PredicateCase{"NumberByText", "count = %@", {"12"}, {"u1:apple tart"}},
        PredicateCase{"NumberByNumber", "count = %@", {12}, {"u1:apple tart"}},
        PredicateCase{"TextThatIsNoNumber", "count = %@", {"12abc"}, {}},
        PredicateCase{"FractionByText", "price = %@", {"1.5"}, {"u1:Apple pie", "u2:Apple pie"}},
        PredicateCase{"FractionNeverEqualsAnInteger", "count = %@", {"3.5"}, {}},
        PredicateCase{"TextByNumber", "title = %@", {100}, {}},
        PredicateCase{"NullMatchesEmptyText", "title = %@", {Value()}, {"u1:"}},
        PredicateCase{"NullMatchesNoNumber", "count = %@", {Value()}, {}},
        PredicateCase{"NullMatchesNoDate", "when = %@", {Value()}, {"u1:apple tart", "u2:a_b"}},
        PredicateCase{"DateBySeconds", "when = %@", {1457136000}, {"u1:100% juice", "u2:Apple pie"}},
        PredicateCase{"UnsupportedOperator", "title != %@", {"a_b"}, {}},
        PredicateCase{"UnsupportedLike", "title LIKE %@", {"a%"}, {}},
        PredicateCase{"LiteralInsteadOfPlaceholder", "title = 'a_b'", {}, {}},
        PredicateCase{"TooManyArguments", "title = %@", {"a_b", "u2"}, {}},
        PredicateCase{"UnknownAttribute", "colour = %@", {"red"}, {}},
        PredicateCase{"InjectionAttempt", "title = %@", {"x' OR '1'='1"}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FinderTest, RowsOfTwoUsersStayApart) {
    EXPECT_EQ(titles(NoteRecord::findByAttribute("myId", "u2")),
              (std::vector<std::string>{"u2:Apple pie", "u2:a_b"}));
    auto first = NoteRecord::findFirstWithPredicate(
        Predicate::predicateWithFormat("title = %@ AND myId = %@", "Apple pie", "u2"));
    ASSERT_NE(first, nullptr);
    // Both users have an Apple pie, and u1's was written first. Just u2's is dated kMorning, so
    // the date tells which of them came back.
    EXPECT_EQ(first->when, kMorning);
    EXPECT_EQ(NoteRecord::findFirstByAttribute("myId", "u3"), nullptr);
    EXPECT_TRUE(NoteRecord::findByAttribute("myId", "u3").empty());
}

// The owner's finders add the owner to whatever they are asked: a condition naming another owner,
// or a wrong one, reaches no row of anybody.
TEST_F(FinderTest, TheOwnersFindersReachTheOwnersRowsOnly) {
    // Matches "Apple" and "apple" alike, hence rows of both users, so the owner alone must
    // separate them below.
    auto apple = Predicate::predicateWithFormat("title CONTAINS %@", "pple");
    EXPECT_EQ(titles(NoteRecord::findAllOf("u2", apple)), std::vector<std::string>{"u2:Apple pie"});
    // Descending by count: apple tart has 12 and Apple pie has 3. u2's Apple pie also matches the
    // text and must be missing.
    EXPECT_EQ(titles(NoteRecord::findAllOfSortedBy("u1", "count", false, apple)),
              (std::vector<std::string>{"u1:apple tart", "u1:Apple pie"}));
    EXPECT_EQ(NoteRecord::countOf("u2"), 2u);
    // The owner is joined to the condition, so it asks for u2 and u1 at once, which no row
    // satisfies.
    EXPECT_EQ(NoteRecord::findFirstOf("u2", Predicate::predicateWithFormat("myId = %@", "u1")), nullptr);
    EXPECT_TRUE(NoteRecord::findAllOf("u2", Predicate::predicateWithFormat("colour = %@", "red")).empty());
    EXPECT_TRUE(NoteRecord::findAllOf("u3").empty());

    ASSERT_TRUE(save([](Context& context) {
                    // A predicate that cannot be understood deletes nothing and returns false. The
                    // final count of four for u1 confirms that its rows were left alone.
                    EXPECT_FALSE(NoteRecord::deleteAllOf("u1", Predicate("title = 'a_b'", {}), context));
                    NoteRecord::deleteAllOf("u2", context);
                }).success);
    EXPECT_EQ(NoteRecord::countOf("u2"), 0u);
    EXPECT_EQ(NoteRecord::countOf("u1"), 4u);
}

// `expected` covers u1's four rows, since the test filters by that owner.
struct SortCase {
    const char* key;
    bool ascending;
    std::vector<std::string> expected;
};

void PrintTo(const SortCase& c, std::ostream* os) {
    *os << c.key << (c.ascending ? " ascending" : " descending");
}

class SortOrderTest : public FinderTest, public ::testing::WithParamInterface<SortCase> {};

TEST_P(SortOrderTest, OrdersByOneAttributeWithTiesInWrittenOrder) {
    // The same order must come from both ways of asking: a sorted fetch with a predicate, and a
    // fetch by attribute with a sort key.
    auto predicate = Predicate::predicateWithFormat("myId = %@", "u1");
    EXPECT_EQ(titles(NoteRecord::findAllSortedBy(GetParam().key, GetParam().ascending, predicate)),
              GetParam().expected);
    EXPECT_EQ(titles(NoteRecord::findByAttribute("myId", "u1", GetParam().key, GetParam().ascending)),
              GetParam().expected);
}

// Titles sort by character code, so the empty one comes first, then digits, capitals and small
// letters. Rows without a date come before dated ones when ascending and after them when
// descending. Apple pie and the untitled row share kEvening and stay in written order in both
// directions, so descending is not simply the ascending list reversed.
INSTANTIATE_TEST_SUITE_P(
    Keys, SortOrderTest,
    ::testing::Values(SortCase{"title", true, {"u1:", "u1:100% juice", "u1:Apple pie", "u1:apple tart"}},
                      SortCase{"title", false, {"u1:apple tart", "u1:Apple pie", "u1:100% juice", "u1:"}},
                      SortCase{"count", true, {"u1:100% juice", "u1:Apple pie", "u1:", "u1:apple tart"}},
                      SortCase{"price", false, {"u1:", "u1:apple tart", "u1:Apple pie", "u1:100% juice"}},
                      SortCase{"when", true, {"u1:apple tart", "u1:100% juice", "u1:Apple pie", "u1:"}},
                      SortCase{"when", false, {"u1:Apple pie", "u1:", "u1:100% juice", "u1:apple tart"}}),
    [](const auto& info) {
        // Gives names such as "titleAscending". A key may appear once per direction, because
        // googletest needs unique names.
        return std::string(info.param.key) + (info.param.ascending ? "Ascending" : "Descending");
    });

TEST_F(FinderTest, SortingByAnUnknownAttributeFindsNothingAndSaysWhy) {
    EXPECT_TRUE(NoteRecord::findAllSortedBy("colour", true).empty());
    // The empty result alone would look like an empty store; the log must name the attribute that
    // was not found.
    EXPECT_NE(
        std::find_if(logLines.begin(), logLines.end(),
                     [](const auto& line) { return line.find("no attribute colour") != std::string::npos; }),
        logLines.end());
}

TEST_F(FinderTest, FirstOrCreateFindsTheRowOrMakesOneThatStaysInMemory) {
    // The search is not tied to an owner, so it finds u2's row. A stored row has a non-zero rowId,
    // while the created one below has 0.
    auto existing = NoteRecord::findFirstOrCreateByAttribute("title", "a_b");
    EXPECT_NE(existing->rowId(), 0);
    EXPECT_EQ(existing->myId, "u2");

    // No count is 42, so a row is made with the attribute already set, the text "42" having become
    // the number 42.
    auto created = NoteRecord::findFirstOrCreateByAttribute("count", "42");
    EXPECT_EQ(created->rowId(), 0);
    EXPECT_EQ(created->count, 42);
    EXPECT_EQ(created->valueForKey("count"), Value(42));
    // The main context finds what it made, sorted among the stored rows.
    EXPECT_EQ(NoteRecord::findFirstOrCreateByAttribute("count", 42), created);
    // 42 is above the largest stored count, 12, so the unsaved row must come first in descending
    // order.
    EXPECT_EQ(NoteRecord::findAllSortedBy("count", false).front(), created);
    // Six stored rows plus the one in memory make seven; after the reopening below the count is
    // back to six.
    EXPECT_EQ(NoteRecord::countOfEntities(), kNotes.size() + 1);

    // It never reaches the file.
    CoreDataStack::cleanUp();
    openStore(noteModel());
    EXPECT_EQ(NoteRecord::countOfEntities(), kNotes.size());
    EXPECT_EQ(NoteRecord::findFirstByAttribute("count", 42), nullptr);
}

TEST_F(FinderTest, FirstOrCreateInASaveWritesTheNewRow) {
    ASSERT_TRUE(save([](Context& context) {
                    // u3 has no row, so one is created with myId already filled in. u2 has two
                    // rows, and the first one written, Apple pie, is the one renamed.
                    NoteRecord::findFirstOrCreateByAttribute("myId", "u3", context)->title = "new";
                    NoteRecord::findFirstOrCreateByAttribute("myId", "u2", context)->title = "renamed";
                }).success);
    EXPECT_EQ(titles(NoteRecord::findByAttribute("myId", "u3")), std::vector<std::string>{"u3:new"});
    EXPECT_EQ(titles(NoteRecord::findByAttribute("myId", "u2")),
              (std::vector<std::string>{"u2:renamed", "u2:a_b"}));
}

TEST_F(FinderTest, TruncateAndPredicateDeletesRemoveRowsInTheSave) {
    // Held by the main context across both saves, to show when an object outside a save learns of
    // a delete.
    auto held = NoteRecord::findFirstByAttribute("myId", "u2");
    ASSERT_TRUE(save([](Context& context) {
                    NoteRecord::deleteAllMatchingPredicate(Predicate::predicateWithFormat("myId = %@", "u1"),
                                                           context);
                }).success);
    EXPECT_EQ(titles(NoteRecord::findAll()), (std::vector<std::string>{"u2:Apple pie", "u2:a_b"}));
    // The first save removed u1's rows, so this object of u2 must not be marked.
    EXPECT_FALSE(held->isDeleted());

    ASSERT_TRUE(save([](Context& context) {
                    // The delete applies to the rows present at that moment, so the row created
                    // after it in the same save survives.
                    NoteRecord::truncateAll(context);
                    NoteRecord::createEntity(context)->title = "after";
                }).success);
    EXPECT_EQ(titles(NoteRecord::findAll()), std::vector<std::string>{":after"});
    EXPECT_TRUE(held->isDeleted());
    // Deletion marks the object but leaves its values readable for whoever still holds it.
    EXPECT_EQ(held->title, "Apple pie");
}
