#include "Platform/Chat/ChatImagePicture.h"

#include <algorithm>
#include <cmath>
#include <system_error>

#include "Platform/Crypto/Base64.h"
#include "Platform/Crypto/Random.h"
#include "Platform/Foundation/DataFile.h"
#include "Platform/Foundation/FileIO.h"
#include "Platform/Foundation/FileLocations.h"
#include "Platform/Graphics/ImageCoding.h"
#include "Platform/Graphics/ImageHeader.h"
#include "Platform/Graphics/UIGraphics.h"
#include "Platform/Http/ImageDownloader.h"
#include "Platform/UIKit/UIScreen.h"

namespace {

// The message list shows a picture in a square of 120 points, at twice that in pixels.
constexpr CGFloat kThumbnailSide = 240;

// `image` upright and scaled down to fit `box` pixels, the box turned to lie as the picture does;
// the picture itself when it fits as it is.
UIImagePtr fittedInto(const UIImagePtr& image, CGSize box) {
    CGSize pixels = {image->size().width * image->scale(), image->size().height * image->scale()};
    if (pixels.width <= 0 || pixels.height <= 0) return image;
    if ((pixels.width > pixels.height) != (box.width > box.height)) std::swap(box.width, box.height);
    CGFloat factor = std::min({CGFloat(1), box.width / pixels.width, box.height / pixels.height});
    if (factor >= 1 && image->imageOrientation() == UIImageOrientation::Up) return image;
    CGSize fitted = {std::max(CGFloat(1), std::round(pixels.width * factor)),
                     std::max(CGFloat(1), std::round(pixels.height * factor))};
    UIGraphicsBeginImageContextWithOptions(fitted, false, 1);
    UIImageDrawInRect(*image, {{0, 0}, fitted});
    auto scaled = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    return scaled;
}

}  // namespace

KeptChatPicture keepChatPicture(const UIImagePtr& image) {
    if (!image) return {nullptr, ChatPictureFailure::unreadable};
    auto shown = fittedInto(image, UIScreen::mainScreen().currentModeSize());
    std::string png = UIImagePNGRepresentation(*shown);
    if (png.empty()) return {nullptr, ChatPictureFailure::unreadable};
    std::string thumbnail = UIImagePNGRepresentation(*fittedInto(shown, {kThumbnailSide, kThumbnailSide}));
    auto name = randomUUIDString();
    auto folder = chatImageFolder();
    std::error_code error;
    if (!name || !makeDataDirectory(folder, error)) return {nullptr, ChatPictureFailure::unstorable};
    auto path = folder / (*name + ".png");
    auto thumbnailPath = folder / (*name + "-thumbnail.png");
    if (!writeFileAtomically(path, png)) return {nullptr, ChatPictureFailure::unstorable};
    if (!writeFileAtomically(thumbnailPath, thumbnail)) {
        std::filesystem::remove(path, error);
        return {nullptr, ChatPictureFailure::unstorable};
    }
    auto message = std::make_shared<ChatImageMessage>();
    message->imageUri = path.string();
    message->thumbnail = thumbnailPath.string();
    return {message, ChatPictureFailure::none};
}

std::shared_ptr<ChatImageMessage> chatImageMessageWithImage(const UIImagePtr& image) {
    return keepChatPicture(image).message;
}

std::string inlineChatThumbnail(const UIImagePtr& image) {
    if (!image) return {};
    std::string png = UIImagePNGRepresentation(*fittedInto(image, {kInlineThumbnailSide, kInlineThumbnailSide}));
    return png.empty() ? std::string() : base64Encode(png);
}

UIImagePtr chatThumbnailImage(const std::string& thumbnail) {
    // Bounded by the message that holds it; an address is never Base64 of a picture.
    auto data = base64Decode(thumbnail);
    return data ? chatThumbnailImageFromData(*data) : nullptr;
}

UIImagePtr chatThumbnailImageFromData(const std::string& data) {
    if (data.empty()) return nullptr;
    auto header = readImageHeader(data);
    if (!header || header->width > kLargestCarriedThumbnailSide || header->height > kLargestCarriedThumbnailSide)
        return nullptr;
    auto image = ImageDownloader::decode(data);
    return image ? fittedInto(image, {kThumbnailSide, kThumbnailSide}) : nullptr;
}

std::filesystem::path chatImageFolder() {
    return FileLocations::cachesDirectory() / "ChatImages";
}

std::optional<std::filesystem::path> ownChatPictureFile(const std::string& address) {
    constexpr std::string_view fileScheme = "file://";
    std::filesystem::path named(address.starts_with(fileScheme) ? address.substr(fileScheme.size()) : address);
    if (!named.is_absolute()) return std::nullopt;
    // Neither the folder nor the file may be a link; ".." is resolved, so it cannot lead out.
    std::error_code error;
    if (std::filesystem::symlink_status(chatImageFolder(), error).type() != std::filesystem::file_type::directory ||
        std::filesystem::symlink_status(named, error).type() != std::filesystem::file_type::regular)
        return std::nullopt;
    auto file = std::filesystem::canonical(named, error);
    if (error) return std::nullopt;
    auto folder = std::filesystem::canonical(chatImageFolder(), error);
    if (error || file.parent_path() != folder || !std::filesystem::is_regular_file(file, error)) return std::nullopt;
    return file;
}
