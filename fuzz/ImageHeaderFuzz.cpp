#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "Platform/Graphics/CGImageSource.h"
#include "Platform/Graphics/ImageCoding.h"
#include "Platform/Graphics/ImageHeader.h"

// Every picture comes from outside (a server, a sender, the photo album): any bytes must be read
// or refused by their header without a crash, and only pictures within the limits are decoded.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    if (auto header = readImageHeader(bytes)) header->decodedPixels();
    countGifFrames(bytes);
    CGImageSource source(bytes);
    for (size_t i = 0; i < source.count() && i < 3; ++i) source.createImageAtIndex(i);
    imageWithPNGData(bytes);
    return 0;
}
