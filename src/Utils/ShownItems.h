#pragma once

#include <optional>
#include <string>
#include <unordered_set>

// The items a cached list has shown since its rows were last replaced: their ids, so that no item
// is shown twice, and the oldest of their times, after which the list goes on when its stored
// rows run out.
class ShownItems {
public:
    void clear();
    // Notes an item shown at `time` ("yyyy-MM-dd HH:mm:ss"; another text is no time); false,
    // noting nothing, when an item with `id` is shown already. An item without an id is never the
    // same as another.
    bool add(const std::optional<std::string>& id, const std::string& time);
    // Empty while no item with a time has been shown.
    const std::string& oldestTime() const { return oldestTime_; }

private:
    std::unordered_set<std::string> ids_;
    std::string oldestTime_;
};
