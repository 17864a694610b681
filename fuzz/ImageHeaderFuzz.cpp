#include <stb/stb_image.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Platform/Graphics/CGImageSource.h"
#include "Platform/Graphics/GifBlocks.h"
#include "Platform/Graphics/ImageCoding.h"
#include "Platform/Graphics/ImageHeader.h"

namespace {

void expectOrAbort(bool holds) {
    if (!holds) std::abort();
}

// The frames stb_image decodes from what it is given for a GIF, never more than were counted.
void expectGifDecodesOnlyCountedFrames(std::string_view bytes, const ImageHeader& header) {
    auto input = gifDecoderInput(bytes, header.frames);
    int width = 0, height = 0, layers = 0, components = 0;
    stbi_uc* rgba = stbi_load_gif_from_memory(reinterpret_cast<const stbi_uc*>(input.data()),
                                              static_cast<int>(input.size()), nullptr, &width, &height,
                                              &layers, &components, 4);
    if (rgba) {
        expectOrAbort(static_cast<size_t>(layers) <= header.frames);
        expectOrAbort(width == header.width && height == header.height);
    }
    stbi_image_free(rgba);
}

}  // namespace

// Every picture comes from outside (a server, a sender, the photo album): any bytes must be read
// or refused by their header without a crash, and what is decoded must be what the header judged:
// no more frames, no other size; turned upright, only its width and height may change places.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    auto header = readImageHeader(bytes);
    bool decodable = isDecodablePicture(bytes);
    CGImageSource source(bytes);
    if (!decodable) expectOrAbort(source.count() == 0);
    if (decodable) {
        expectOrAbort(source.count() == header->frames);
        if (header->isGif()) expectGifDecodesOnlyCountedFrames(bytes, *header);
    }
    for (size_t i = 0; i < source.count() && i < 3; ++i) {
        if (auto image = source.createImageAtIndex(i)) {
            expectOrAbort(static_cast<int>(image->width()) == header->width &&
                          static_cast<int>(image->height()) == header->height);
            auto upright = uprightImage(image, source.orientation());
            bool sideways = isSideways(source.orientation());
            expectOrAbort(upright->width() == (sideways ? image->height() : image->width()) &&
                          upright->height() == (sideways ? image->width() : image->height()));
        }
    }
    if (auto image = imageWithPNGData(bytes)) {
        expectOrAbort(decodable);
        expectOrAbort(image->size().width == header->width && image->size().height == header->height);
    }
    return 0;
}
