#include "View-Models/MyCollection/FavouritePages.h"

#include <algorithm>
#include <set>
#include <string>
#include <utility>

namespace {

// A favourite is its file of its kind: a document and a test may share a file id.
using Identity = std::pair<int64_t, std::string>;

Identity identityOf(const Value& row) {
    return {row["FileType"].integer(), row["FileId"].string()};
}

Identity identityOf(const MyFileStore& favourite) {
    return {favourite.fileType.value_or(0), favourite.fileId.value_or("")};
}

}  // namespace

namespace FavouritePages {

long firstPageToAsk(long page, size_t removed, long pageSize) {
    long firstUnshown = (page - 1) * pageSize - static_cast<long>(removed);
    return std::max(1L, firstUnshown / pageSize + 1);
}

Value joined(const Value& shown, const std::vector<std::shared_ptr<MyFileStore>>& removed,
             const Value::Array& asked) {
    // The removed count as listed already, so that they never come back.
    std::set<Identity> listed;
    for (const auto& favourite : removed) listed.insert(identityOf(*favourite));
    Value::Array rows;
    auto keep = [&](const Value& row) {
        if (listed.insert(identityOf(row)).second) rows.push_back(row);
    };
    if (shown.isArray()) std::for_each(shown.array().begin(), shown.array().end(), keep);
    std::for_each(asked.begin(), asked.end(), keep);
    return rows;
}

}  // namespace FavouritePages
