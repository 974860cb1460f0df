/*
 * Runs small helper programs through BoundedProgram::run() and checks which outcome, output and
 * running time each gives. One table holds the program, its input, its limits and what is
 * expected, and a single loop runs the rows in turn. The caller's SIGPIPE handling is read before
 * and after the loop, because writing to a helper that does not read can raise that signal.
 */
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <string>
#include <vector>

#include "BoundedProgram.h"

namespace {

using BoundedProgramClock = std::chrono::steady_clock;

// The steady clock does not follow changes of the system time, so the measured limits hold even if
// the host's clock is set meanwhile.
long long boundedProgramTestMs(BoundedProgramClock::time_point since) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(BoundedProgramClock::now() - since)
        .count();
}

std::vector<std::string> boundedProgramShell(const std::string &command) {
    return {"/bin/sh", "-c", command};
}

// More than a pipe holds, so that writing the input and reading the output
// must take turns.
std::string boundedProgramInput() {
    std::string input;
    // The size is tested before a number is appended, so the text ends at or a few bytes past 1
    // MiB. Counting upwards makes lost, repeated or swapped pieces visible, which a single
    // repeated byte would hide.
    for (int i = 0; input.size() < 1024 * 1024; ++i) {
        input += std::to_string(i) + (i % 17 == 0 ? '\n' : ' ');
    }
    return input;
}

} // namespace

// What a helper does, and how it ends, gives the caller one outcome each;
// every limit ends the helper well before the others would.
TEST(BoundedProgramTest, EachWayAHelperEndsIsItsOutcome) {
    const std::string input = boundedProgramInput();
    struct Case {
        const char *what;
        std::vector<std::string> argv;
        std::string input;
        int processorSeconds;
        // Rows with 0 still run their programs, so 0 does not stand for an address space of no
        // bytes.
        std::int64_t addressBytes;
        int wallMilliseconds;
        // The limit is inclusive: input.size() bytes copied back under a limit of input.size() are
        // Done, and under a limit one byte lower they are Overran.
        std::size_t outputBytes;
        // Exit status 3 is Failed, while status 1 and death by a signal share Overran with the
        // exceeded limits.
        BoundedProgram::Outcome outcome;
        // Stays empty for each outcome but Done: the "half" printed before a failing exit is not
        // handed to the caller.
        std::string output;
        // The outcome comes before this, far below what the other limits
        // would let the helper take.
        long long withinMs;
    };
    // The row that closes its output separates end of output from end of program: the reader sees
    // end-of-file at once while the sleep goes on, so the wall-clock limit has to cover the wait
    // for the exit as well.
    const std::vector<Case> cases = {
        {"its input copied back whole",
         {"/bin/cat"},
         input,
         5,
         0,
         20000,
         input.size(),
         BoundedProgram::Outcome::Done,
         input,
         10000},
        {"no input, a little output", boundedProgramShell("printf drawn"), "", 5, 0, 20000, 64,
         BoundedProgram::Outcome::Done, "drawn", 10000},
        {"one byte more output than allowed",
         {"/bin/cat"},
         input,
         5,
         0,
         20000,
         input.size() - 1,
         BoundedProgram::Outcome::Overran,
         "",
         10000},
        {"its input left unread",
         {"/bin/true"},
         input,
         5,
         0,
         20000,
         64,
         BoundedProgram::Outcome::Done,
         "",
         10000},
        {"the status that refuses the input", boundedProgramShell("printf half; exit 3"), "", 5, 0,
         20000, 64, BoundedProgram::Outcome::Failed, "", 10000},
        {"another failing status", boundedProgramShell("printf half; exit 1"), "", 5, 0, 20000, 64,
         BoundedProgram::Outcome::Overran, "", 10000},
        {"a crash", boundedProgramShell("kill -SEGV $$"), "", 5, 0, 20000, 64,
         BoundedProgram::Outcome::Overran, "", 10000},
        {"past its processor time", boundedProgramShell("while :; do :; done"), "", 1, 0, 20000, 64,
         BoundedProgram::Outcome::Overran, "", 6000},
        {"past its wall-clock time",
         {"/bin/sleep", "30"},
         "",
         5,
         0,
         300,
         64,
         BoundedProgram::Outcome::Overran,
         "",
         3000},
        {"its output closed, still running",
         boundedProgramShell("printf early; exec >&-; exec /bin/sleep 30"), "", 5, 0, 300, 64,
         BoundedProgram::Outcome::Overran, "", 3000},
        {"more memory than its address space",
         {"/usr/bin/python3", "-c", "b = bytearray(400 * 1024 * 1024); print(len(b))"},
         "",
         5,
         std::int64_t(120) * 1024 * 1024,
         20000,
         64,
         BoundedProgram::Outcome::Overran,
         "",
         10000},
        {"a program that is not there",
         {"/nonexistent/quillo-helper"},
         input,
         5,
         0,
         20000,
         64,
         BoundedProgram::Outcome::NotStarted,
         "",
         10000},
        {"no program", {}, "", 5, 0, 20000, 64, BoundedProgram::Outcome::NotStarted, "", 1000},
    };
    // With a null new action sigaction() changes nothing and just reports the present handling.
    struct sigaction before = {};
    ASSERT_EQ(::sigaction(SIGPIPE, nullptr, &before), 0);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        BoundedProgram::Limits limits;
        limits.processorSeconds = c.processorSeconds;
        limits.addressBytes = c.addressBytes;
        limits.wallMilliseconds = c.wallMilliseconds;
        limits.outputBytes = c.outputBytes;
        // Text left in the variable shows whether run() clears it when there is no output to give.
        std::string output = "left from before";
        const auto started = BoundedProgramClock::now();
        EXPECT_EQ(BoundedProgram::run(c.argv, c.input, limits, output), c.outcome);
        // Shows which limit ended the helper: the endless loop has 1 s of processor time and must
        // end within 6 s, long before its 20 s of wall-clock time.
        EXPECT_LT(boundedProgramTestMs(started), c.withinMs);
        // Size and content are checked apart, and the content as a plain truth value, so that a
        // mismatch does not print a mebibyte of text.
        EXPECT_EQ(output.size(), c.output.size());
        EXPECT_TRUE(output == c.output);
    }
    // A helper that left without reading its input did not end the caller
    // through its pipe, and the caller's own handling of that signal is
    // back as it was.
    struct sigaction now = {};
    ASSERT_EQ(::sigaction(SIGPIPE, nullptr, &now), 0);
    EXPECT_EQ(now.sa_handler, before.sa_handler);
}
