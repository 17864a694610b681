/*
 * Gives each test an empty data root and a minimal bundle on disk, and turns background saves into
 * calls that wait for their result. No store is opened during set-up: a test calls openStore with
 * its model before it saves.
 */
#include "support/StoreFixture.h"

#include <fstream>

#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/FileLocations.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/RunLoop.h"

void StoreFixture::SetUp() {
    RunLoop::main().reset();
    FileLocations::setDataRoot(directory.path() / "data");
    std::filesystem::create_directories(directory.path() / "bundle");
    // The temporary stream closes at the end of this statement, so the file is complete when the
    // bundle is loaded.
    std::ofstream(directory.path() / "bundle" / "Info.json") << R"({"CFBundleName": "KAVO"})";
    Bundle::main().load(directory.path() / "bundle");
    setLogSink([this](const std::string& line) { logLines.push_back(line); });
}

void StoreFixture::TearDown() {
    CoreDataStack::cleanUp();
    RunLoop::main().reset();
    setLogSink({});
}

void StoreFixture::openStore(const CoreDataStack::Model& model) {
    CoreDataStack::setupCoreDataStackWithStoreNamed(kStoreName, model);
}

std::filesystem::path StoreFixture::storeFolder() const {
    return FileLocations::applicationSupportDirectory() / "KAVO";
}

StoreFixture::SaveResult StoreFixture::save(CoreDataStack::SaveBlock block) {
    SaveResult result;
    CoreDataStack::saveWithBlock(std::move(block), [&result](bool success, const std::string& error) {
        result = {true, success, error};
    });
    // If 30 seconds pass first, completed stays false, which tells a timeout from a save that ran
    // and failed.
    RunLoop::main().runUntil([&] { return result.completed; }, std::chrono::seconds(30));
    return result;
}
