#include "Platform/UIKit/PhotoAlbum.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "Platform/Components/CallRecorder.h"
#include "Platform/Foundation/DataFile.h"
#include "Platform/Foundation/FileIO.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Graphics/ImageCoding.h"
#include "Platform/UIKit/UIImagePickerController.h"

namespace {

// Far more than any album holds; bounds the search for a free name.
constexpr int kMaximumNumber = 99999;

std::string pictureName(int number) {
    char name[32];
    std::snprintf(name, sizeof name, "IMG_%04d.png", number);
    return name;
}

// Writes the PNG bytes of a picture into `folder` under its first free name; that file, or none
// when it could not be written whole.
std::optional<std::filesystem::path> addPicture(const std::filesystem::path& folder, std::string_view png) {
    std::error_code error;
    const OpenFolder album = makeDataFolder(folder, error);
    if (!album) return std::nullopt;
    // Written whole under a name the pickers do not offer, then linked to a free name: a link
    // never replaces a file, and nobody sees half a picture.
    const std::string staged = "IMG.png";
    // The folder may be a person's own, outside the data folder: only the album's own leftovers
    // are cleared there.
    removeStaleTemporaryFiles(folder / staged);
    if (!writeTemporaryFileIn(album, staged, png)) return std::nullopt;
    const std::string staging = temporaryPathFor(staged).string();
    std::optional<std::filesystem::path> kept;
    for (int number = 1; number <= kMaximumNumber && !kept; ++number) {
        const std::string name = pictureName(number);
        if (album.link(staging, name)) {
            kept = folder / name;
        } else if (errno != EEXIST) {
            break;
        }
    }
    album.removeFile(staging);
    return kept;
}

}  // namespace

void UIImageWriteToSavedPhotosAlbum(const std::shared_ptr<UIImage>& image, PhotoAlbumCompletion completion) {
    CallRecorder::shared().record("UIKit", "UIImageWriteToSavedPhotosAlbum");
    std::optional<std::string> error;
    std::string png = image ? UIImagePNGRepresentation(*image) : std::string();
    if (png.empty()) {
        error = "没有图片";
    } else if (!addPicture(UIImagePickerController::photosDirectory(), png)) {
        error = "无法写入相册";
    }
    dispatchMain([completion = std::move(completion), error] {
        if (completion) completion(error);
    });
}
