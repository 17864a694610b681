/*
 * Checks how the shared bundle reads its Info.json and finds resources, and where the data folders
 * are placed. The bundle and the data root are process-wide state, so each test points them at its
 * own temporary directory before asking anything of them.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/FileLocations.h"
#include "demo-school/TemporaryDirectory.h"

TEST(BundleTest, ReadsNestedInfoKeysAndResources) {
    TemporaryDirectory dir;
    std::ofstream(dir.path() / "Info.json")
        << R"({"CFBundleVersion":"49","KAVOServiceURLs":{"course":"http://x"}})";
    std::ofstream(dir.path() / "about.html") << "<html/>";
    // The streams above are temporaries, closed at the end of their statements, so both files are
    // complete on disk by now.
    Bundle::main().load(dir.path());
    EXPECT_EQ(Bundle::main().stringForInfoDictionaryKey("CFBundleVersion"), "49");
    EXPECT_EQ(Bundle::main().stringForInfoDictionaryKey("KAVOServiceURLs.course"), "http://x");
    EXPECT_TRUE(Bundle::main().objectForInfoDictionaryKey("KAVOServiceURLs.none.deeper").isNull());
    EXPECT_TRUE(Bundle::main().pathForResource("about", "html"));
    EXPECT_FALSE(Bundle::main().pathForResource("missing", "html"));

    // Valid JSON whose top level is no object leaves an empty dictionary, and the keys of the
    // earlier load are gone too.
    std::ofstream(dir.path() / "Info.json", std::ios::trunc) << "[1,2]";
    Bundle::main().load(dir.path());
    EXPECT_EQ(Bundle::main().infoDictionary().count(), 0u);
}

TEST(FileLocationsTest, EveryFolderLiesUnderTheDataRoot) {
    TemporaryDirectory dir;
    FileLocations::setDataRoot(dir.path());
    for (const auto& p : {FileLocations::documentsDirectory(), FileLocations::cachesDirectory(),
                          FileLocations::applicationSupportDirectory()}) {
        EXPECT_TRUE(std::filesystem::is_directory(p));
        // A search that may match only at position 0 is a prefix test.
        EXPECT_EQ(p.string().rfind(dir.path().string(), 0), 0u);
    }
}

// Pages and copies are opened by file: addresses made from these paths.
TEST(BundleTest, BundleAndDataRootGivenRelativeAreKeptAbsolute) {
    TemporaryDirectory dir;
    std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    std::filesystem::create_directory("bundle");
    std::ofstream("bundle/Info.json") << "{}";
    Bundle::main().load("bundle");
    FileLocations::setDataRoot("data");
    // Going back before the checks means that a path made absolute only when asked for would come
    // out under the wrong directory.
    std::filesystem::current_path(before);

    EXPECT_EQ(Bundle::main().bundlePath(), dir.path() / "bundle");
    EXPECT_EQ(FileLocations::documentsDirectory(), dir.path() / "data" / "Documents");
}
