#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Runs `program`, a reader of ours, as a child process of its own: it is given `input` on its
// standard input and answers on its standard output. What it reads is untrusted, so the reader may
// run away, crash or be killed by its own limits: the answer counts only when the reader ends by
// exiting 0, before `deadline`, within `maximumAnswerSize` bytes. Otherwise, or once `abandoned`
// (when given) turns true, the reader is killed and nothing is returned. The child is always
// reaped before the call returns. Safe on any thread.
std::optional<std::string> runReaderProcess(const char* program, std::string_view input, size_t maximumAnswerSize,
                                            std::chrono::steady_clock::time_point deadline,
                                            const std::atomic<bool>* abandoned);
