/*
 * Checks how LineInput splits bytes from a descriptor into lines while the main RunLoop drives its
 * reading. One set of tests feeds a socket pair from a second thread and collects the lines until
 * the input ends; the other writes small pieces itself and looks at the state between them. They
 * also check the limit on a line's length, and that the input watches its descriptor only while it
 * needs more bytes, by comparing the loop's watch count with the one before.
 */
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "Platform/Foundation/RunLoop.h"
#include "Platform/Terminal/LineInput.h"

using namespace std::chrono_literals;

namespace {

// A line a LineInput took, and whether it was cut.
using TakenLine = std::pair<std::string, bool>;

// The lines a LineInput takes from `pieces`, written one after another by another thread.
std::vector<TakenLine> takenFrom(const std::vector<std::string>& pieces,
                                 size_t longestLine = LineInput::kLongestLine) {
    int fds[2];
    EXPECT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
    // A separate thread is needed because a long piece can fill the socket's buffer, and a
    // blocking send on the reading thread would then wait forever. The pieces are captured by
    // reference, which holds because the thread is joined before the function returns.
    std::thread writer([&pieces, in = fds[1]] {
        for (const std::string& piece : pieces) {
            for (size_t written = 0; written < piece.size();) {
                // A send may take part of the piece, so the loop goes on from what was written.
                // MSG_NOSIGNAL turns a closed reader into an error return instead of a SIGPIPE
                // that would end the test program.
                ssize_t count = send(in, piece.data() + written, piece.size() - written, MSG_NOSIGNAL);
                if (count <= 0) return;
                written += static_cast<size_t>(count);
            }
        }
        // Closing this end is what lets the input reach its end.
        close(in);
    });
    std::vector<TakenLine> lines;
    size_t watches = RunLoop::main().watchCount();
    {
        LineInput input(fds[0], longestLine);
        EXPECT_TRUE(RunLoop::main().runUntil(
            [&] {
                // Takes the lines that are ready before asking for the end, and reads the cut flag
                // right after each line because it describes the last one taken.
                while (auto line = input.nextLine())
                    lines.emplace_back(std::move(*line), input.lastLineCut());
                return input.ended();
            },
            20s));
        EXPECT_EQ(RunLoop::main().watchCount(), watches) << "an ended input watches nothing";
    }
    writer.join();
    close(fds[0]);
    return lines;
}

std::vector<std::string> linesFrom(const std::vector<std::string>& pieces) {
    std::vector<std::string> lines;
    for (auto& [line, cut] : takenFrom(pieces)) lines.push_back(std::move(line));
    return lines;
}

// A socket pair written by the test itself, a piece at a time, and read by a LineInput.
class LineInputPieces : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0); }
    void TearDown() override {
        // The input goes first, so that it is not still watching a descriptor that has been
        // closed.
        input.reset();
        close(fds[0]);
        if (fds[1] >= 0) close(fds[1]);
    }

    void arrive(const std::string& piece) {
        // Sent from the thread that also reads, so a piece must fit in the socket's buffer; the
        // largest used here is 2000 bytes.
        ASSERT_EQ(send(fds[1], piece.data(), piece.size(), MSG_NOSIGNAL), static_cast<ssize_t>(piece.size()));
    }
    void endInput() {
        close(fds[1]);
        // Marks the end as closed, so TearDown does not close the same number twice.
        fds[1] = -1;
    }
    // Bytes sent that the input has not read yet.
    int unread() const {
        // If ioctl fails the count stays -1, which readAll() does not mistake for "all read".
        int count = -1;
        ioctl(fds[0], FIONREAD, &count);
        return count;
    }
    // Runs the loop until the input has read all that was sent.
    bool readAll() {
        return RunLoop::main().runUntil([&] { return unread() == 0; }, 30s);
    }

    int fds[2] = {-1, -1};
    // What else watches descriptors meanwhile.
    size_t watches = RunLoop::main().watchCount();
    std::optional<LineInput> input;
};

}  // namespace

