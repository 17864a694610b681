#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Platform/UIKit/UIImage.h"

// The device's photo album, as far as the app writes to it. A write reports back on a later turn
// of the main loop, with the album's error text when it refused the picture. Writes are recorded
// as "UIKit.UIImageWriteToSavedPhotosAlbum"; tests make the album refuse them.
//
//   UIImageWriteToSavedPhotosAlbum(image, [](const std::optional<std::string>& error) { ... });
using PhotoAlbumCompletion = std::function<void(const std::optional<std::string>& error)>;
void UIImageWriteToSavedPhotosAlbum(const std::shared_ptr<UIImage>& image, PhotoAlbumCompletion completion);

namespace PhotoAlbum {

void setRefusesWrites(bool refuses);
// Pictures written since the last reset.
size_t savedCount();
void reset();

}  // namespace PhotoAlbum
