#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Platform/UIKit/UIImage.h"

// The device's photo album, as far as the app writes to it: a picture written goes into the photo
// folder the pickers offer, as a PNG under the first free name "IMG_0001.png", "IMG_0002.png", ...,
// never over a picture already there. A write reports back on a later turn of the main loop, with
// the album's error text when it could not keep the picture. Writes are recorded as
// "UIKit.UIImageWriteToSavedPhotosAlbum".
//
//   UIImageWriteToSavedPhotosAlbum(image, [](const std::optional<std::string>& error) { ... });
using PhotoAlbumCompletion = std::function<void(const std::optional<std::string>& error)>;
void UIImageWriteToSavedPhotosAlbum(const std::shared_ptr<UIImage>& image, PhotoAlbumCompletion completion);