TEST(LineInputTest, TakesEachLineWholeHoweverTheInputArrives) {
    // Five MiB is too much for one read to be likely, yet within the default limit, so the line
    // must come back whole.
    const std::string longLine(5 * 1024 * 1024, 'x');
    // In the first case the carriage return before a newline is dropped, an empty line is kept as
    // "", and "back" is taken without a newline because the input ends.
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

TEST(LineInputTest, ALineLongerThanTheLimitIsTakenOnceAsCutAndItsRestIsDropped) {
    // A small limit in place of the default keeps the inputs short.
    const size_t kLongest = 1000;
    // In the first case 2010 x's are followed by "tap 注册" on the same line: 1000 x's are taken as
    // cut, and the tail must not turn up as a command of its own. In the second, 1000 bytes pass
    // uncut while 1001 are cut.
    struct Case {
        const char* name;
        std::vector<std::string> pieces;
        std::vector<TakenLine> lines;
    } cases[] = {
        {"its end in the same read",
         {std::string(kLongest * 2 + 10, 'x') + "tap 注册\nquit\n"},
         {{std::string(kLongest, 'x'), true}, {"quit", false}}},
        {"just the limit, and one byte more",
         {std::string(kLongest, 'y') + "\n" + std::string(kLongest + 1, 'z')},
         {{std::string(kLongest, 'y'), false}, {std::string(kLongest, 'z'), true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(takenFrom(c.pieces, kLongest), c.lines);
    }
}

TEST_F(LineInputPieces, TheRestOfACutLineIsDroppedAsItArrives) {
    input.emplace(fds[0], 1000);
    arrive(std::string(2000, 'x'));
    ASSERT_TRUE(readAll());
    // The cut line is handed out as soon as the limit is passed, before its newline has come.
    EXPECT_EQ(input->nextLine(), std::string(1000, 'x'));
    EXPECT_TRUE(input->lastLineCut());

    arrive("tap 注册");
    ASSERT_TRUE(readAll());
    // These bytes still belong to the cut line, so there is nothing to take until the newline
    // below ends it.
    EXPECT_EQ(input->nextLine(), std::nullopt);
    arrive("\nshow\n");
    std::optional<std::string> next;
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return (next = input->nextLine()).has_value(); }, 30s));
    EXPECT_EQ(next, "show");
    EXPECT_FALSE(input->lastLineCut());
}

TEST_F(LineInputPieces, ALineSplitAcrossTwoReadsIsTakenWholeOnceItsEndHasCome) {
    input.emplace(fds[0]);
    arrive("ta");
    ASSERT_TRUE(readAll());
    EXPECT_EQ(input->nextLine(), std::nullopt);
    EXPECT_TRUE(input->awaitsInput());

    arrive("p 登录\nsho");
    ASSERT_TRUE(readAll());
    EXPECT_EQ(input->nextLine(), "tap 登录");
    // "sho" came in the same read as the end of the line before, and is held until more arrives.
    EXPECT_EQ(input->nextLine(), std::nullopt);

    arrive("w");
    // The end of the input completes "show", which has no newline.
    endInput();
    std::vector<std::string> rest;
    ASSERT_TRUE(RunLoop::main().runUntil(
        [&] {
            while (auto line = input->nextLine()) rest.push_back(*line);
            return input->ended();
        },
        5s));
    EXPECT_EQ(rest, (std::vector<std::string>{"show"}));
    EXPECT_FALSE(input->awaitsInput());
    EXPECT_EQ(RunLoop::main().watchCount(), watches);
}

TEST_F(LineInputPieces, NothingMoreIsReadWhileAWholeLineWaitsToBeTaken) {
    input.emplace(fds[0]);
    arrive("one\ntwo\n");
    ASSERT_TRUE(readAll());
    arrive("three\n");
    // Gives the loop several chances to read, so that the unread bytes below show restraint and
    // not a lack of time.
    for (int i = 0; i < 3; ++i) RunLoop::main().runOnce();
    // "three\n" is 6 bytes, all still in the socket.
    EXPECT_EQ(unread(), 6) << "read before the lines waiting were taken";
    EXPECT_EQ(RunLoop::main().watchCount(), watches);

    EXPECT_EQ(input->nextLine(), "one");
    EXPECT_EQ(input->nextLine(), "two");
    // With both lines taken the input wants bytes again, and the loop can now deliver the third
    // line.
    EXPECT_TRUE(input->awaitsInput());
    std::optional<std::string> third;
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return (third = input->nextLine()).has_value(); }, 30s));
    EXPECT_EQ(third, "three");

    input.reset();
    EXPECT_EQ(RunLoop::main().watchCount(), watches) << "a reader that went leaves no watch";
}
