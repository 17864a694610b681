#include "Platform/UIKit/UIImagePickerController.h"

#include <algorithm>

#include "Platform/Foundation/FileLocations.h"
#include "Platform/Graphics/CGImageSource.h"

namespace {

bool& cameraAvailable() {
    static bool available = false;
    return available;
}

}  // namespace

std::vector<std::filesystem::path> photoLibraryFiles() {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry :
         std::filesystem::directory_iterator(UIImagePickerController::photosDirectory(), error)) {
        std::string extension = entry.path().extension().string();
        std::transform(extension.begin(), extension.end(), extension.begin(), ::tolower);
        // The folder may be a link a person chose; a picture in it is not read through one.
        if (entry.symlink_status(error).type() == std::filesystem::file_type::regular &&
            (extension == ".png" || extension == ".jpg" || extension == ".jpeg"))
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

UIImagePtr imageWithContentsOfFile(const std::filesystem::path& path) {
    auto source = CGImageSource::createWithURL(path);
    auto pixels = source ? source->createImageAtIndex(0) : nullptr;
    // A phone keeps a photo as its camera lay and says in the file how to turn it: whatever the
    // app takes in from the device is turned here, before any screen scales or sends it.
    return pixels ? UIImage::imageWithCGImage(uprightImage(pixels, source->orientation())) : nullptr;
}

bool UIImagePickerController::isSourceTypeAvailable(UIImagePickerControllerSourceType sourceType) {
    return sourceType != UIImagePickerControllerSourceType::Camera || cameraAvailable();
}

void UIImagePickerController::setCameraAvailable(bool available) {
    cameraAvailable() = available;
}

std::filesystem::path UIImagePickerController::photosDirectory() {
    std::filesystem::path photos = FileLocations::dataRoot() / "Photos";
    // A person may point it at a pictures folder of their own, as they may the data root: that
    // folder is then the album, and nothing else below the data root is reached through a link.
    std::error_code error;
    if (std::filesystem::is_symlink(photos, error)) {
        std::filesystem::path named = std::filesystem::canonical(photos, error);
        if (!error && std::filesystem::is_directory(named, error)) return named;
    }
    return photos;
}

void UIImagePickerController::viewDidLoad() {
    UIViewController::viewDidLoad();
    view()->setBackgroundColor(UIColor::whiteColor());
    std::weak_ptr<UIImagePickerController> weak =
        std::static_pointer_cast<UIImagePickerController>(shared_from_this());
    CGFloat top = 64;
    pictureList_ = PhotoLibraryList::addTo(
        *view(), CGRectMake(0, top, view()->bounds().size.width, view()->bounds().size.height - top),
        photoLibraryFiles(), [weak](const std::filesystem::path& file) {
            if (auto self = weak.lock()) self->pickImage(imageWithContentsOfFile(file));
        });
    addPickerButton(*view(), CGRectMake(0, 20, 80, 44), "取消", [weak] {
        if (auto self = weak.lock()) self->cancel();
    });
}

UIButtonPtr addPickerButton(UIView& view, CGRect frame, const std::string& title,
                            std::function<void()> action) {
    auto button = std::make_shared<UIButton>(frame);
    button->setTitle(title, UIControlStateNormal);
    button->addTarget(
        nullptr, [action = std::move(action)](const auto&) { action(); }, UIControlEventTouchUpInside);
    view.addSubview(button);
    return button;
}

void UIImagePickerController::pickMedia(const Value& info) {
    if (auto d = delegate_.lock()) d->imagePickerControllerDidFinishPickingMediaWithInfo(*this, info);
}

void UIImagePickerController::pickImage(const UIImagePtr& image) {
    Value::Dictionary info{{UIImagePickerControllerMediaType, "public.image"}};
    if (image) {
        info[UIImagePickerControllerOriginalImage] = image;
        info[UIImagePickerControllerEditedImage] = image;
    }
    pickMedia(info);
}

void UIImagePickerController::cancel() {
    if (auto d = delegate_.lock()) {
        d->imagePickerControllerDidCancel(*this);
    } else {
        dismissViewControllerAnimated(true);
    }
}
