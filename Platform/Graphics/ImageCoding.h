#pragma once

#include <string>
#include <string_view>

#include "Platform/UIKit/UIImage.h"

// PNG bytes of the picture's stored pixels, as they lie (the orientation is not applied); a
// colour picture is drawn at its size and scale first. Empty when there is nothing to encode.
std::string UIImagePNGRepresentation(const UIImage& image);

// A picture of scale 1 from PNG bytes; null when the bytes are not a readable PNG or are past the
// limits of ImageHeader.
UIImagePtr imageWithPNGData(std::string_view data);
