#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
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
