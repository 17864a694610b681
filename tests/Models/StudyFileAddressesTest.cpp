/*
 * Checks that the three address builders put their parts behind the hosts read from the bundle's
 * configuration, which has to be loaded before any lookup.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "Models/StudyFileAddresses.h"
#include "Platform/Foundation/Bundle.h"

TEST(StudyFileAddressesTest, PathsJoinTheStoredPartsUnderEachConfiguredHost) {
    Bundle::main().load(std::filesystem::path(KAVO_SOURCE_DIR) / "Resources");
    std::string files = Bundle::main().stringForInfoDictionaryKey("KAVOServiceURLs.files");
    std::string preview = Bundle::main().stringForInfoDictionaryKey("KAVOServiceURLs.preview");
    std::string videoWeb = Bundle::main().stringForInfoDictionaryKey("KAVOServiceURLs.videoWeb");
    ASSERT_FALSE(files.empty());
    ASSERT_FALSE(preview.empty());
    ASSERT_FALSE(videoWeb.empty());

    EXPECT_EQ(StudyFileAddresses::fileURL("/2016/10/", "a1b2", "pdf"),
              files + "/Resources/files/2016/10/a1b2.pdf");
    // The dot is added whatever the extension is, while the slash after "files" comes from the
    // folder argument, so three empty parts leave "files." at the end.
    EXPECT_EQ(StudyFileAddresses::fileURL("", "", ""), files + "/Resources/files.");
    EXPECT_EQ(StudyFileAddresses::previewURL("42"), preview + "/resource/previewUrl/42");
    EXPECT_EQ(StudyFileAddresses::videoWebURL("CC9"),
              videoWeb + "/videov.php?do=playerCode&playerType=CC&vid=CC9");
}
