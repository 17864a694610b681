#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "Platform/UIKit/PhotoLibraryList.h"
#include "Platform/UIKit/UIImage.h"
#include "Platform/UIKit/UIViewController.h"

class AssetPickerController;

// One picture of the photo library as the album picker hands it back.
struct PhotoAsset {
    std::filesystem::path file;
    // The picture at its full size; null when the file can no longer be read.
    UIImagePtr fullScreenImage() const;
};

enum class AssetsFilter { AllAssets, AllPhotos };

// Told what the person chose; both calls have empty defaults.
class AssetPickerControllerDelegate {
public:
    virtual ~AssetPickerControllerDelegate() = default;
    virtual void assetPickerControllerDidFinishPickingAssets(AssetPickerController& picker,
                                                             const std::vector<PhotoAsset>& assets) {
        (void)picker, (void)assets;
    }
    virtual void assetPickerControllerDidCancel(AssetPickerController& picker) { (void)picker; }
};

// The photo-album picker, headless: the device's photo folder is its one album "相机胶卷", shown
// with its count and the scrolling list of its pictures by name unless it is empty and empty
// albums are hidden; "取消" gives up. Once the person has chosen as many pictures as allowed, or
// given up, the picker closes itself and then tells its delegate.
class AssetPickerController : public UIViewController {
public:
    int maximumNumberOfSelection = 1;
    AssetsFilter assetsFilter = AssetsFilter::AllAssets;
    bool showEmptyGroups = true;

    std::shared_ptr<AssetPickerControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<AssetPickerControllerDelegate>& delegate) { delegate_ = delegate; }

    void viewDidLoad() override;

    // A person choosing the picture of `file`.
    void pick(const std::filesystem::path& file);
    void cancel();

    std::string className() const override { return "AssetPickerController"; }

private:
    void finish(const std::vector<PhotoAsset>& assets);

    std::weak_ptr<AssetPickerControllerDelegate> delegate_;
    std::vector<PhotoAsset> chosen_;
    std::shared_ptr<PhotoLibraryList> pictureList_;
};
