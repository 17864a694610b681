#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

// What someone may leave in the data folder where the app keeps a file of its own.
enum class Hostile {
    // A link to a file outside the data folder holding `outsideBytes`.
    LinkToOutside,
    // A link to nothing.
    DanglingLink,
    // A FIFO no one writes to: opening it for reading waits for ever unless told not to.
    Fifo,
    Folder,
};

inline const char* nameOf(Hostile kind) {
    switch (kind) {
        case Hostile::LinkToOutside: return "a link to outside";
        case Hostile::DanglingLink: return "a link to nothing";
        case Hostile::Fifo: return "a FIFO";
        case Hostile::Folder: return "a folder";
    }
    return "";
}

// Puts `kind` at `place`; a link's target is `outside`, made with `outsideBytes` first.
inline void placeHostile(const std::filesystem::path& place, Hostile kind,
                         const std::filesystem::path& outside, const std::string& outsideBytes) {
    std::filesystem::create_directories(place.parent_path());
    std::filesystem::remove_all(place);
    switch (kind) {
        case Hostile::LinkToOutside:
            std::filesystem::create_directories(outside.parent_path());
            std::ofstream(outside, std::ios::binary) << outsideBytes;
            std::filesystem::create_symlink(outside, place);
            break;
        case Hostile::DanglingLink:
            std::filesystem::create_symlink(outside.parent_path() / "nothing-here", place);
            break;
        case Hostile::Fifo:
            ::mkfifo(place.c_str(), 0600);
            break;
        case Hostile::Folder:
            std::filesystem::create_directory(place);
            break;
    }
}

// The file's bytes read through whatever it is, or "" when it cannot be read.
inline std::string bytesOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Opens a FIFO's writing end should its reader still wait after `patience`, so that code that
// waits for a writer fails its test instead of hanging it.
class FifoRescue {
public:
    FifoRescue(std::filesystem::path fifo, std::chrono::seconds patience)
        : fifo_(std::move(fifo)), watcher_([this, patience] { watch(patience); }) {}
    ~FifoRescue() {
        {
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        finished_.notify_one();
        watcher_.join();
    }
    FifoRescue(const FifoRescue&) = delete;
    FifoRescue& operator=(const FifoRescue&) = delete;

    bool rescued() const { return rescued_; }

private:
    void watch(std::chrono::seconds patience) {
        std::unique_lock lock(mutex_);
        if (finished_.wait_for(lock, patience, [this] { return done_; })) return;
        rescued_ = true;
        int fd = ::open(fifo_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) ::close(fd);
    }

    std::filesystem::path fifo_;
    std::mutex mutex_;
    std::condition_variable finished_;
    bool done_ = false;
    std::atomic<bool> rescued_ = false;
    std::thread watcher_;
};

// "<file>.broken-<n>", where moveFileAside keeps the n-th damaged file of that name.
inline std::filesystem::path brokenAside(const std::filesystem::path& file, int n) {
    std::filesystem::path aside = file;
    aside += ".broken-" + std::to_string(n);
    return aside;
}

// Places a link to `outside` (holding `outsideBytes`), a link to nothing and a FIFO at `file` in
// turn, and has `use` read the file and write it anew each time: nothing may be read through or
// waited on, what was there must be kept as it was at `asideOf(n)` for the n-th, and a regular
// file must stand in its place.
inline void expectEachMovedAsideAndReplaced(const std::filesystem::path& file,
                                            const std::filesystem::path& outside,
                                            const std::string& outsideBytes,
                                            const std::function<std::filesystem::path(int)>& asideOf,
                                            const std::function<void()>& use) {
    int n = 0;
    for (Hostile kind : {Hostile::LinkToOutside, Hostile::DanglingLink, Hostile::Fifo}) {
        SCOPED_TRACE(nameOf(kind));
        placeHostile(file, kind, outside, outsideBytes);
        const auto type = std::filesystem::symlink_status(file).type();
        {
            FifoRescue rescue(file, std::chrono::seconds(10));
            use();
            EXPECT_FALSE(rescue.rescued()) << "waited for a writer";
        }
        EXPECT_EQ(std::filesystem::symlink_status(asideOf(++n)).type(), type) << "kept as it was";
        EXPECT_EQ(std::filesystem::symlink_status(file).type(), std::filesystem::file_type::regular);
        std::filesystem::remove(file);
    }
    EXPECT_EQ(bytesOf(outside), outsideBytes) << "written through the link";
}
