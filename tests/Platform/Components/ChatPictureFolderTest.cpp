/*
 * Puts a symbolic link where the chat's picture folder belongs and checks that looking up a
 * picture through it finds nothing, and that keeping a new picture moves the link aside and makes
 * a real directory in its place.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "Platform/Chat/ChatImagePicture.h"
#include "Platform/Foundation/FileLocations.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Graphics/CGImage.h"
#include "support/HostileFiles.h"
#include "demo-school/TemporaryDirectory.h"

namespace {

std::vector<std::string> namesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    return names;
}

}  // namespace

TEST(ChatPictureFolderTest, AChatPicturesFolderThatIsALinkIsNeitherReadFromNorWrittenTo) {
    TemporaryDirectory directory;
    FileLocations::setDataRoot(directory.path() / "data");
    setLogSink([](const std::string&) {});
    const std::filesystem::path outside = directory.path() / "outside";
    std::filesystem::create_directories(outside);
    std::ofstream(outside / "homework.png") << "picture";
    std::filesystem::create_directory_symlink(outside, chatImageFolder());

    EXPECT_FALSE(ownChatPictureFile((chatImageFolder() / "homework.png").string())) << "read through the link";

    // Sixteen pixels fill the 4 × 4 image. Keeping it is the step that has to replace the link, so
    // the checks on the folder come after it.
    auto pixels = std::make_shared<CGImage>(4, 4, std::vector<uint32_t>(16, 0xff3366ccu));
    auto message = chatImageMessageWithImage(UIImage::imageWithCGImage(pixels));
    ASSERT_TRUE(message);
    EXPECT_EQ(namesIn(outside), std::vector<std::string>{"homework.png"}) << "written through the link";
    // symlink_status does not follow links, so a link still standing here would report symlink
    // even though its target is a directory.
    EXPECT_EQ(std::filesystem::symlink_status(chatImageFolder()).type(), std::filesystem::file_type::directory);
    EXPECT_TRUE(std::filesystem::is_symlink(chatImageFolder().string() + ".broken-1")) << "kept as it was";
    EXPECT_TRUE(ownChatPictureFile(message->imageUri));

    setLogSink({});
}
