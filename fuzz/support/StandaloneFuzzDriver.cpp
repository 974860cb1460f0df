// Runs a fuzz target without libFuzzer: every file named (or every file of
// a folder named) goes once through LLVMFuzzerTestOneInput. The test build
// runs each target's seeds this way under its own sanitizers, so a target
// that no longer builds or that fails on its seeds fails a test.
//
// Each input is held to the device's budgets, as scripts/fuzz holds a
// fuzzing run to them: an input that makes a parser take more memory or
// time than the device has fails the run as a crash does. The device
// gives one input 150 MB and 10 seconds. Under the sanitizers the same
// work takes more of both, so the measures are adjusted:
//   - heap: the bytes the program asked for and still holds, counted by the
//     sanitizer's allocator hooks, at most 150 MB above what the input
//     started with (the sanitizer's redzones and shadow are not counted);
//   - resident memory: the peak of the input (the kernel's high-water mark,
//     reset before each input) at most 450 MB above where it started, the
//     sanitizer's shadow, redzones and freed-memory quarantine included;
//   - processor time: at most 30 s (the sanitized -O1 build runs a few
//     times slower than the release one), and a watchdog ends an input
//     still running after 120 s of wall time, however idle (a busy CI
//     machine stretches wall time, not processor time).
// QUILLO_FUZZ_BUDGET_SCALE=N multiplies every budget (a slower machine,
// another sanitizer), QUILLO_FUZZ_WALL_SCALE=N the watchdog's wall time
// once more (a machine loaded far past its processors stretches it, and
// nothing else); the largest measures of the run are printed at its end.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "FuzzHeapBudget.h"
#include "StandaloneFuzzWatchdog.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size);

namespace {

constexpr double megabyte = 1024.0 * 1024.0;
constexpr double residentBudgetMb = 450;
constexpr double processorBudgetSeconds = 30;
constexpr double wallBudgetSeconds = 120;

// "VmRSS" or "VmHWM" of /proc/self/status, in bytes (0 when unreadable).
long long standaloneFuzzStatus(const char *field) {
    std::FILE *file = std::fopen("/proc/self/status", "r");
    if (file == nullptr) {
        return 0;
    }
    char line[256];
    long long kilobytes = 0;
    const std::size_t length = std::strlen(field);
    while (std::fgets(line, sizeof line, file) != nullptr) {
        if (std::strncmp(line, field, length) == 0 && line[length] == ':') {
            kilobytes = std::atoll(line + length + 1);
            break;
        }
    }
    std::fclose(file);
    return kilobytes * 1024;
}

// Starts the kernel's resident high-water mark again from the current size.
void standaloneFuzzResetResidentPeak() {
    std::FILE *file = std::fopen("/proc/self/clear_refs", "w");
    if (file != nullptr) {
        std::fputs("5", file);
        std::fclose(file);
    }
}

double standaloneFuzzProcessorSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

bool standaloneFuzzRead(const std::string &path, std::vector<std::uint8_t> &bytes) {
    std::FILE *file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return false;
    }
    bytes.clear();
    std::uint8_t chunk[65536];
    for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, file)) > 0;) {
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    const bool ok = std::ferror(file) == 0;
    std::fclose(file);
    return ok;
}

// The files to run: a folder gives its regular files in name order.
bool standaloneFuzzInputs(const std::string &path, std::vector<std::string> &inputs) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) {
        return false;
    }
    if (!S_ISDIR(status.st_mode)) {
        inputs.push_back(path);
        return true;
    }
    DIR *folder = opendir(path.c_str());
    if (folder == nullptr) {
        return false;
    }
    std::vector<std::string> names;
    while (const dirent *entry = readdir(folder)) {
        const std::string name = entry->d_name;
        const std::string full = path + "/" + name;
        if (stat(full.c_str(), &status) == 0 && S_ISREG(status.st_mode)) {
            names.push_back(full);
        }
    }
    closedir(folder);
    std::sort(names.begin(), names.end());
    inputs.insert(inputs.end(), names.begin(), names.end());
    return true;
}

