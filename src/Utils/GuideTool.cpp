/*
 * Compares the running bundle's version with the one kept in the user defaults, and records it in
 * the same call, so asking also marks the guide as shown.
 */
#include "Utils/GuideTool.h"

#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/UserDefaults.h"

namespace {
const char* const kGuideVersionKey = "kavoVersion";
}

bool GuideTool::isShowGuide() {
    std::string bundleVersion = Bundle::main().stringForInfoDictionaryKey("CFBundleVersion");
    auto& defaults = UserDefaults::standard();
    if (defaults.stringForKey(kGuideVersionKey) == bundleVersion) return false;
    defaults.setObject(bundleVersion, kGuideVersionKey);
    defaults.synchronize();
    return true;
}
