/*
 * Runs the settings store against a data root made afresh for each test. Values are set through
 * the shared UserDefaults instance, reset() makes it forget what it holds in memory, and the next
 * access reads the file at storagePath() again, so a value seen after a reset has been through the
 * disk. The tests follow that path with good, garbled, linked and oversized files and with writes
 * that fail. Log lines are collected as well, since a refused value or a file moved aside is
 * reported there.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <vector>

#include "Platform/Foundation/FileIO.h"
#include "Platform/Foundation/FileLocations.h"
#include "Platform/Foundation/Json.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/UserDefaults.h"
#include "support/HostileFiles.h"
#include "demo-school/TemporaryDirectory.h"
#include "support/ReadFile.h"

namespace {

// An Object with no content of its own. Wrapped in a Value, it stands for something a property
// list cannot hold.
class Marker : public Object {};

}  // namespace

class UserDefaultsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The data root has to be set before anything is read. The reset then drops what an
        // earlier test left in the shared instance.
        FileLocations::setDataRoot(root.path());
        defaults.reset();
        // The sink keeps a pointer to this fixture, so TearDown takes it away before the fixture
        // and its vector are destroyed.
        setLogSink([this](const std::string& line) { logged.push_back(line); });
    }
    void TearDown() override {
        setLogSink(nullptr);
        defaults.reset();
    }

    // A file that cannot be read gives "", the same as an empty one.
    std::string storedText() { return readFile(UserDefaults::storagePath()).value_or(""); }

    TemporaryDirectory root;
    UserDefaults& defaults = UserDefaults::standard();
    std::vector<std::string> logged;
};

TEST_F(UserDefaultsTest, ValuesPersistAcrossReload) {
    defaults.setObject("13800000000", "RawLogin");
    defaults.setInteger(49, "kavoVersion");
    defaults.setBool(true, "guideShown");
    defaults.setObject(Value::Dictionary{{"a", Value::Array{1, "x"}}}, "nested");
    defaults.setObject("token", "RongToken");
    defaults.removeObjectForKey("RongToken");
    defaults.setObject("gone", "UserId");
    // Setting a null Value removes the key, just as removeObjectForKey does two lines up.
    defaults.setObject(Value(), "UserId");
    EXPECT_TRUE(defaults.synchronize());

    defaults.reset();
    EXPECT_EQ(defaults.stringForKey("RawLogin"), "13800000000");
    EXPECT_EQ(defaults.integerForKey("kavoVersion"), 49);
    EXPECT_TRUE(defaults.boolForKey("guideShown"));
    EXPECT_EQ(defaults.objectForKey("nested")["a"][1].string(), "x");
    EXPECT_FALSE(defaults.stringForKey("RongToken"));
    EXPECT_FALSE(defaults.stringForKey("UserId"));
    // Six keys were set and two removed again, RongToken by name and UserId by null, which leaves
    // RawLogin, kavoVersion, guideShown and nested.
    EXPECT_EQ(defaults.dictionaryRepresentation().count(), 4u);

    auto onDisk = parseJson(storedText());
    ASSERT_TRUE(onDisk);
    EXPECT_EQ(*onDisk, defaults.dictionaryRepresentation());
    EXPECT_EQ(UserDefaults::storagePath().parent_path(), FileLocations::libraryDirectory() / "Preferences");
    // A save writes a temporary file and renames it into place, so none may be left after one that
    // succeeded.
    EXPECT_FALSE(std::filesystem::exists(temporaryPathFor(UserDefaults::storagePath())));
}

// No test step calls synchronize here: "first" can only come back after the change of roots if
// setObject wrote it to the first root's file by itself.
TEST_F(UserDefaultsTest, EachDataRootHasItsOwnDefaults) {
    defaults.setObject("first", "UserId");
    TemporaryDirectory otherRoot;
    FileLocations::setDataRoot(otherRoot.path());
    defaults.reset();
    EXPECT_FALSE(defaults.stringForKey("UserId"));
    FileLocations::setDataRoot(root.path());
    defaults.reset();
    EXPECT_EQ(defaults.stringForKey("UserId"), "first");
}

// Each row stores one value and reads it as text, integer and flag. Text gives its leading whole
// number, so "12abc" is 12 and "  -007" is -7, while "YES" and "true" are true as flags although
// their integer is 0. A number of 2.5 is cut to 2, a stored false reads as the text "0", and an
// array has no text at all.
TEST_F(UserDefaultsTest, TypedReadersConvertLikeTheOriginal) {
    struct Case {
        Value stored;
        std::optional<std::string> text;
        int64_t integer;
        bool flag;
    } cases[] = {
        {"abc", "abc", 0, false},
        {"12abc", "12abc", 12, true},
        {"YES", "YES", 0, true},
        {"true", "true", 0, true},
        {"no", "no", 0, false},
        {"  -007", "  -007", -7, true},
        {"0", "0", 0, false},
        {7, "7", 7, true},
        {2.5, "2.5", 2, true},
        {false, "0", 0, false},
        {Value::Array{1}, std::nullopt, 0, false},
        {Value(), std::nullopt, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(toJsonString(c.stored));
        // The rows share one key, so each replaces the one before. The last row is null and
        // removes the array stored ahead of it, which is why its text is missing too.
        defaults.setObject(c.stored, "key");
        EXPECT_EQ(defaults.stringForKey("key"), c.text);
        EXPECT_EQ(defaults.integerForKey("key"), c.integer);
        EXPECT_EQ(defaults.boolForKey("key"), c.flag);
    }
}

// The object sits inside an array, so the check has to look into containers. The whole value is
// refused with a single log line, and the earlier value stays.
TEST_F(UserDefaultsTest, ObjectsAreRefusedAndNothingChanges) {
    defaults.setObject("kept", "key");
    defaults.setObject(Value::Array{Value(std::make_shared<Marker>())}, "key");
    EXPECT_EQ(defaults.stringForKey("key"), "kept");
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("non-property-list"), std::string::npos);
}

TEST_F(UserDefaultsTest, UnreadableFileIsMovedAsideAndDefaultsStartEmpty) {
    // One text cut short, two that are valid JSON but not a dictionary, an empty file, and bytes
    // that are no JSON. All of them count as unreadable.
    const std::vector<std::string> garbled = {"{\"UserId\": \"12", "[1, 2]", "\"text\"", "", "\xff\xfe"};
    // The first is kept under the name earlier versions gave it, each later one under a name of its own.
    auto asideOf = [](size_t n) {
        return UserDefaults::storagePath().string() + (n == 1 ? ".corrupt" : ".corrupt-" + std::to_string(n));
    };
    for (size_t n = 1; n <= garbled.size(); ++n) {
        const std::string& contents = garbled[n - 1];
        SCOPED_TRACE(contents);
        std::ofstream(UserDefaults::storagePath(), std::ios::trunc) << contents;
        defaults.reset();
        EXPECT_FALSE(defaults.stringForKey("UserId"));
        // Looks at the files from earlier rounds too, so a later move that overwrote one of them
        // would show. In round 3 these are .corrupt, .corrupt-2 and .corrupt-3.
        for (size_t kept = 1; kept <= n; ++kept) EXPECT_EQ(readFile(asideOf(kept)), garbled[kept - 1]);
        EXPECT_FALSE(std::filesystem::exists(UserDefaults::storagePath()));

        // After a move the store must still be usable: this save makes a new file, and the reset
        // forces it to be read back.
        defaults.setObject("42", "UserId");
        defaults.reset();
        EXPECT_EQ(defaults.stringForKey("UserId"), "42");
    }
}

// Whatever stands at the aside names is someone's too: it stays, and the garbled file takes the
// next free name, the one the log gives.
TEST_F(UserDefaultsTest, AGarbledFileWhoseAsideNameIsTakenTakesTheNextFreeOne) {
    const std::filesystem::path file = UserDefaults::storagePath();
    const std::filesystem::path corrupt = file.string() + ".corrupt";
    const std::filesystem::path second = file.string() + ".corrupt-2";
    const struct Case {
        const char* name;
        std::function<void()> take;
        std::filesystem::path movedTo;
    } cases[] = {
        {"by a folder", [&] { std::filesystem::create_directory(corrupt); }, second},
        {"by a file", [&] { std::ofstream(corrupt) << "kept before"; }, second},
        {"and the next one too", [&] {
             std::filesystem::create_directory(corrupt);
             // The link points at nothing, so a check that follows links would call the name free.
             // It has to count as taken, which sends the garbled file on to .corrupt-3.
             std::filesystem::create_symlink(root.path() / "nowhere", second);
         },
         file.string() + ".corrupt-3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Frees both names for the next case. remove() takes away a link itself, not its target,
        // and also an empty folder.
        for (const auto& kept : {corrupt, second}) std::filesystem::remove(kept);
        c.take();
        // symlink_status does not follow links, so it tells what stands at the name itself.
        const auto corruptType = std::filesystem::symlink_status(corrupt).type();
        std::ofstream(file, std::ios::trunc) << "{\"UserId\": \"12";
        defaults.reset();
        // The file is read at the first access after a reset, not by the reset. Clearing here
        // therefore loses nothing of this round, and logged[0] below is the line about this move.
        logged.clear();

        EXPECT_FALSE(defaults.stringForKey("UserId"));
        defaults.setObject("42", "UserId");

        EXPECT_EQ(readFile(c.movedTo), "{\"UserId\": \"12") << "the garbled file, kept";
        EXPECT_EQ(std::filesystem::symlink_status(corrupt).type(), corruptType) << "what stood there stays";
        if (corruptType == std::filesystem::file_type::regular) EXPECT_EQ(readFile(corrupt), "kept before");
        ASSERT_FALSE(logged.empty());
        EXPECT_NE(logged[0].find(c.movedTo.filename().string()), std::string::npos) << logged[0];
        defaults.reset();
        EXPECT_EQ(defaults.stringForKey("UserId"), "42");
        std::filesystem::remove(c.movedTo);
    }
}

// The target outside the settings folder holds a UserId of "outsider", so reading through the link
// would give a value where none is expected. Saving "42" and reading it back then shows that a
// file of the store's own took the place.
TEST_F(UserDefaultsTest, ALinkOrFifoInTheFilesPlaceIsMovedAsideUnreadAndNeverWrittenThrough) {
    const std::filesystem::path file = UserDefaults::storagePath();
    expectEachMovedAsideAndReplaced(
        file, root.path() / "elsewhere" / "UserDefaults.json", R"({"UserId": "outsider"})",
        [&](int n) { return file.string() + (n == 1 ? ".corrupt" : ".corrupt-" + std::to_string(n)); },
        [&] {
            defaults.reset();
            EXPECT_FALSE(defaults.stringForKey("UserId")) << "read through the link";
            defaults.setObject("42", "UserId");
            defaults.reset();
            EXPECT_EQ(defaults.stringForKey("UserId"), "42");
        });
}

TEST_F(UserDefaultsTest, FailedWriteLeavesThePreviousFileWhole) {
    defaults.setObject("old", "UserId");
    const std::string before = storedText();
    // A directory where the temporary file would go makes the write fail before the rename.
    std::filesystem::create_directory(temporaryPathFor(UserDefaults::storagePath()));

    // The failed save leaves the two apart: memory has "new" while the file still has "old", byte
    // for byte. synchronize reports the failure by returning false.
    defaults.setObject("new", "UserId");
    EXPECT_EQ(defaults.stringForKey("UserId"), "new");
    EXPECT_EQ(storedText(), before);
    EXPECT_FALSE(defaults.synchronize());
    EXPECT_FALSE(logged.empty());

    std::filesystem::remove(temporaryPathFor(UserDefaults::storagePath()));
    // Nothing was set since the failure, so synchronize itself has to write the value still
    // waiting in memory.
    EXPECT_TRUE(defaults.synchronize());
    defaults.reset();
    EXPECT_EQ(defaults.stringForKey("UserId"), "new");
}

// Written, settings past the bound would be moved aside unread at the next launch, with every
// setting in them.
TEST_F(UserDefaultsTest, SettingsPastTheFilesBoundStayInMemoryAndTheFileKeepsTheRest) {
    defaults.setObject("42", "UserId");
    const std::string before = storedText();

    // The text alone is as long as the whole file may be. With its key, its quotes and the other
    // setting around it, the JSON is sure to pass the bound.
    defaults.setObject(std::string(UserDefaults::maximumFileSize, 'x'), "Note");
    EXPECT_EQ(defaults.stringForKey("Note")->size(), UserDefaults::maximumFileSize);
    EXPECT_EQ(storedText(), before);
    EXPECT_FALSE(defaults.synchronize());

    // Without the long value the settings fit again, and saving works as before.
    defaults.removeObjectForKey("Note");
    EXPECT_TRUE(defaults.synchronize());
    defaults.reset();
    EXPECT_EQ(defaults.stringForKey("UserId"), "42");
}

// A number no double holds, in a settings file edited by hand, costs only its own setting: the file
// is read, not moved aside.
TEST_F(UserDefaultsTest, ANumberNoDoubleHoldsReadsAsMissingAndTheRestOfTheFileIsRead) {
    // Doubles end near 1.8e308, so 1e400 and a 1 with 400 zeros are both out of range. The tiny
    // 1e-400 beside them is not an error: it rounds to 0.
    for (const std::string& number :
         {std::string("1e400"), std::string("-1e400"), "1" + std::string(400, '0')}) {
        SCOPED_TRACE(number);
        std::filesystem::create_directories(UserDefaults::storagePath().parent_path());
        std::ofstream(UserDefaults::storagePath(), std::ios::binary | std::ios::trunc)
            << R"({"kavoVersion":)" << number << R"(,"tiny":1e-400,"RawLogin":"13800000000"})";
        defaults.reset();
        EXPECT_EQ(defaults.integerForKey("kavoVersion"), 0);
        // integerForKey gives 0 for a missing key as well. The nullopt shows that the number was
        // found and could not be held, as a null Value would read as 0 here.
        EXPECT_EQ(defaults.objectForKey("kavoVersion").numberAs<double>(), std::nullopt);
        EXPECT_EQ(defaults.objectForKey("tiny").numberAs<double>(), 0.0);
        EXPECT_EQ(defaults.stringForKey("RawLogin"), "13800000000");
        EXPECT_FALSE(std::filesystem::exists(UserDefaults::storagePath().string() + ".corrupt"));
    }
}
