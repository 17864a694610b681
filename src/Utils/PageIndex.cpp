#include "Utils/PageIndex.h"

#include "Platform/Foundation/Value.h"

long pageNumber(const std::optional<std::string>& pageIndex) {
    return static_cast<long>(Value(pageIndex.value_or("")).integer());
}

void reducePageIndex(std::optional<std::string>& pageIndex) {
    long page = pageNumber(pageIndex);
    if (page > 1) pageIndex = std::to_string(page - 1);
}
