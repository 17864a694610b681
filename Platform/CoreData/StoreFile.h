#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Platform/CoreData/SqliteConnection.h"

// Why the store file did not open.
struct StoreFileError {
    // The file is no database, is damaged, or its tables do not fit the model: only a fresh
    // store helps. Otherwise (busy, I/O error, full disk, read-only) the file may be whole.
    bool unusable = false;
    std::string message;
};

// Opening the store file for a model: WAL mode, one table per entity (made when missing). The
// file and its journal files are the owner's alone (0600). Nothing, with `error` set, when it
// does not open.
std::unique_ptr<SqliteConnection> openStoreFile(const std::filesystem::path& file,
                                                const std::vector<const EntityDescription*>& model,
                                                StoreFileError& error);

// The journal files that SQLite may keep beside the store file.
std::vector<std::filesystem::path> storeCompanionFiles(const std::filesystem::path& file);

// Renames the store file and its journal files to a free "<name>.broken-N" as moveFileAside does,
// N free for every one of them; returns the new name of the store file (empty when it could not
// be moved).
std::filesystem::path moveStoreAside(const std::filesystem::path& file);
