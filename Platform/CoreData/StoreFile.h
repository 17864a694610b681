#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Platform/CoreData/SqliteConnection.h"

// Opening the store file for a model: WAL mode, one table per entity (made when missing).
// Nothing, with `error` set, when the file is no database or a table lacks an attribute's column.
std::unique_ptr<SqliteConnection> openStoreFile(const std::filesystem::path& file,
                                                const std::vector<const EntityDescription*>& model,
                                                std::string& error);

// Renames the store file and its journal files to the first free "<name>.broken-N"; returns the
// new name of the store file (empty when it could not be moved).
std::filesystem::path moveStoreAside(const std::filesystem::path& file);
