// A fuzz target that does what its input names, for the test of the
// standalone driver's budgets (fuzz/support/test-budgets.sh): "heap N"
// holds N MB at once, "reserve N" holds N MB it never touches, "spin N" computes for N ms of
// processor time, "wait N" sleeps N ms; anything else returns at once.
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

double fuzzBudgetProbeProcessorMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string input(reinterpret_cast<const char *>(data), size);
    const std::size_t space = input.find(' ');
    if (space == std::string::npos) {
        return 0;
    }
    const std::string verb = input.substr(0, space);
    const long amount = std::atol(input.c_str() + space + 1);
    if (verb == "heap") {
        // Touched, in blocks, so that the resident size grows with it.
        std::vector<std::vector<char>> blocks;
        for (long i = 0; i < amount; ++i) {
            blocks.emplace_back(1024 * 1024, static_cast<char>(i));
        }
    } else if (verb == "reserve") {
        // Asked for and held, never written: the resident size stays as it
        // was, and only the count of the heap sees it.
        std::vector<void *> blocks;
        for (long i = 0; i < amount; ++i) {
            blocks.push_back(std::malloc(1024 * 1024));
        }
        volatile std::size_t held = blocks.size();
        for (void *block : blocks) {
            std::free(block);
        }
        static_cast<void>(held);
    } else if (verb == "spin") {
        const double end = fuzzBudgetProbeProcessorMs() + static_cast<double>(amount);
        volatile unsigned sink = 0;
        while (fuzzBudgetProbeProcessorMs() < end) {
            sink = sink + 1;
        }
    } else if (verb == "wait") {
        usleep(static_cast<useconds_t>(amount) * 1000);
    }
    return 0;
}
