#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Platform/Foundation/FileIO.h"
#include "Platform/Http/ImageDiskCache.h"
#include "demo-school/TemporaryDirectory.h"
#include "support/ReadFile.h"

// The folder swapped for a link while a picture is stored: the store writes, counts and drops
// only in the folder it opened, never where the link leads.
TEST(ImageDiskCacheTest, TrimmingRemovesOnlyFromTheFolderTheStoreOpened) {
    TemporaryDirectory caches;
    TemporaryDirectory outside;
    const std::filesystem::path folder = caches.path() / "Images";
    const std::filesystem::path parked = caches.path() / "Images.parked";
    const std::string picture(10000, 'x');
    // Two pictures fit, a third drops the oldest.
    ImageDiskCache cache(folder, 25000);
    cache.store("http://a/1.png", picture);
    const std::string oldest = std::filesystem::directory_iterator(folder)->path().filename().string();
    cache.store("http://a/2.png", picture);
    ASSERT_TRUE(writeFileAtomically(outside.path() / oldest, "theirs"));
    std::filesystem::path stored;
    setAtomicWritePauseForTesting([&](const std::filesystem::path& file) {
        setAtomicWritePauseForTesting(nullptr);
        std::filesystem::rename(folder, parked);
        std::filesystem::create_directory_symlink(outside.path(), folder);
        stored = file.filename();
    });

    cache.store("http://a/3.png", picture);
    setAtomicWritePauseForTesting(nullptr);

    EXPECT_EQ(readFile(outside.path() / oldest), "theirs");
    EXPECT_EQ(readFile(parked / stored), picture);
    EXPECT_FALSE(std::filesystem::exists(parked / oldest)) << "the oldest of the opened folder goes";
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(outside.path()), {}), 1);
}
