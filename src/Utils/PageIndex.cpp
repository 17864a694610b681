/*
 * Steps page numbers that are kept as decimal text.
 */
#include "Utils/PageIndex.h"

#include "Platform/Reactive/Command.h"

long pageNumber(const std::optional<std::string>& pageIndex) {
    return Value(pageIndex.value_or("")).integer();
}

void reducePageIndex(std::optional<std::string>& pageIndex) {
    long page = pageNumber(pageIndex);
    if (page > 1) pageIndex = std::to_string(page - 1);
}

void requestNextPage(Command& command, std::optional<std::string>& pageIndex, const Value& input) {
    if (!command.isEnabled()) return;
    // Raised before execute, so the command can already read the new number. An absent index
    // counts as 0 and becomes "1".
    pageIndex = std::to_string(pageNumber(pageIndex) + 1);
    command.execute(input);
}
