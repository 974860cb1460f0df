// Linked into every libFuzzer target (scripts/fuzz) with
// -Wl,--wrap=LLVMFuzzerTestOneInput: libFuzzer calls this for each input,
// and an input whose heap peak goes over the device's budget ends the run
// as a crash does, so libFuzzer keeps it as an artifact. libFuzzer's own
// limits do not see it: -malloc_limit_mb counts one allocation at a time,
// and -rss_limit_mb the whole process with the sanitizer's shadow, redzones
// and quarantine. QUILLO_FUZZ_HEAP_MB sets another budget.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <unistd.h>

#include "FuzzHeapBudget.h"

extern "C" int __real_LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size);

extern "C" int __wrap_LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    static const double budgetMb = [] {
        const char *given = std::getenv("QUILLO_FUZZ_HEAP_MB");
        const double asked = given != nullptr ? std::atof(given) : 0;
        return asked > 0 ? asked : fuzzHeapBudgetMb;
    }();
    fuzzHeapCountStart();
    const long long before = fuzzHeapInputStart();
    const int result = __real_LLVMFuzzerTestOneInput(data, size);
    const double peakMb = fuzzHeapInputPeakMb(before);
    if (peakMb > budgetMb) {
        std::fprintf(stderr,
                     "==%d== ERROR: an input held %.1f MB of heap at once, over the "
                     "device's budget of %.1f MB\n",
                     static_cast<int>(getpid()), peakMb, budgetMb);
        std::abort();
    }
    return result;
}
