#pragma once

#include <optional>
#include <string>

class Command;
class Value;

// The page numbers of paged lists travel as decimal text in their request models.

// The page number as an integer (C's atol: 0 when there is no number).
long pageNumber(const std::optional<std::string>& pageIndex);
// One page back when above 1; otherwise it stays.
void reducePageIndex(std::optional<std::string>& pageIndex);
// Raises `pageIndex` by one and runs `command`, which loads the list's pages, with `input`. While
// a page is still out nothing changes: the command would refuse to run, and the raised index would
// be read by the answer of the page that is out.
void requestNextPage(Command& command, std::optional<std::string>& pageIndex, const Value& input);
