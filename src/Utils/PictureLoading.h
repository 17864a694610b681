#pragma once

#include <memory>
#include <string>

#include "Platform/UIKit/UIImage.h"
#include "Platform/UIKit/UIImageView.h"

// How the app's image views get the pictures of addresses: http(s) pictures through one
// downloader with its disk cache in Caches/Images, pictures this device's chat wrote from their
// files, and nothing for any other address a server or a sender may name.
namespace PictureLoading {

// Installs the loader of every image view; once, at start-up, on the main loop's thread.
void install();

// The loader install() sets, for tests that install it themselves.
UIImageView::ImageLoader loader();

// The picture a chat message names when it is a file this device's chat wrote; null otherwise.
// Reads and decodes on the calling thread.
std::shared_ptr<UIImage> ownChatPicture(const std::string& address);

}  // namespace PictureLoading
