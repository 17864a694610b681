#include "Platform/Chat/ChatImagePicture.h"

#include <system_error>

#include "Platform/Crypto/Random.h"
#include "Platform/Foundation/FileIO.h"
#include "Platform/Foundation/FileLocations.h"
#include "Platform/Graphics/ImageCoding.h"

std::shared_ptr<ChatImageMessage> chatImageMessageWithImage(const UIImagePtr& image) {
    if (!image) return nullptr;
    std::string png = UIImagePNGRepresentation(*image);
    auto name = randomUUIDString();
    if (png.empty() || !name) return nullptr;
    auto folder = FileLocations::cachesDirectory() / "ChatImages";
    std::error_code error;
    auto path = folder / (*name + ".png");
    if (!createPrivateDirectories(folder, error) || !writeFileAtomically(path, png)) return nullptr;
    auto message = std::make_shared<ChatImageMessage>();
    message->imageUri = path.string();
    return message;
}
