/*
 * Lists the photo library's files under an album heading and gathers picks until there are enough,
 * then dismisses itself and hands them to the delegate. Cancelling leaves the same way, without
 * assets.
 */
#include "Platform/UIKit/AssetPickerController.h"

#include "Platform/UIKit/UIImagePickerController.h"
#include "Platform/UIKit/UILabel.h"

UIImagePtr PhotoAsset::fullScreenImage() const {
    return imageWithContentsOfFile(file);
}

void AssetPickerController::viewDidLoad() {
    UIViewController::viewDidLoad();
    view()->setBackgroundColor(UIColor::whiteColor());
    std::weak_ptr<AssetPickerController> weak =
        std::static_pointer_cast<AssetPickerController>(shared_from_this());
    addPickerButton(*view(), CGRectMake(0, 20, 80, 44), "取消", [weak] {
        if (auto self = weak.lock()) self->cancel();
    });

    auto files = photoLibraryFiles();
    // An empty library leaves only the cancel button, unless showEmptyGroups asks for the heading
    // with its count of 0.
    if (files.empty() && !showEmptyGroups) return;
    CGFloat width = view()->bounds().size.width;
    auto album = std::make_shared<UILabel>(CGRectMake(0, 64, width, 44));
    album->setText("相机胶卷 (" + std::to_string(files.size()) + ")");
    view()->addSubview(album);
    CGFloat top = 108;
    pictureList_ =
        PhotoLibraryList::addTo(*view(), CGRectMake(0, top, width, view()->bounds().size.height - top),
                                std::move(files), [weak](const std::filesystem::path& file) {
                                    if (auto self = weak.lock()) self->pick(file);
                                });
}

void AssetPickerController::pick(const std::filesystem::path& file) {
    chosen_.push_back({file});
    // Counted after adding: a maximum of 1 finishes on the first pick, and a file picked twice
    // counts twice.
    if (static_cast<int>(chosen_.size()) >= maximumNumberOfSelection) finish(chosen_);
}

void AssetPickerController::cancel() {
    // Dismissing may release the last other owner, and the delegate is still handed *this
    // afterwards.
    auto keep = shared_from_this();
    dismissViewControllerAnimated(true);
    if (auto d = delegate_.lock()) d->assetPickerControllerDidCancel(*this);
}

void AssetPickerController::finish(const std::vector<PhotoAsset>& assets) {
    auto keep = shared_from_this();
    // pick passes chosen_ itself by reference, so without this copy the clearing below would empty
    // what the delegate gets.
    std::vector<PhotoAsset> picked = assets;
    chosen_.clear();
    dismissViewControllerAnimated(true);
    if (auto d = delegate_.lock()) d->assetPickerControllerDidFinishPickingAssets(*this, picked);
}