// The largest of one measure over the run, and the input it came from.
struct StandaloneFuzzLargest {
    double value = 0;
    std::string input;
    void offer(double measured, const std::string &from) {
        if (measured >= value) {
            value = measured;
            input = from;
        }
    }
};

} // namespace

int main(int argc, char **argv) {
    std::vector<std::string> inputs;
    for (int i = 1; i < argc; ++i) {
        if (!standaloneFuzzInputs(argv[i], inputs)) {
            std::fprintf(stderr, "cannot read %s\n", argv[i]);
            return 2;
        }
    }
    // No seeds: the empty input, which every target must take.
    if (argc < 2) {
        inputs.push_back(std::string());
    }
    double scale = 1;
    if (const char *given = std::getenv("QUILLO_FUZZ_BUDGET_SCALE")) {
        const double asked = std::atof(given);
        scale = asked > 0 ? asked : 1;
    }
    double wallScale = 1;
    if (const char *given = std::getenv("QUILLO_FUZZ_WALL_SCALE")) {
        const double asked = std::atof(given);
        wallScale = asked > 0 ? asked : 1;
    }
    const bool heapCounted = fuzzHeapCountStart();
    StandaloneFuzzWatchdog watchdog(wallBudgetSeconds * scale * wallScale);
    StandaloneFuzzLargest heap;
    StandaloneFuzzLargest resident;
    StandaloneFuzzLargest processor;
    int overBudget = 0;
    std::vector<std::uint8_t> bytes;
    for (const std::string &input : inputs) {
        if (!input.empty() && !standaloneFuzzRead(input, bytes)) {
            std::fprintf(stderr, "cannot read %s\n", input.c_str());
            return 2;
        }
        std::fprintf(stderr, "running %s (%zu bytes)\n", input.c_str(), bytes.size());
        // A target may keep the pointer it is given for no longer than the
        // call, as under libFuzzer; an empty input gets a valid pointer too.
        std::vector<std::uint8_t> copy(bytes);
        static std::uint8_t none = 0;
        standaloneFuzzResetResidentPeak();
        const long long residentBefore = standaloneFuzzStatus("VmRSS");
        const long long heapBefore = fuzzHeapInputStart();
        const double processorBefore = standaloneFuzzProcessorSeconds();
        watchdog.start(input);
        LLVMFuzzerTestOneInput(copy.empty() ? &none : copy.data(), copy.size());
        watchdog.stop();
        const double processorSeconds = standaloneFuzzProcessorSeconds() - processorBefore;
        const double heapMb = fuzzHeapInputPeakMb(heapBefore);
        const double residentMb =
            static_cast<double>(std::max(0LL, standaloneFuzzStatus("VmHWM") - residentBefore)) /
            megabyte;
        heap.offer(heapMb, input);
        resident.offer(residentMb, input);
        processor.offer(processorSeconds, input);
        if (heapMb > fuzzHeapBudgetMb * scale || residentMb > residentBudgetMb * scale ||
            processorSeconds > processorBudgetSeconds * scale) {
            std::fprintf(stderr,
                         "over budget: %s took %.0f MB of heap (budget %.0f), %.0f MB resident "
                         "(budget %.0f) and %.1f s of processor time (budget %.0f)\n",
                         input.c_str(), heapMb, fuzzHeapBudgetMb * scale, residentMb,
                         residentBudgetMb * scale, processorSeconds,
                         processorBudgetSeconds * scale);
            ++overBudget;
        }
    }
    std::fprintf(stderr,
                 "%zu inputs run; the most heap %.1f MB (%s)%s, resident %.1f MB (%s), "
                 "processor time %.2f s (%s)\n",
                 inputs.size(), heap.value, heap.input.c_str(),
                 heapCounted ? "" : " (not counted without the sanitizers)", resident.value,
                 resident.input.c_str(), processor.value, processor.input.c_str());
    if (overBudget > 0) {
        std::fprintf(stderr, "%d inputs over the device's budgets\n", overBudget);
        return 1;
    }
    return 0;
}
