/*
 * Turns the app list in the bundle into table rows, once, during initialisation. Each entry's
 * scheme is tested as its row is built, so an app installed later does not change the row until
 * the screen is made again.
 */
#include "View-Models/MyAppStore/MyAppStoreViewModel.h"

#include "Platform/Foundation/Bundle.h"
#include "Platform/UIKit/UIApplication.h"

namespace {
constexpr char kSiblingAppsKey[] = "KAVOSiblingApps";
}  // namespace

bool MyAppStoreViewModel::isInstallThisApp(const std::string& scheme) {
    return UIApplication::sharedApplication().canOpenURL(scheme);
}

void MyAppStoreViewModel::initialize() {
    KAVOTableViewModel::initialize();
    title.set("我的应用");
    std::vector<Value> entries;
    const Value apps = Bundle::main().objectForInfoDictionaryKey(kSiblingAppsKey);
    for (size_t i = 0; i < apps.count(); ++i) {
        const Value& app = apps[i];
        std::string scheme = app["agreement"].string();
        // Size and version stay empty, as they are not read from the bundle. "install" is the
        // number 1 or 0, not a boolean.
        entries.push_back(Value::Dictionary{{"appName", app["appName"].string()},
                                            {"appSize", ""},
                                            {"appVersion", ""},
                                            {"appImage", app["appImage"].string()},
                                            {"downloadURL", app["downloadURL"].string()},
                                            {"agreement", scheme},
                                            {"install", isInstallThisApp(scheme) ? 1 : 0}});
    }
    // All apps form a single section, kept in `dataList` and then published.
    dataList = {entries};
    dataSource.set(dataList);
}
