#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Whether the app can keep its files where it means to, checked at start so that nothing seems
// saved that is not. Each folder is made when missing (for its owner alone; a link in its place
// is moved aside) and must take a new file. Each of `files` that exists as a regular file must
// open for writing; anything else in its place is its owner's to move aside. Each of
// `settingsFiles` that exists as a regular file or a folder must open for writing, which a folder
// cannot; a link, a FIFO and the like are their owner's to move aside. Empty when all can be written; else the first place that cannot and why, as
// "<path> (<reason>)".
std::string unwritablePlace(const std::vector<std::filesystem::path>& folders,
                            const std::vector<std::filesystem::path>& files,
                            const std::vector<std::filesystem::path>& settingsFiles = {});
