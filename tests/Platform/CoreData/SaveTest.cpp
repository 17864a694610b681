/*
 * Checks saves: where their blocks and completions run, in what order, what becomes visible when,
 * and what a failure leaves behind. A block works on a context of its own; its changes are written
 * when it ends, and the main context's objects take them over by the time the completion runs on
 * the main loop. The tests that call saveWithBlock directly must therefore run that loop before
 * they look at results or let captured locals go. SetUp stores two rows, which the counts below
 * build on.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <stdexcept>
#include <thread>

#include "Platform/CoreData/CoreDataStack.h"
#include "Platform/CoreData/NoteRecord.h"
#include "Platform/Foundation/RunLoop.h"
#include "support/StoreFixture.h"

class SaveTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        openStore(noteModel());
        ASSERT_TRUE(save([](Context& context) {
                        for (const char* title : {"first", "second"}) {
                            auto note = NoteRecord::createEntity(context);
                            note->myId = "u1";
                            note->title = title;
                        }
                    }).success);
    }

    // Refuses, inside the file, every row titled "refused".
    void refuseTitle() {
        sqlite3* db = nullptr;
        // The trigger is stored in the file's schema, so it also applies to the stack's connection
        // although it is created through another one. It fires on inserts, not on updates, and its
        // message becomes SQLite's error text.
        ASSERT_EQ(sqlite3_open(CoreDataStack::storePath().c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db,
                               "CREATE TRIGGER refuse BEFORE INSERT ON NoteRecord WHEN NEW.title = 'refused' "
                               "BEGIN SELECT RAISE(ABORT, 'title refused'); END",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
};

TEST_F(SaveTest, RunsTheBlockOnAWorkerAndCompletesOnTheMainLoop) {
    std::thread::id blockThread;
    std::thread::id completionThread;
    bool completed = false;
    bool success = false;
    CoreDataStack::saveWithBlock(
        [&](Context& context) {
            // Written on the worker and read by the test after the wait for the completion, which
            // comes later than the block.
            blockThread = std::this_thread::get_id();
            EXPECT_FALSE(context.isMainContext());
            NoteRecord::createEntity(context)->title = "third";
        },
        [&](bool ok, const std::string&) {
            completionThread = std::this_thread::get_id();
            success = ok;
            completed = true;
            // Rows written by the save are visible by the time the completion runs.
            EXPECT_EQ(NoteRecord::countOfEntities(), 3u);
        });
    // Holds however fast the worker is, because the completion needs the main loop and that has
    // not been run yet.
    EXPECT_FALSE(completed);
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return completed; }));
    EXPECT_TRUE(success);
    EXPECT_NE(blockThread, std::this_thread::get_id());
    EXPECT_EQ(completionThread, std::this_thread::get_id());
}

TEST_F(SaveTest, SavesRunOneAfterAnotherInTheOrderAsked) {
    // Filled by completions on the main loop, so no lock is needed.
    std::vector<std::string> completions;
    size_t seenBySecond = 0;
    CoreDataStack::saveWithBlock([](Context& context) { NoteRecord::createEntity(context)->title = "third"; },
                                 [&](bool, const std::string&) { completions.push_back("one"); });
    CoreDataStack::saveWithBlock(
        [&](Context& context) { seenBySecond = NoteRecord::countOfEntities(context); },
        [&](bool, const std::string&) { completions.push_back("two"); });
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return completions.size() == 2; }));
    EXPECT_EQ(completions, (std::vector<std::string>{"one", "two"}));
    // The two rows from SetUp plus "third": the second save starts on what the first one wrote.
    EXPECT_EQ(seenBySecond, 3u);
}

TEST_F(SaveTest, HeldRowsTakeOverASaveWhenItCompletes) {
    auto held = NoteRecord::findFirstByAttribute("title", "first");
    std::string seenAtCompletion;
    CoreDataStack::saveWithBlock(
        [held](Context& context) {
            // Gives the save's own object for the same row. Changing `held` itself would touch an
            // object of the main context from the worker.
            auto mine = held->inContext(context);
            ASSERT_NE(mine, nullptr);
            EXPECT_NE(mine.get(), held.get());
            mine->title = "changed";
        },
        [&](bool, const std::string&) { seenAtCompletion = held->title; });
    // The save may already be written, but held objects change when the main loop handles the
    // save, not before.
    EXPECT_EQ(held->title, "first");
    // The wait ends when the completion has copied a title, which works because the title is not
    // empty.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return !seenAtCompletion.empty(); }));
    EXPECT_EQ(seenAtCompletion, "changed");
    // Compares pointers: the main context returns the object it already has for a row, not a
    // second one.
    EXPECT_EQ(NoteRecord::findFirstByAttribute("title", "changed"), held);
}

TEST_F(SaveTest, ADeletedRowStaysReadableAndLaterChangesToItDoNothing) {
    auto held = NoteRecord::findFirstByAttribute("title", "first");
    ASSERT_TRUE(save([held](Context& context) { EXPECT_TRUE(held->deleteEntity(context)); }).success);
    EXPECT_TRUE(held->isDeleted());
    EXPECT_EQ(held->title, "first");

    // Starts as true, so a block that never ran would fail the check below.
    bool foundGoneRow = true;
    auto result = save([&](Context& context) {
        auto gone = held->inContext(context);
        foundGoneRow = gone != nullptr;
        // Deleting a row that is already gone returns false but does not fail the save.
        EXPECT_FALSE(held->deleteEntity(context));
    });
    EXPECT_TRUE(result.success);
    EXPECT_FALSE(foundGoneRow);
    EXPECT_EQ(NoteRecord::countOfEntities(), 1u);
}

TEST_F(SaveTest, ASaveFindsItsOwnChangesBeforeTheyAreWritten) {
    ASSERT_TRUE(save([](Context& context) {
                    auto note = NoteRecord::createEntity(context);
                    note->myId = "u9";
                    EXPECT_EQ(NoteRecord::findByAttribute("myId", "u9", context).size(), 1u);

                    auto second = NoteRecord::findFirstByAttribute("title", "second", context);
                    second->title = "renamed";
                    // The stored title is still "second", so the search has to take the unsaved
                    // change into account and return the same object.
                    EXPECT_EQ(NoteRecord::findFirstByAttribute("title", "renamed", context), second);

                    // Created and deleted within one save, so the row never shows up in the store.
                    note->deleteEntity(context);
                    // The two rows from SetUp; the renamed one counts once.
                    EXPECT_EQ(NoteRecord::countOfEntities(context), 2u);
                }).success);
    EXPECT_EQ(NoteRecord::findAllSortedBy("title", true).back()->title, "renamed");
    EXPECT_TRUE(NoteRecord::findByAttribute("myId", "u9").empty());
}

TEST_F(SaveTest, AFailedWriteFailsTheWholeSaveAndSaysWhy) {
    refuseTitle();
    auto held = NoteRecord::findFirstByAttribute("title", "first");
    // Drops earlier lines, so that the check for exactly one line covers this save alone.
    logLines.clear();
    auto result = save([held](Context& context) {
        // Two changes that would succeed come before the refused one, to show that they are undone
        // with it.
        held->inContext(context)->title = "changed";
        NoteRecord::createEntity(context)->title = "fine";
        NoteRecord::createEntity(context)->title = "refused";
    });
    ASSERT_TRUE(result.completed);
    EXPECT_FALSE(result.success);
    // The trigger's own message must reach the completion, so the caller learns why the save
    // failed.
    EXPECT_NE(result.error.find("title refused"), std::string::npos);
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].find("Store save failed"), std::string::npos);

    // A failed save is not taken over by held objects, and neither the change nor the row "fine"
    // reaches the store.
    EXPECT_EQ(held->title, "first");
    EXPECT_EQ(NoteRecord::countOfEntities(), 2u);
    EXPECT_EQ(NoteRecord::findFirstByAttribute("title", "fine"), nullptr);

    // The store goes on working.
    EXPECT_TRUE(save([](Context& context) { NoteRecord::createEntity(context)->title = "fine"; }).success);
}

TEST_F(SaveTest, ABlockThatThrowsFailsTheSave) {
    auto result = save([](Context& context) {
        NoteRecord::createEntity(context)->title = "lost";
        // The exception is caught on the worker and becomes a failed save, and the row created
        // before it is dropped.
        throw std::runtime_error("boom");
    });
    EXPECT_FALSE(result.success);
    EXPECT_EQ(NoteRecord::countOfEntities(), 2u);
}
