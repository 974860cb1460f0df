#ifndef FUZZHEAPBUDGET_H
#define FUZZHEAPBUDGET_H

// The heap one fuzz input holds at its peak: the bytes the program asked
// for, counted by the sanitizer's allocator hooks, so that neither the
// sanitizer's redzones and shadow nor its quarantine of freed blocks count
// against the device's budget. Used by the standalone seed driver and by
// the libFuzzer targets' wrapper (FuzzHeapBudget.cpp).
#include <atomic>
#include <cstddef>

// The sanitizer's allocator interface (GCC ships no header for it); absent
// from a build without the sanitizers, where the heap goes uncounted.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*mallocHook)(const volatile void *,
                                                                            std::size_t),
                                                         void (*freeHook)(const volatile void *))
    __attribute__((weak));
extern "C" std::size_t __sanitizer_get_allocated_size(const volatile void *pointer)
    __attribute__((weak));

// What the device gives one input.
constexpr double fuzzHeapBudgetMb = 150;

inline std::atomic<long long> &fuzzHeapLive() {
    static std::atomic<long long> live{0};
    return live;
}

inline std::atomic<long long> &fuzzHeapPeak() {
    static std::atomic<long long> peak{0};
    return peak;
}

inline void fuzzHeapMallocHook(const volatile void *, std::size_t size) {
    const long long grown = static_cast<long long>(size);
    const long long live = fuzzHeapLive().fetch_add(grown) + grown;
    std::atomic<long long> &peak = fuzzHeapPeak();
    long long seen = peak.load(std::memory_order_relaxed);
    while (live > seen && !peak.compare_exchange_weak(seen, live)) {
    }
}

inline void fuzzHeapFreeHook(const volatile void *pointer) {
    if (pointer != nullptr) {
        fuzzHeapLive().fetch_sub(static_cast<long long>(__sanitizer_get_allocated_size(pointer)));
    }
}

// Starts counting (once); false when the program has no sanitizer
// allocator to count with.
inline bool fuzzHeapCountStart() {
    static const bool counting =
        __sanitizer_install_malloc_and_free_hooks != nullptr &&
        __sanitizer_get_allocated_size != nullptr &&
        __sanitizer_install_malloc_and_free_hooks(fuzzHeapMallocHook, fuzzHeapFreeHook) != 0;
    return counting;
}

// The peak of one input, in MB above what was held when it started: call
// fuzzHeapInputStart() before the input and fuzzHeapInputPeakMb() after.
inline long long fuzzHeapInputStart() {
    const long long before = fuzzHeapLive().load();
    fuzzHeapPeak().store(before);
    return before;
}

inline double fuzzHeapInputPeakMb(long long before) {
    return static_cast<double>(fuzzHeapPeak().load() - before) / (1024.0 * 1024.0);
}

#endif // FUZZHEAPBUDGET_H
