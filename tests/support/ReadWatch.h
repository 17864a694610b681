#pragma once

#include <sys/inotify.h>
#include <unistd.h>

#include <filesystem>

// Tells whether anything read a file's bytes since the watch began, whoever read them and wherever
// the file was renamed meanwhile: the system notes each read of the file (inotify's IN_ACCESS),
// while opening it and looking at its size are no reads. What is told is what was done, however
// quick: a file refused unread leaves no note, one read even in part does.
class ReadWatch {
public:
    explicit ReadWatch(const std::filesystem::path& file) : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        watching_ = fd_ >= 0 && ::inotify_add_watch(fd_, file.c_str(), IN_ACCESS) >= 0;
    }
    ~ReadWatch() {
        if (fd_ >= 0) ::close(fd_);
    }
    ReadWatch(const ReadWatch&) = delete;
    ReadWatch& operator=(const ReadWatch&) = delete;

    bool watching() const { return watching_; }

    // Whether a read was noted; the notes are taken, so the next call tells of later reads.
    bool wasRead() {
        bool read = false;
        alignas(inotify_event) char notes[4096];
        ssize_t got;
        while ((got = ::read(fd_, notes, sizeof notes)) > 0) {
            for (char* at = notes; at < notes + got;) {
                const auto* note = reinterpret_cast<const inotify_event*>(at);
                read = read || (note->mask & IN_ACCESS) != 0;
                at += sizeof(inotify_event) + note->len;
            }
        }
        return read;
    }

private:
    int fd_;
    bool watching_ = false;
};
