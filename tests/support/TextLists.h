#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Lists that tests compare whole: texts in the order shown or taken, ids in the order listed.
using Texts = std::vector<std::string>;
using Ids = std::vector<int64_t>;
