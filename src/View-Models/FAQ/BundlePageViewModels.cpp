/*
 * Points the web view at an HTML file inside the app bundle; the two pages differ only in the
 * title and path they pass on.
 */
#include "View-Models/FAQ/BundlePageViewModels.h"

#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/Log.h"

void BundlePageViewModel::loadBundlePage(const std::string& pageTitle, const std::string& page) {
    title.set(pageTitle);
    auto path = Bundle::main().pathForResource(page, "html");
    // A bundle without the page shows an empty page rather than nothing at all.
    if (!path) logLine("The bundle has no page " + page + ".html");
    request = std::make_shared<URLRequest>("file://" + (path ? path->string() : page + ".html"));
}

void FAQViewModel::initialize() {
    BundlePageViewModel::initialize();
    loadBundlePage("常见问题", "HTML/setting/problem");
}

void AboutViewModel::initialize() {
    BundlePageViewModel::initialize();
    loadBundlePage("关于卡沃课", "HTML/setting/about");
}
