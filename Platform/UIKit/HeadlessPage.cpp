/*
 * Keeps a process-wide table from address endings to page factories.
 */
#include "Platform/UIKit/HeadlessPage.h"

#include <map>

namespace {

// Pages are hosted and loaded on the main thread only.
std::map<std::string, HeadlessPage::Factory>& hostedPages() {
    static std::map<std::string, HeadlessPage::Factory> pages;
    return pages;
}

}  // namespace

void HeadlessPage::host(const std::string& addressEnd, Factory factory) {
    hostedPages()[addressEnd] = std::move(factory);
}

std::shared_ptr<HeadlessPage> HeadlessPage::pageFor(const std::string& url) {
    // Endings are tried in the map's sorted order and the first match wins, not the longest:
    // "a.html" comes before "test/a.html".
    for (const auto& [addressEnd, factory] : hostedPages()) {
        if (url.ends_with(addressEnd)) return factory();
    }
    return nullptr;
}
