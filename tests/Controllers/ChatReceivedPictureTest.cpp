/*
 * Checks how a chat cell turns the thumbnail carried inside a received picture message into the
 * image it shows. Each test builds a PNG, receives it as a base64 thumbnail and runs the loop
 * until the decode has had its chance, then looks at the cell's picture view. One test goes
 * through a whole conversation screen, the other sets up bare cells from one stored message. Both
 * rely on the shared thumbnail store, which is asked by the base64 string itself.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Controllers/Chat/PrivateConversationViewController.h"
#include "Platform/ChatUI/ChatThumbnails.h"
#include "Platform/Crypto/Base64.h"
#include "Platform/Graphics/CGImage.h"
#include "Platform/Graphics/ImageCoding.h"
#include "support/ChatScreenFixture.h"
#include "support/ReadFile.h"

namespace {

// A PNG of `width` × `height` pixels of one colour.
std::string plainPng(size_t width, size_t height) {
    // The buffer holds one 32-bit value per pixel, so 120 × 80 takes 9600 of them.
    auto pixels = std::make_shared<CGImage>(width, height, std::vector<uint32_t>(width * height, 0xff3366ccu));
    return UIImagePNGRepresentation(*UIImage::imageWithCGImage(pixels));
}

// Four and a half kilobytes that decode to 6000 × 6000 pixels, within the limits of any picture.
std::string pngDecodingTo6000Square() {
    // An unreadable file gives an empty string, which the test asserts against; otherwise a
    // missing picture could pass for a refused one.
    return readFile(std::filesystem::path(KAVO_SOURCE_DIR) / "tests/Controllers/pictures/png_1_bit_6000_square.png")
        .value_or("");
}

// Pictures that other phones sent, each carrying its thumbnail in itself, at an address that never
// answers, so only the thumbnail can show.
class ChatReceivedPictureTest : public ChatScreenFixture {
protected:
    // The thumbnail has to be set before encode(), as the encoded content is what gets delivered.
    // The message is returned so that the caller can ask the store about the very same base64
    // string.
    std::shared_ptr<ChatImageMessage> receivePicture(const std::string& target, const std::string& png) {
        auto picture = std::make_shared<ChatImageMessage>();
        picture->imageUri = "http://127.0.0.1:1/pictures/1.png";
        picture->thumbnail = base64Encode(png);
        receive(ChatConversationType::Private, target, ChatImageMessage::getObjectName(), picture->encode());
        return picture;
    }

    // Lays the table out at once so that row 0 has a cell to give. The result is null when there
    // is no such cell or it is of another class, so callers assert it first.
    std::shared_ptr<ChatDefaultMessageCell> pictureCellOf(const std::string& target) {
        auto screen = std::make_shared<PrivateConversationViewController>();
        screen->targetId = target;
        show(screen);
        screen->conversationMessageTableView->layoutIfNeeded();
        return std::dynamic_pointer_cast<ChatDefaultMessageCell>(
            screen->conversationMessageTableView->cellForRowAtIndexPath({0, 0}));
    }

    static bool decoded(const std::string& carried) {
        return ChatThumbnails::shared().thumbnail(carried, nullptr).state == ChatThumbnails::State::decoded;
    }
};

}  // namespace

TEST_F(ChatReceivedPictureTest, AThumbnailPastWhatAThumbnailNeedsIsRefusedFromItsHeaderAndThePlaceholderShows) {
    // The 1001 × 10 picture has few pixels, so it is its side and not its area that gets it
    // refused, while a side of 1000 still passes. The 1000 × 500 one is kept scaled by 0.24, which
    // makes 240 × 120.
    const struct Case {
        const char* name;
        std::string png;
        // The pixels shown; 0 × 0 for the placeholder.
        size_t width;
        size_t height;
    } cases[] = {
        {"6000 square in 4 KB", pngDecodingTo6000Square(), 0, 0},
        {"one past a thumbnail's side", plainPng(1001, 10), 0, 0},
        {"as the app sends one", plainPng(120, 80), 120, 80},
        {"as large as may be, kept as it shows", plainPng(1000, 500), 240, 120},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.png.empty());
        // Each case gets its own conversation, rc40001 to rc40004, so that row 0 is this case's
        // picture and not an earlier one.
        const std::string target = "rc4000" + std::to_string(++n);
        auto picture = receivePicture(target, c.png);

        auto cell = pictureCellOf(target);
        ASSERT_TRUE(cell) << "the message shows";
        runUntil([&] { return decoded(picture->thumbnail); });
        // A placeholder is an image too, but one without a CGImage. Where a picture is expected,
        // the wait therefore goes on until the view's image has pixels.
        runUntil([&] { return cell->pictureView->image() && (c.width == 0 || cell->pictureView->image()->cgImage()); });

        const auto& shown = cell->pictureView->image();
        if (c.width == 0) {
            EXPECT_EQ(shown->name(), ChatDefaultMessageCell::kPicturePlaceholder);
            EXPECT_FALSE(shown->cgImage()) << "decoded";
        } else {
            ASSERT_TRUE(shown->cgImage());
            EXPECT_EQ(shown->cgImage()->width(), c.width);
            EXPECT_EQ(shown->cgImage()->height(), c.height);
        }
        navigation()->popViewControllerAnimated(false);
    }
}

// Setting a cell up never waits for a decode, and a thumbnail is decoded once however often its
// cell is set up again.
TEST_F(ChatReceivedPictureTest, AThumbnailIsDecodedOnceAndOffTheMainLoop) {
    auto picture = receivePicture("rc40009", plainPng(200, 100));
    auto message = ChatClient::shared().getLatestMessages(ChatConversationType::Private, "rc40009", 1).front();
    auto model = std::make_shared<ChatMessageModel>(message);
    auto cell = std::make_shared<ChatDefaultMessageCell>(UITableViewCellStyle::Default, "cell");

    cell->setDataModel(model);
    // The loop has not been run since setDataModel, so the placeholder here shows that the set-up
    // returned without the decoded picture.
    EXPECT_EQ(cell->pictureView->image()->name(), ChatDefaultMessageCell::kPicturePlaceholder)
        << "shown before the decode ends";
    runUntil([&] { return cell->pictureView->image()->cgImage() != nullptr; });
    const UIImagePtr first = cell->pictureView->image();

    // Each round uses a new cell and a new model, and checks without running the loop, so the
    // image must come ready from the store. The comparison is of pointers: a second decode would
    // give another object even with equal pixels.
    for (int i = 0; i < 3; ++i) {
        auto again = std::make_shared<ChatDefaultMessageCell>(UITableViewCellStyle::Default, "cell");
        again->setDataModel(std::make_shared<ChatMessageModel>(message));
        EXPECT_EQ(again->pictureView->image(), first) << "decoded again";
    }
}
