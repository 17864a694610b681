/*
 * Opens the store over two connections, a reader for the main context and a writer for one worker
 * thread, and carries saves from callers to that worker. saveWithBlock() queues a job,
 * workerLoop() takes it, runSave() runs it in a transaction, and finish() sends the outcome to the
 * main loop. One mutex guards the shared Stack, though the worker uses the writer without it. That
 * holds because cleanUp() joins the worker before closing the connections.
 */
#include "Platform/CoreData/CoreDataStack.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

#include "Platform/CoreData/MainContext.h"
#include "Platform/CoreData/SaveContext.h"
#include "Platform/CoreData/SqliteConnection.h"
#include "Platform/CoreData/StoreFile.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/DataFile.h"
#include "Platform/Foundation/FileIO.h"
#include "Platform/Foundation/FileLocations.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/RunLoop.h"

namespace {

struct SaveJob {
    CoreDataStack::SaveBlock block;
    CoreDataStack::SaveCompletion completion;
    // Until the completion has run on the main loop, the app waits on the save.
    RunLoop::AwaitedWork awaited;
};

// The open store: the main context's connection, the worker thread that owns the writing
// connection, and the queue of saves it works through.
struct Stack {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<SaveJob> jobs;
    bool open = false;
    bool stopping = false;
    std::thread worker;
    std::unique_ptr<SqliteConnection> reader;
    std::unique_ptr<SqliteConnection> writer;
    std::filesystem::path path;
    // Goes up by one with each successful set-up; the main context and each save context are given
    // the number of the opening they belong to.
    uint64_t generation = 0;

    // A store still open when the process ends finishes the saves already queued.
    ~Stack() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        wake.notify_all();
        // The worker uses the members, so it must end before they are destroyed; after cleanUp()
        // it is no longer joinable.
        if (worker.joinable()) worker.join();
    }
};

Stack& storeStack() {
    // Made after the main loop and the main context, so it goes before them at exit.
    static Stack& s = []() -> Stack& {
        RunLoop::main();
        Context::main();
        static Stack instance;
        return instance;
    }();
    return s;
}

MainContext& mainContext() {
    return static_cast<MainContext&>(Context::main());
}

void finish(SaveJob job, bool success, std::string error, SaveChanges changes) {
    dispatchMain([completion = std::move(job.completion), awaited = std::move(job.awaited), success,
                  error = std::move(error), changes = std::move(changes)] {
        // Merged first, so the completion finds the saved changes in the main context.
        if (success) mainContext().merge(changes);
        if (completion) completion(success, error);
    });
}

void runSave(SqliteConnection& writer, uint64_t generation, SaveJob job) {
    // IMMEDIATE takes SQLite's write lock at once, so a busy store fails here, before the block
    // has run, rather than midway.
    if (!writer.execute("BEGIN IMMEDIATE")) {
        std::string error = "Could not start the save: " + writer.errorMessage();
        logLine("Store save failed: " + error);
        finish(std::move(job), false, error, {});
        return;
    }
    SaveContext context(writer, generation);
    try {
        job.block(context);
    } catch (...) {
        // Let out of the thread's function, an exception would end the process; here it becomes a
        // failed save.
        context.fail("the change block stopped with an exception");
    }
    bool saved = context.writeChanges();
    if (saved && !writer.execute("COMMIT")) context.fail("Could not commit: " + writer.errorMessage());
    // Commit failures land here too. The rollback closes the transaction; were it left open, the
    // next BEGIN on this connection would fail.
    if (!context.failure().empty()) {
        (void)writer.execute("ROLLBACK");
        logLine("Store save failed: " + context.failure());
        finish(std::move(job), false, context.failure(), {});
        return;
    }
    finish(std::move(job), true, {}, context.takeChanges());
}

void workerLoop(Stack& s, SqliteConnection& writer, uint64_t generation) {
    while (true) {
        SaveJob job;
        {
            std::unique_lock lock(s.mutex);
            s.wake.wait(lock, [&] { return !s.jobs.empty() || s.stopping; });
            // Stopping ends the loop only once the queue is empty: with three jobs left when
            // stopping is set, all three still run.
            if (s.jobs.empty()) return;
            job = std::move(s.jobs.front());
            s.jobs.pop_front();
        }
        runSave(writer, generation, std::move(job));
    }
}

