#pragma once

#include <memory>
#include <vector>

#include "Models/Items/MyFileStore.h"
#include "Platform/Foundation/Value.h"

// The school pages the favourites by position. Once it drops the favourites removed on the screen,
// those still kept move up into pages already shown, where a load of the next page alone would
// never show them. So a load-more after removals asks again every page a kept favourite may have
// moved up into, and joins only the favourites not shown yet; a school that keeps its places
// answers those pages with favourites already shown, which join nothing.
namespace FavouritePages {

// The first page to ask when loading page `page` after `removed` favourites left the pages before
// it: the one holding the position the first unshown favourite has at most moved up to.
long firstPageToAsk(long page, size_t removed, long pageSize);

// `shown` without the `removed` favourites, then each row of `asked` that is neither shown nor
// removed, once, in the order the school gave them.
Value joined(const Value& shown, const std::vector<std::shared_ptr<MyFileStore>>& removed,
             const Value::Array& asked);

}  // namespace FavouritePages
