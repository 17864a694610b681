#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

// A program a test starts: its standard input is `input` (then closed), its standard output is
// read here, its standard error is the test's. Waiting is always bounded. A program still running
// when the object goes is sent SIGTERM and waited for.
//
//   ChildProcess school("demo_school", {"--port", "0"});
//   school.readLine(10s);          // "demo school at http://127.0.0.1:41703"
//   ChildProcess app("kavo", {"--data", dir}, "tap 登录\n");
//   app.finish(60s);               // its exit status; app.output() holds what it wrote
//
// A program driven a line at a time keeps its input open after `input`:
//   ChildProcess app("kavo", {"--data", dir}, "", ChildProcess::Input::staysOpen);
//   app.send("tap 登录\n");
//   app.readLine(60s);         // "> tap 登录", written before the next line is sent
class ChildProcess {
public:
    // Whether the program's input ends once `input` is written, or stays open for send() until
    // finish().
    enum class Input { ends, staysOpen };

    // `input` must fit a pipe's buffer (64 KiB), which every script here does.
    ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                 const std::string& input = "", Input inputEnd = Input::ends);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // The next line of output (without its newline); none when the program has not written one
    // within `timeout` or has closed its output.
    std::optional<std::string> readLine(std::chrono::milliseconds timeout);
    // Writes `text`, which must fit a pipe's buffer, to the input that stayed open; false when it
    // could not (the input has ended, or the program has).
    bool send(const std::string& text);
    // Ends the input, reads the output until the program closes it, then takes its exit status;
    // none when that does not happen within `timeout`, in which case the program is killed.
    std::optional<int> finish(std::chrono::milliseconds timeout);
    // Everything read so far.
    const std::string& output() const { return output_; }

private:
    // Waits up to `timeout` for output and reads what there is; false once the output is closed.
    bool readSome(std::chrono::milliseconds timeout);
    int reap();

    void endInput();

    pid_t pid_ = -1;
    int inputFd_ = -1;
    int outputFd_ = -1;
    std::string output_;
    size_t lineStart_ = 0;
    bool running_ = false;
};
