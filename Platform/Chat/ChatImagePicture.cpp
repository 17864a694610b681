#include "Platform/Chat/ChatImagePicture.h"

#include <algorithm>
#include <cmath>
#include <system_error>
#include <vector>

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
        removeDataFile(path);
        return {nullptr, ChatPictureFailure::unstorable};
    }
    auto message = std::make_shared<ChatImageMessage>();
    message->imageUri = (chatImageFolderWithinData() / path.filename()).string();
    message->thumbnail = (chatImageFolderWithinData() / thumbnailPath.filename()).string();
    return {message, ChatPictureFailure::none};
}

std::shared_ptr<ChatImageMessage> chatImageMessageWithImage(const UIImagePtr& image) {
    return keepChatPicture(image).message;
}

std::string inlineChatThumbnail(const UIImagePtr& image) {
    if (!image) return {};
    std::string png =
        UIImagePNGRepresentation(*fittedInto(image, {kInlineThumbnailSide, kInlineThumbnailSide}));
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
    if (!header || header->width > kLargestCarriedThumbnailSide ||
        header->height > kLargestCarriedThumbnailSide)
        return nullptr;
    auto image = ImageDownloader::decode(data);
    return image ? fittedInto(image, {kThumbnailSide, kThumbnailSide}) : nullptr;
}

std::filesystem::path chatImageFolder() {
    return FileLocations::cachesDirectory() / "ChatImages";
}

std::filesystem::path chatImageFolderWithinData() {
    return chatImageFolder().lexically_relative(FileLocations::dataRootPath());
}

std::optional<std::filesystem::path> ownChatPictureFile(const std::string& address) {
    constexpr std::string_view fileScheme = "file://";
    std::filesystem::path named(address.starts_with(fileScheme) ? address.substr(fileScheme.size())
                                                                : address);
    // Whether named within the data folder or by the absolute path earlier versions kept, in
    // whatever folder the data lay then, the name is read from the folder the data lies in now.
    const std::filesystem::path within = chatImageFolderWithinData();
    const std::vector<std::filesystem::path> folderParts(within.begin(), within.end());
    const std::vector<std::filesystem::path> parts(named.begin(), named.end());
    if (parts.size() <= folderParts.size()) return std::nullopt;
    const std::filesystem::path& name = parts.back();
    auto folderNamed = parts.end() - 1 - static_cast<ptrdiff_t>(folderParts.size());
    if (name.empty() || name == "." || name == ".." ||
        !std::equal(folderParts.begin(), folderParts.end(), folderNamed))
        return std::nullopt;
    // One name in the folder, and neither the folder nor the file a link: nothing leads elsewhere.
    const std::filesystem::path folder = chatImageFolder();
    const std::filesystem::path file = folder / name;
    std::error_code error;
    if (std::filesystem::symlink_status(folder, error).type() != std::filesystem::file_type::directory ||
        std::filesystem::symlink_status(file, error).type() != std::filesystem::file_type::regular)
        return std::nullopt;
    return file;
}
