/*
 * Checks how the store's file is opened, closed, reopened and moved aside, looking at the disk as
 * well as at what the finders return. The tests open the store and save through the fixture, then
 * compare the result with plain SQLite queries and folder listings made outside the stack. The
 * stack is static state and ignores a second set-up while a store is open, so a test that wants a
 * real reopening calls cleanUp first. Things at the store's path that cannot serve as the store
 * are expected under a numbered "broken" name, while a store that is merely locked stays put.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "Platform/CoreData/CoreDataStack.h"
#include "Platform/CoreData/StoreFile.h"
#include "Platform/CoreData/NoteRecord.h"
#include "Platform/CoreData/SqliteConnection.h"
#include "Platform/Foundation/FileLocations.h"
#include "Platform/Foundation/RunLoop.h"
#include "support/FileModes.h"
#include "support/StoreFixture.h"
#include "support/ReadFile.h"

namespace {

// Runs one statement on the file through a connection of the test's own; returns the first column
// of the first row as text.
std::string querySqlite(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_stmt* statement = nullptr;
    std::string result;
    // The step is what runs the statement, so CREATE and INSERT work here too: they yield no row
    // and the result stays empty. A NULL column also gives an empty string.
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_text(statement, 0)) {
        // Copied here because the text belongs to the statement and is gone once it is finalized.
        result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    }
    // Finalized before the close, since sqlite3_close refuses a connection that still has a
    // statement. Finalizing a null statement, as after a failed prepare, does nothing.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return result;
}

// Another connection to the store file that holds the write lock until it goes.
class WriteLockHolder {
public:
    explicit WriteLockHolder(const std::filesystem::path& file) {
        sqlite3_open(file.c_str(), &db_);
        // IMMEDIATE takes the write lock at once; a plain BEGIN would hold no lock until the first
        // write.
        locked_ = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~WriteLockHolder() {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
    }
    // A copy would roll back and close the same handle a second time.
    WriteLockHolder(const WriteLockHolder&) = delete;
    WriteLockHolder& operator=(const WriteLockHolder&) = delete;

    bool locked() const { return locked_; }

private:
    sqlite3* db_ = nullptr;
    bool locked_ = false;
};

// A short wait for locks, so that a held lock outlasts it quickly.
class ScopedBusyTimeout {
public:
    // The timeout is a static setting, so the value handed back is kept and set again at the end
    // of the scope; otherwise later tests would run with the short wait.
    explicit ScopedBusyTimeout(std::chrono::milliseconds timeout)
        : previous_(SqliteConnection::setBusyTimeout(timeout)) {}
    ~ScopedBusyTimeout() { SqliteConnection::setBusyTimeout(previous_); }
    ScopedBusyTimeout(const ScopedBusyTimeout&) = delete;
    ScopedBusyTimeout& operator=(const ScopedBusyTimeout&) = delete;

private:
    std::chrono::milliseconds previous_;
};

// Sorted because a directory iterator promises no order. Links and folders are listed as well, but
// not what lies inside a folder.
std::vector<std::string> entryNames(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

// 4096 + 7 = 4103 bytes that do not begin with SQLite's file header.
const std::string kGarbage = std::string(4096, '\x5a') + "garbage";

class CoreDataStackTest : public StoreFixture {
protected:
    // Returns the success of the whole save, so false also stands for a store that is not open.
    bool saveNote(const std::string& myId, const std::string& title) {
        return save([=](Context& context) {
                   auto note = NoteRecord::createEntity(context);
                   note->myId = myId;
                   note->title = title;
               })
            .success;
    }
};

TEST_F(CoreDataStackTest, FirstLaunchMakesTheFolderAndAnEmptyWalStore) {
    // The folder must be missing at the start, or the test would not show that opening makes it.
    ASSERT_FALSE(std::filesystem::exists(storeFolder()));
    openStore(noteModel());

    ASSERT_TRUE(CoreDataStack::isOpen());
    EXPECT_EQ(CoreDataStack::storePath(), storeFolder() / kStoreName);
    EXPECT_TRUE(std::filesystem::is_regular_file(storeFolder() / kStoreName));
    // WAL mode is recorded in the database file itself, so a separate connection can see it.
    EXPECT_EQ(querySqlite(CoreDataStack::storePath(), "PRAGMA journal_mode"), "wal");
    EXPECT_TRUE(NoteRecord::findAll().empty());
    EXPECT_EQ(NoteRecord::findFirst(), nullptr);
    EXPECT_EQ(NoteRecord::countOfEntities(), 0u);

    // A second set-up while the store is open changes nothing.
    CoreDataStack::setupCoreDataStackWithStoreNamed("Other.sqlite", noteModel());
    EXPECT_EQ(CoreDataStack::storePath(), storeFolder() / kStoreName);
    EXPECT_FALSE(std::filesystem::exists(storeFolder() / "Other.sqlite"));
}

TEST_F(CoreDataStackTest, RowsOutliveCleanUpIncludingSavesStillQueued) {
    openStore(noteModel());
    ASSERT_TRUE(saveNote("u1", "kept"));
    bool lateCompleted = false;
    // The main loop is not run between this call and cleanUp, so the save may still be waiting
    // when the store is closed. Its row must be in the file all the same.
    CoreDataStack::saveWithBlock(
        [](Context& context) {
            auto note = NoteRecord::createEntity(context);
            note->title = "queued";
        },
        [&](bool, const std::string&) { lateCompleted = true; });
    CoreDataStack::cleanUp();
    EXPECT_FALSE(CoreDataStack::isOpen());
    EXPECT_TRUE(NoteRecord::findAll().empty());

    openStore(noteModel());
    auto notes = NoteRecord::findAllSortedBy("title", true);
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[0]->title, "kept");
    EXPECT_EQ(notes[1]->title, "queued");
    // The completion arrives through the main loop even though the store was closed and reopened
    // in between. Waiting for it here also matters because it writes to a local of this test.
    EXPECT_TRUE(RunLoop::main().runUntil([&] { return lateCompleted; }));
}

TEST_F(CoreDataStackTest, WithoutAnOpenStoreFindersFindNothingAndSavesFail) {
    bool ran = false;
    // A completion still comes when there is no store: it reports failure, and the block is not
    // run.
    auto result = save([&](Context&) { ran = true; });
    EXPECT_TRUE(result.completed);
    EXPECT_FALSE(result.success);
    EXPECT_FALSE(ran);
    EXPECT_TRUE(NoteRecord::findAll().empty());
    EXPECT_EQ(NoteRecord::countOfEntities(), 0u);
}

TEST_F(CoreDataStackTest, AStoreHeldBusyPastTheTimeOutStaysUnderItsNameWithItsRows) {
    openStore(noteModel());
    ASSERT_TRUE(saveNote("u1", "kept"));
    // Closes the store so that the opening below is a real one and has to meet the lock.
    CoreDataStack::cleanUp();
    std::filesystem::path file = storeFolder() / kStoreName;
    {
        // Declared before the lock holder and so destroyed after it. Opening gives up after about
        // 50 ms instead of the usual wait.
        ScopedBusyTimeout shortWait(std::chrono::milliseconds(50));
        WriteLockHolder other(file);
        // Without the lock the store would simply open and the test would prove nothing.
        ASSERT_TRUE(other.locked());

        openStore(noteModel());

        EXPECT_FALSE(CoreDataStack::isOpen());
        EXPECT_TRUE(NoteRecord::findAll().empty());
        EXPECT_FALSE(save([](Context& context) { NoteRecord::createEntity(context); }).success);
        // The file and the journal files of the connection that holds it are where they were.
        EXPECT_EQ(entryNames(storeFolder()),
                  (std::vector<std::string>{"Test.sqlite", "Test.sqlite-shm", "Test.sqlite-wal"}));
    }
    bool logged = false;
    for (const auto& line : logLines) logged |= line.find("left in place") != std::string::npos;
    EXPECT_TRUE(logged);

    // The lock and the short wait ended with the scope above. The same file now opens with its
    // row, so the failed attempt neither replaced nor emptied it.
    openStore(noteModel());
    ASSERT_TRUE(CoreDataStack::isOpen());
    auto notes = NoteRecord::findAll();
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0]->title, "kept");
}

TEST_F(CoreDataStackTest, TheStoreItsJournalsAndAKeptCopyAreTheOwnersAloneWhateverTheUmask) {
    // A umask of 0 removes no permission bits, so owner-only modes have to come from the code that
    // makes the files and folders.
    ScopedUmask permissive(0);
    // Asks the stack for the folder rather than the fixture: the stream below creates no folders,
    // so this one has to exist by then.
    std::filesystem::path file = CoreDataStack::storeFolder() / kStoreName;
    std::ofstream(file, std::ios::binary) << kGarbage;

    openStore(noteModel());
    ASSERT_TRUE(CoreDataStack::isOpen());
    ASSERT_TRUE(saveNote("u1", "secret"));

    // The garbage went to broken-1 and the new store has its two journal files beside it, so the
    // mode check below meets each kind of file.
    EXPECT_EQ(entryNames(storeFolder()),
              (std::vector<std::string>{"Test.sqlite", "Test.sqlite-shm", "Test.sqlite-wal",
                                        "Test.sqlite.broken-1"}));
    EXPECT_EQ(entriesNotOwnerOnly(FileLocations::dataRoot()), std::vector<std::string>{});
}

// A sibling of the data root, hence outside the folder tree the store works in.
std::filesystem::path outsideStore() {
    return FileLocations::dataRoot().parent_path() / "outside.sqlite";
}

TEST_F(CoreDataStackTest, AJournalThatIsALinkIsMovedAsideAndNeverWrittenThrough) {
    openStore(noteModel());
    ASSERT_TRUE(saveNote("u1", "kept"));
    // When the last connection to a WAL store closes, SQLite copies the journal into the main
    // file, so the row "kept" survives the removal of the journal below.
    CoreDataStack::cleanUp();
    const std::filesystem::path wal = storeFolder() / "Test.sqlite-wal";
    std::filesystem::remove(wal);
    // Makes an empty file. The braces matter: with parentheses the line would declare a function
    // named outsideStore.
    std::ofstream{outsideStore()};
    std::filesystem::create_symlink(outsideStore(), wal);

    openStore(noteModel());
    ASSERT_TRUE(saveNote("u2", "new"));
    // "kept" comes from the main file and "new" from the save after the reopening, so moving the
    // link aside cost no rows.
    EXPECT_EQ(NoteRecord::findAll().size(), 2u);
    EXPECT_EQ(std::filesystem::file_size(outsideStore()), 0u) << "written through the link";
    // is_symlink looks at the entry itself, which shows that the link was renamed rather than its
    // target copied.
    EXPECT_TRUE(std::filesystem::is_symlink(storeFolder() / "Test.sqlite-wal.broken-1"));
}

// A journal an earlier broken store kept is that store's: the next one is moved aside under a
// number free for the store and its journals alike.
TEST_F(CoreDataStackTest, AStoreMovedAsideNeverReplacesAJournalKeptBefore) {
    std::filesystem::create_directories(storeFolder());
    const std::filesystem::path file = storeFolder() / kStoreName;
    std::ofstream(file) << "store";
    std::ofstream(storeFolder() / "Test.sqlite-wal") << "journal";
    std::ofstream(storeFolder() / "Test.sqlite.broken-1-wal") << "older journal";

    // The name broken-1 is free for the store, but its -wal name is taken, so number 1 is passed
    // over for both files. The store becomes broken-2 and its journal broken-2-wal.
    EXPECT_EQ(moveStoreAside(file).filename(), "Test.sqlite.broken-2");

    EXPECT_EQ(readFile(storeFolder() / "Test.sqlite.broken-1-wal"), "older journal");
    EXPECT_EQ(entryNames(storeFolder()),
              (std::vector<std::string>{"Test.sqlite.broken-1-wal", "Test.sqlite.broken-2",
                                        "Test.sqlite.broken-2-wal"}));
    EXPECT_EQ(readFile(storeFolder() / "Test.sqlite.broken-2-wal"), "journal");
}

// Each case leaves something at the store's path that is not a store of this model.
struct UnusableStoreCase {
    const char* name;
    // Plain function pointers, so the lambdas in the table cannot capture. The test calls this
    // once the folder exists and before the store is opened.
    void (*prepare)(const std::filesystem::path& file);
    // Whether the file kept aside still holds what was there.
    bool (*kept)(const std::filesystem::path& aside);
};

// googletest finds this overload by the parameter's type and prints the case name instead of the
// raw bytes of the struct.
void PrintTo(const UnusableStoreCase& c, std::ostream* os) {
    *os << c.name;
}

class UnusableStoreTest : public StoreFixture, public ::testing::WithParamInterface<UnusableStoreCase> {};

TEST_P(UnusableStoreTest, IsKeptUnderANewNameAndAFreshStoreIsMade) {
    // Needed first, because the streams, links and folders made by the cases do not create missing
    // parents.
    std::filesystem::create_directories(storeFolder());
    std::filesystem::path file = storeFolder() / kStoreName;
    GetParam().prepare(file);
    // An earlier broken store keeps its name.
    std::ofstream(storeFolder() / "Test.sqlite.broken-1") << "older";

    openStore(noteModel());

    ASSERT_TRUE(CoreDataStack::isOpen());
    std::filesystem::path aside = storeFolder() / "Test.sqlite.broken-2";
    // exists() follows links, which holds in the link case because the target outside is still
    // there.
    ASSERT_TRUE(std::filesystem::exists(aside));
    EXPECT_TRUE(GetParam().kept(aside));
    EXPECT_EQ(readFile(storeFolder() / "Test.sqlite.broken-1"), "older");
    bool logged = false;
    for (const auto& line : logLines)
        logged |= line.find("kept as Test.sqlite.broken-2") != std::string::npos;
    EXPECT_TRUE(logged);

    // Nothing is carried over from what was moved aside; the save below then shows that the new
    // store can be written to, not just opened.
    EXPECT_TRUE(NoteRecord::findAll().empty());
    ASSERT_TRUE(save([](Context& context) { NoteRecord::createEntity(context)->title = "fresh"; }).success);
    ASSERT_EQ(NoteRecord::findAll().size(), 1u);
}

// The last argument turns each case's name into part of the test's name, so the names must be
// unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Files, UnusableStoreTest,
    ::testing::Values(
        UnusableStoreCase{
            "NotADatabase",
            [](const std::filesystem::path& file) { std::ofstream(file, std::ios::binary) << kGarbage; },
            [](const std::filesystem::path& aside) { return readFile(aside) == kGarbage; }},
        UnusableStoreCase{
            "ADirectory", [](const std::filesystem::path& file) { std::filesystem::create_directory(file); },
            [](const std::filesystem::path& aside) { return std::filesystem::is_directory(aside); }},
        UnusableStoreCase{"TableOfAnotherShape",
                          [](const std::filesystem::path& file) {
                              // A valid database whose table has the entity's name, but title is
                              // an INTEGER and the other attributes have no column. Each call
                              // opens its own connection, so the table is in the file before the
                              // row is added.
                              querySqlite(
                                  file, "CREATE TABLE NoteRecord (Z_PK INTEGER PRIMARY KEY, title INTEGER)");
                              querySqlite(file, "INSERT INTO NoteRecord (title) VALUES (7)");
                          },
                          [](const std::filesystem::path& aside) {
                              // The number 7 reads back as the text "7", which shows that the old
                              // table was kept as it was and not altered to fit the model.
                              return querySqlite(aside, "SELECT title FROM NoteRecord") == "7";
                          }},
        // An empty file outside, which SQLite would take as an empty store and fill.
        UnusableStoreCase{"ALinkToAFileOutside",
                          [](const std::filesystem::path& file) {
                              std::ofstream{outsideStore()};
                              std::filesystem::create_symlink(outsideStore(), file);
                          },
                          [](const std::filesystem::path& aside) {
                              // The link itself must have been renamed, and the file it points to
                              // must still be empty.
                              return std::filesystem::is_symlink(aside) &&
                                     std::filesystem::file_size(outsideStore()) == 0;
                          }}),
    [](const auto& info) { return std::string(info.param.name); });
