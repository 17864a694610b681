#pragma once

#include <optional>
#include <string>

// The page numbers of paged lists travel as decimal text in their request models.

// The page number as an integer (C's atol: 0 when there is no number).
long pageNumber(const std::optional<std::string>& pageIndex);
// One page back when above 1; otherwise it stays.
void reducePageIndex(std::optional<std::string>& pageIndex);
