#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "Platform/Foundation/FileIO.h"
#include "Platform/Foundation/FileLocations.h"
#include "Platform/Foundation/Json.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/UserDefaults.h"
#include "support/HostileFiles.h"
#include "support/TemporaryDirectory.h"

namespace {

class Marker : public Object {};

}  // namespace

class UserDefaultsTest : public ::testing::Test {
protected:
    void SetUp() override {
        FileLocations::setDataRoot(root.path());
        defaults.reset();
        setLogSink([this](const std::string& line) { logged.push_back(line); });
    }
    void TearDown() override {
        setLogSink(nullptr);
        defaults.reset();
    }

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
    defaults.setObject(Value(), "UserId");
    EXPECT_TRUE(defaults.synchronize());

    defaults.reset();
    EXPECT_EQ(defaults.stringForKey("RawLogin"), "13800000000");
    EXPECT_EQ(defaults.integerForKey("kavoVersion"), 49);
    EXPECT_TRUE(defaults.boolForKey("guideShown"));
    EXPECT_EQ(defaults.objectForKey("nested")["a"][1].string(), "x");
    EXPECT_FALSE(defaults.stringForKey("RongToken"));
    EXPECT_FALSE(defaults.stringForKey("UserId"));
    EXPECT_EQ(defaults.dictionaryRepresentation().count(), 4u);

    auto onDisk = parseJson(storedText());
    ASSERT_TRUE(onDisk);
    EXPECT_EQ(*onDisk, defaults.dictionaryRepresentation());
    EXPECT_EQ(UserDefaults::storagePath().parent_path(), FileLocations::libraryDirectory() / "Preferences");
    EXPECT_FALSE(std::filesystem::exists(temporaryPathFor(UserDefaults::storagePath())));
}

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
        defaults.setObject(c.stored, "key");
        EXPECT_EQ(defaults.stringForKey("key"), c.text);
        EXPECT_EQ(defaults.integerForKey("key"), c.integer);
        EXPECT_EQ(defaults.boolForKey("key"), c.flag);
    }
}

TEST_F(UserDefaultsTest, ObjectsAreRefusedAndNothingChanges) {
    defaults.setObject("kept", "key");
    defaults.setObject(Value::Array{Value(std::make_shared<Marker>())}, "key");
    EXPECT_EQ(defaults.stringForKey("key"), "kept");
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("non-property-list"), std::string::npos);
}

TEST_F(UserDefaultsTest, UnreadableFileIsMovedAsideAndDefaultsStartEmpty) {
    for (const char* contents : {"{\"UserId\": \"12", "[1, 2]", "\"text\"", "", "\xff\xfe"}) {
        SCOPED_TRACE(contents);
        std::ofstream(UserDefaults::storagePath(), std::ios::trunc) << contents;
        defaults.reset();
        EXPECT_FALSE(defaults.stringForKey("UserId"));
        std::filesystem::path aside = UserDefaults::storagePath();
        aside += ".corrupt";
        EXPECT_EQ(readFile(aside), contents);
        EXPECT_FALSE(std::filesystem::exists(UserDefaults::storagePath()));

        defaults.setObject("42", "UserId");
        defaults.reset();
        EXPECT_EQ(defaults.stringForKey("UserId"), "42");
    }
}

TEST_F(UserDefaultsTest, ALinkOrFifoInTheFilesPlaceIsMovedAsideUnreadAndNeverWrittenThrough) {
    const std::filesystem::path file = UserDefaults::storagePath();
    expectEachMovedAsideAndReplaced(
        file, root.path() / "elsewhere" / "UserDefaults.json", R"({"UserId": "outsider"})",
        [&](int) { return file.string() + ".corrupt"; },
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

    defaults.setObject("new", "UserId");
    EXPECT_EQ(defaults.stringForKey("UserId"), "new");
    EXPECT_EQ(storedText(), before);
    EXPECT_FALSE(defaults.synchronize());
    EXPECT_FALSE(logged.empty());

    std::filesystem::remove(temporaryPathFor(UserDefaults::storagePath()));
    EXPECT_TRUE(defaults.synchronize());
    defaults.reset();
    EXPECT_EQ(defaults.stringForKey("UserId"), "new");
}
