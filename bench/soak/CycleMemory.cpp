/*
 * Runs a caller's cycle repeatedly and samples the process's memory and free TLS slots at fixed
 * intervals. Each report is compared with the one before it, and the closing summary compares the
 * last report with the first, so warm-up growth stays out of it. Failed cycles are counted but do
 * not stop the run.
 */
#include "CycleMemory.h"

#include <chrono>
#include <cstdio>

#include "ProcessResources.h"

namespace {

struct Resources {
    double workingSetKb;
    double privateKb;
    long long freeTlsSlots;
};

Resources resourcesNow()
{
    return {TestSupport::workingSetBytes() / 1024.0, TestSupport::committedPrivateBytes() / 1024.0,
            static_cast<long long>(TestSupport::freeTlsSlots())};
}

// Turns a difference in kilobytes into bytes per cycle: from 1000 to 1050 KB over 100 cycles is 50
// * 1024 / 100 = 512.
double perCycle(double fromKb, double toKb, int cycles)
{
    return (toKb - fromKb) * 1024.0 / cycles;
}

} // namespace

int runCycles(const char* title, int count, int reportEvery, const std::function<bool(int cycle)>& cycle)
{
    printf("%s, %d cycles (growth in bytes per cycle):\n", title, count);
    printf("  %6s %16s %8s %12s %8s %9s %9s\n", "cycle", "working set KB", "growth", "private KB", "growth",
           "free TLS", "ms/cycle");
    fflush(stdout);
    int failures = 0;
    Resources warm = resourcesNow();
    Resources last = warm;
    auto start = std::chrono::steady_clock::now();
    for (int i = 1; i <= count; ++i) {
        failures += cycle(i) ? 0 : 1;
        if (i % reportEvery != 0)
            continue;
        // The time is taken before sampling and printing, and start is reset after them, so
        // ms/cycle leaves the reporting out.
        const auto end = std::chrono::steady_clock::now();
        const Resources now = resourcesNow();
        printf("  %6d %16.0f %8.0f %12.0f %8.0f %9lld %9.1f\n", i, now.workingSetKb,
               perCycle(last.workingSetKb, now.workingSetKb, reportEvery), now.privateKb,
               perCycle(last.privateKb, now.privateKb, reportEvery), now.freeTlsSlots,
               std::chrono::duration<double, std::milli>(end - start).count() / reportEvery);
        fflush(stdout);
        if (i == reportEvery)
            warm = now;
        last = now;
        start = std::chrono::steady_clock::now();
    }
    // Cycles between the first and last report: 1050 cycles reported every 100 give (10 - 1) * 100
    // = 900. With fewer than two reports this is not positive and the summary is skipped.
    const int measured = (count / reportEvery - 1) * reportEvery;
    if (measured > 0)
        printf("  after cycle %d: %.0f bytes of working set and %.0f private bytes per cycle, %lld TLS slots"
               " taken; %d failed cycles\n",
               reportEvery, perCycle(warm.workingSetKb, last.workingSetKb, measured),
               perCycle(warm.privateKb, last.privateKb, measured), warm.freeTlsSlots - last.freeTlsSlots,
               failures);
    fflush(stdout);
    return failures;
}
