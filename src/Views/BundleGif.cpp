/*
 * Reads a bundled GIF whole, up to a size limit; a failed read gives an empty string too.
 */
#include "Views/BundleGif.h"

#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/RegularFileRead.h"
#include "Platform/Graphics/ImageHeader.h"

std::string bundleGifData(const std::string& name) {
    auto path = Bundle::main().pathForResource(name, "gif");
    if (!path) return {};
    return readRegularFile(*path, ImageHeader::maximumFileSize).value_or(std::string());
}
