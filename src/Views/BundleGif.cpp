#include "Views/BundleGif.h"

#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/FileIO.h"

std::string bundleGifData(const std::string& name) {
    auto path = Bundle::main().pathForResource(name, "gif");
    if (!path) return {};
    return readFile(*path).value_or(std::string());
}
