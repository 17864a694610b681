/*
 * Keeps an ordered map of PNGs and a running byte total in step, dropping the lowest indices
 * first.
 */
#include "Views/GraffitiBoard/KeptSnapshots.h"

void KeptSnapshots::keep(int64_t index, std::string png) {
    for (auto undone = png_.lower_bound(index); undone != png_.end(); undone = png_.erase(undone))
        bytes_ -= undone->second.size();
    if (png.empty()) return;
    bytes_ += png.size();
    png_.emplace(index, std::move(png));
    // Three PNGs of 7 MB exceed 16 MB, so the first goes; the remaining two stay whatever their
    // size.
    while (png_.size() > 2 && (png_.size() > maximumCount || bytes_ > maximumBytes)) {
        bytes_ -= png_.begin()->second.size();
        png_.erase(png_.begin());
    }
}

const std::string* KeptSnapshots::find(int64_t index) const {
    auto kept = png_.find(index);
    return kept == png_.end() ? nullptr : &kept->second;
}

void KeptSnapshots::clear() {
    png_.clear();
    bytes_ = 0;
}
