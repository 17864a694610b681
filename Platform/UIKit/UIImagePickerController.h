#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Foundation/Value.h"
#include "Platform/UIKit/PhotoLibraryList.h"
#include "Platform/UIKit/UIButton.h"
#include "Platform/UIKit/UIImage.h"
#include "Platform/UIKit/UIViewController.h"

class UIImagePickerController;

enum class UIImagePickerControllerSourceType { PhotoLibrary, Camera, SavedPhotosAlbum };

// Keys of what a picker hands back.
inline constexpr const char* UIImagePickerControllerMediaType = "UIImagePickerControllerMediaType";
inline constexpr const char* UIImagePickerControllerOriginalImage = "UIImagePickerControllerOriginalImage";
inline constexpr const char* UIImagePickerControllerEditedImage = "UIImagePickerControllerEditedImage";

// Told what the person chose; both calls have empty defaults.
class UIImagePickerControllerDelegate {
public:
    virtual ~UIImagePickerControllerDelegate() = default;
    // `info` holds the media type ("public.image" for a picture) and the pictures under the keys above.
    virtual void imagePickerControllerDidFinishPickingMediaWithInfo(UIImagePickerController& picker,
                                                                    const Value& info) {
        (void)picker;
        (void)info;
    }
    virtual void imagePickerControllerDidCancel(UIImagePickerController& picker) { (void)picker; }
};

// The system's picture chooser, headless. Whatever its source, it offers the pictures of the
// device's photo folder, "Photos" under the data root (PNG and JPEG files, by name; the folder
// may be a link to one a person chose, a picture in it is never one), in a scrolling list, and "取消"; a tap on a picture hands it to the delegate, or, when the file is no
// picture it can read (damaged, or past the decoding limits), hands over the choice without a
// picture, so the screen tells its failure. Tests inject any media with pickMedia(). Whether the
// device has a camera is the device's setting (none by default).
class UIImagePickerController : public UIViewController {
public:
    static bool isSourceTypeAvailable(UIImagePickerControllerSourceType sourceType);
    static void setCameraAvailable(bool available);
    // "Photos" under the data root; when that is a link to a folder, the folder it names.
    static std::filesystem::path photosDirectory();

    UIImagePickerControllerSourceType sourceType = UIImagePickerControllerSourceType::PhotoLibrary;
    bool allowsEditing = false;

    std::shared_ptr<UIImagePickerControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<UIImagePickerControllerDelegate>& delegate) {
        delegate_ = delegate;
    }

    void viewDidLoad() override;

    // What a person's choice does: the delegate is told.
    void pickMedia(const Value& info);
    // A picture as the library hands it: original and edited are the same picture; none for null.
    void pickImage(const UIImagePtr& image);
    void cancel();

    std::string className() const override { return "UIImagePickerController"; }

private:
    std::weak_ptr<UIImagePickerControllerDelegate> delegate_;
    std::shared_ptr<PhotoLibraryList> pictureList_;
};

// The pictures of the device's photo folder (PNG and JPEG files), by name.
std::vector<std::filesystem::path> photoLibraryFiles();

// A button of a headless picker, added to `view`: `title` at `frame`, running `action` when tapped.
UIButtonPtr addPickerButton(UIView& view, CGRect frame, const std::string& title,
                            std::function<void()> action);

// The picture in a PNG or JPEG file at its pixel size, turned upright as its Exif orientation says
// (a picture without one, or with one that makes no sense, as it is stored); null when it cannot
// be read or is past the decoding limits.
UIImagePtr imageWithContentsOfFile(const std::filesystem::path& path);
