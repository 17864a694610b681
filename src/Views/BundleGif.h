#pragma once

#include <string>

// The bytes of the bundle's GIF resource of that name; empty when the bundle lacks it.
std::string bundleGifData(const std::string& name);