std::unique_ptr<SqliteConnection> openOrReplace(const std::filesystem::path& path,
                                                const CoreDataStack::Model& model) {
    StoreFileError error;
    if (auto connection = openStoreFile(path, model, error)) return connection;
    std::string name = path.filename().string();
    // Only a file reported unusable is moved aside; after other errors its rows may still be
    // readable at a later launch, so it is not replaced.
    if (!error.unusable) {
        logLine("Store " + name + " could not be opened (" + error.message +
                "); left in place, running without a store");
        return nullptr;
    }
    std::filesystem::path aside = moveStoreAside(path);
    if (aside.empty()) {
        logLine("Store " + name + " could not be opened (" + error.message + ") nor moved aside");
        return nullptr;
    }
    logLine("Store " + name + " could not be opened (" + error.message + "); kept as " +
            aside.filename().string() + ", starting a fresh store");
    auto connection = openStoreFile(path, model, error);
    if (!connection) logLine("Fresh store " + name + " could not be made (" + error.message + ")");
    return connection;
}

}  // namespace

void CoreDataStack::setupCoreDataStackWithStoreNamed(const std::string& storeName, const Model& model) {
    Stack& s = storeStack();
    std::lock_guard lock(s.mutex);
    if (s.open) return;
    std::filesystem::path path = storeFolder() / storeName;
    auto reader = openOrReplace(path, model);
    if (!reader) return;
    std::string error;
    auto writer = SqliteConnection::open(path, error);
    if (!writer || !writer->execute("PRAGMA synchronous=NORMAL")) {
        // Nothing has been put in the Stack yet, so returning leaves the store closed and a later
        // set-up can try again.
        logLine("Store " + storeName + " could not be opened for writing (" + error + ")");
        return;
    }
    s.reader = std::move(reader);
    s.writer = std::move(writer);
    s.path = path;
    s.open = true;
    s.stopping = false;
    ++s.generation;
    // The context gets a bare pointer while the Stack keeps ownership, so cleanUp() must detach it
    // before the reader goes.
    mainContext().attach(s.reader.get(), s.generation);
    s.worker = std::thread(workerLoop, std::ref(s), std::ref(*s.writer), s.generation);
}

void CoreDataStack::cleanUp() {
    Stack& s = storeStack();
    {
        std::lock_guard lock(s.mutex);
        if (!s.open) return;
        s.stopping = true;
    }
    s.wake.notify_all();
    // Joined without the lock, which the worker needs to take its remaining jobs. Saves asked for
    // meanwhile are refused, since stopping is set.
    s.worker.join();
    std::lock_guard lock(s.mutex);
    mainContext().detach();
    s.writer.reset();
    s.reader.reset();
    s.open = false;
    s.stopping = false;
}

std::filesystem::path CoreDataStack::storeFolder() {
    std::filesystem::path folder = FileLocations::applicationSupportDirectory();
    std::string bundleName = Bundle::main().stringForInfoDictionaryKey("CFBundleName");
    if (!bundleName.empty()) folder /= bundleName;
    // A failure to make the folder is not reported; the path is returned all the same.
    std::error_code ignored;
    makeDataDirectory(folder, ignored);
    return folder;
}

std::vector<std::filesystem::path> CoreDataStack::storeFilesNamed(const std::string& storeName) {
    std::filesystem::path file = storeFolder() / storeName;
    std::vector<std::filesystem::path> files = storeCompanionFiles(file);
    files.insert(files.begin(), file);
    return files;
}

bool CoreDataStack::isOpen() {
    std::lock_guard lock(storeStack().mutex);
    return storeStack().open;
}

std::filesystem::path CoreDataStack::storePath() {
    std::lock_guard lock(storeStack().mutex);
    // The stored path outlives cleanUp(), so the open flag decides whether it is given out.
    return storeStack().open ? storeStack().path : std::filesystem::path();
}

void CoreDataStack::saveWithBlock(SaveBlock block, SaveCompletion completion) {
    Stack& s = storeStack();
    {
        std::lock_guard lock(s.mutex);
        if (s.open && !s.stopping) {
            s.jobs.push_back({std::move(block), std::move(completion), RunLoop::main().awaitWork()});
            s.wake.notify_one();
            return;
        }
    }
    logLine("Store save failed: the store is not open");
    // The block never runs, but the completion still goes through the main loop, as after a queued
    // save.
    finish({std::move(block), std::move(completion), nullptr}, false, "the store is not open", {});
}
