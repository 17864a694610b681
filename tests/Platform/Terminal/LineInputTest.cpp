#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <thread>
#include <vector>

#include "Platform/Terminal/LineInput.h"

using namespace std::chrono_literals;

namespace {

// The lines a LineInput takes from `pieces`, written one after another by another thread.
std::vector<std::string> linesFrom(const std::vector<std::string>& pieces,
                                   size_t longestLine = LineInput::kLongestLine) {
    int fds[2];
    EXPECT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
    std::thread writer([&pieces, in = fds[1]] {
        for (const std::string& piece : pieces) {
            for (size_t written = 0; written < piece.size();) {
                ssize_t count = send(in, piece.data() + written, piece.size() - written, MSG_NOSIGNAL);
                if (count <= 0) return;
                written += static_cast<size_t>(count);
            }
        }
        close(in);
    });
    std::vector<std::string> lines;
    LineInput input(fds[0], longestLine);
    while (!input.ended()) {
        if (auto line = input.nextLine(1000ms)) lines.push_back(std::move(*line));
    }
    writer.join();
    close(fds[0]);
    return lines;
}

}  // namespace

TEST(LineInputTest, TakesEachLineWholeHoweverTheInputArrives) {
    const std::string longLine(5 * 1024 * 1024, 'x');
    struct Case {
        const char* name;
        std::vector<std::string> pieces;
        std::vector<std::string> lines;
    } cases[] = {
        {"lines cut across writes",
         {"ta", "p 登", "录\nshow\r\n\nba", "ck"},
         {"tap 登录", "show", "", "back"}},
        {"many lines in one write", {"a\nb\nc\n"}, {"a", "b", "c"}},
        {"a long line among short ones",
         {"show\n", longLine.substr(0, 100000), longLine.substr(100000) + "\nquit\n"},
         {"show", longLine, "quit"}},
        {"nothing", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(linesFrom(c.pieces), c.lines);
    }
}

TEST(LineInputTest, AnInputWithoutLineEndsIsTakenInBoundedPieces) {
    const size_t kLongest = 100000;
    std::string endless(kLongest * 2 + 10, 'x');

    std::vector<std::string> lines =
        linesFrom({endless.substr(0, 5000), endless.substr(5000) + "\nquit"}, kLongest);

    EXPECT_EQ(lines, (std::vector<std::string>{std::string(kLongest, 'x'), std::string(kLongest, 'x'),
                                               std::string(10, 'x'), "quit"}));
}
