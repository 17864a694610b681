#include "Platform/Chat/ChatImagePicture.h"

#include <system_error>

#include "Platform/Crypto/Random.h"
#include "Platform/Foundation/DataFile.h"
#include "Platform/Foundation/FileIO.h"
#include "Platform/Foundation/FileLocations.h"
#include "Platform/Graphics/ImageCoding.h"

std::shared_ptr<ChatImageMessage> chatImageMessageWithImage(const UIImagePtr& image) {
    if (!image) return nullptr;
    std::string png = UIImagePNGRepresentation(*image);
    auto name = randomUUIDString();
    if (png.empty() || !name) return nullptr;
    auto folder = chatImageFolder();
    std::error_code error;
    auto path = folder / (*name + ".png");
    if (!makeDataDirectory(folder, error) || !writeFileAtomically(path, png)) return nullptr;
    auto message = std::make_shared<ChatImageMessage>();
    message->imageUri = path.string();
    return message;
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
