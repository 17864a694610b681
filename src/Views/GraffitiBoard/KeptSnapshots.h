#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

// The PNGs of the drawing board's newest snapshots, kept in memory so that an undo never depends
// on the disk alone: at most `maximumCount` of them, together at most `maximumBytes`, but never
// fewer than the newest two, so that the stroke just made can always be undone.
class KeptSnapshots {
public:
    static constexpr size_t maximumCount = 32;
    static constexpr size_t maximumBytes = 16 * 1024 * 1024;

    // Keeps `png` as snapshot `index`, which replaces every snapshot from `index` on (they were
    // undone); an empty `png` keeps nothing in its place.
    void keep(int64_t index, std::string png);
    // The snapshot's PNG, or null when it is not kept.
    const std::string* find(int64_t index) const;
    void clear();

private:
    std::map<int64_t, std::string> png_;
    size_t bytes_ = 0;
};
