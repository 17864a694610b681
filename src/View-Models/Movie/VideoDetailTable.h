#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Platform/Foundation/Value.h"

// The thumbnail table of a list that shows videos: video id text to the pending "" while its
// detail lookup runs, then the pair [thumbnail address, hosted-video player id]. An answer without
// a usable pair, under another id, or a failed lookup settles the id with ["1", ""], so that no
// page waits forever for an entry nobody will fill. Kept for the whole visit. Main thread only.
//
//   auto table = std::make_shared<VideoDetailTable>();
//   table->lookUp(ids, [](const std::string& id, const Value& pair) { ... },
//                 [](bool anyFailed) { ...every id of this page has settled... });
class VideoDetailTable : public std::enable_shared_from_this<VideoDetailTable> {
public:
    using Answered = std::function<void(const std::string& id, const Value& pair)>;
    using Settled = std::function<void(bool anyFailed)>;

    // Marks every id pending and asks for its details, one call per id; `answered` sees each
    // settled pair, `settled` runs once when none of these ids is pending any more.
    void lookUp(const std::vector<std::string>& ids, Answered answered, Settled settled);
    // Enters a pair known without a lookup.
    void setPair(const std::string& id, const Value& pair);

    // The table as the rows read it: a dictionary of id text to "" or a pair.
    const Value& entries() const { return entries_; }

private:
    struct PageLookup;

    void settle(const std::shared_ptr<PageLookup>& page, const std::string& id, const Value& pair,
                bool failed);

    Value entries_ = Value::Dictionary{};
};
