#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Platform/CoreData/EntityDescription.h"

class Context;

// The store's life and its background saves.
//
// Set-up opens one SQLite file (WAL mode) named `storeName` in the application-support folder
// named after the bundle's CFBundleName, creating the folder, and makes one table per entity of
// the model. A file that is no database, is damaged, or whose tables do not fit the model, is kept
// under a new name ("<name>.broken-1", ...) and a fresh store is made in its place, so the app can
// start. A file that only cannot be opened now (busy past the time-out, I/O error, full disk,
// read-only) stays where it is with its journal files, and the launch runs without a store.
// The folder is the owner's alone (0700), and so are the files (0600).
//
//   CoreDataStack::setupCoreDataStackWithStoreNamed("KAVO49.sqlite", storeModel());
//   CoreDataStack::saveWithBlock(
//       [=](Context& localContext) {
//           auto row = CacheInfoRecord::createEntity(localContext);
//           row->myId = userId;
//       },
//       [](bool success, const std::string& error) { ... on the main loop ... });
class CoreDataStack {
public:
    using Model = std::vector<const EntityDescription*>;
    using SaveBlock = std::function<void(Context& localContext)>;
    // Runs on the main loop after the save; `error` says why a failed save failed.
    using SaveCompletion = std::function<void(bool success, const std::string& error)>;

    // Once, at launch, on the main thread; a second set-up while a store is open does nothing.
    static void setupCoreDataStackWithStoreNamed(const std::string& storeName, const Model& model);
    // At termination: waits for the saves already queued, then closes the store.
    static void cleanUp();

    // The folder the store files lie in, made when missing.
    static std::filesystem::path storeFolder();
    // The store file named `storeName` and its journal files, as set-up would open them.
    static std::vector<std::filesystem::path> storeFilesNamed(const std::string& storeName);

    static bool isOpen();
    static std::filesystem::path storePath();

    // Runs `block` on the store's worker thread with a fresh context; what it created, changed or
    // deleted there is written in one transaction. Saves run one after another in the order they
    // were asked for. Afterwards, on the main loop, the main context takes over the changes and
    // then `completion` runs. A failed save (or no open store) writes nothing and reports failure.
    static void saveWithBlock(SaveBlock block, SaveCompletion completion = {});
};
