#include "Platform/UIKit/PhotoAlbum.h"

#include <atomic>

#include "Platform/Components/CallRecorder.h"
#include "Platform/Foundation/RunLoop.h"

namespace {

std::atomic<bool> refuses{false};
std::atomic<size_t> saved{0};

}  // namespace

void UIImageWriteToSavedPhotosAlbum(const std::shared_ptr<UIImage>& image, PhotoAlbumCompletion completion) {
    CallRecorder::shared().record("UIKit", "UIImageWriteToSavedPhotosAlbum");
    std::optional<std::string> error;
    if (!image) {
        error = "没有图片";
    } else if (refuses) {
        error = "无法访问相册";
    } else {
        ++saved;
    }
    dispatchMain([completion = std::move(completion), error] {
        if (completion) completion(error);
    });
}

namespace PhotoAlbum {

void setRefusesWrites(bool value) {
    refuses = value;
}

size_t savedCount() {
    return saved;
}

void reset() {
    refuses = false;
    saved = 0;
}

}  // namespace PhotoAlbum
