#include "CycleMemory.h"

#include <chrono>
#include <cstdio>
#include <cstring>

#include <windows.h>
#include <psapi.h>

namespace {

const int reportEvery = 100;

struct Memory {
    double workingSetKb;
    double privateKb;
};

Memory memoryNow()
{
    PROCESS_MEMORY_COUNTERS counters;
    memset(&counters, 0, sizeof(counters));
    counters.cb = sizeof(counters);
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters));
    // Wine reports no private usage in the counters; the address space tells it.
    SIZE_T committed = 0;
    MEMORY_BASIC_INFORMATION region;
    for (const char* address = nullptr; VirtualQuery(address, &region, sizeof(region)) == sizeof(region);
         address = static_cast<const char*>(region.BaseAddress) + region.RegionSize) {
        if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE)
            committed += region.RegionSize;
    }
    return {counters.WorkingSetSize / 1024.0, committed / 1024.0};
}

double perCycle(double fromKb, double toKb, int cycles)
{
    return (toKb - fromKb) * 1024.0 / cycles;
}

} // namespace

int runCycles(const char* title, int count, const std::function<bool(int cycle)>& cycle)
{
    printf("%s, %d cycles (growth in bytes per cycle):\n", title, count);
    printf("  %6s %16s %8s %12s %8s %9s\n", "cycle", "working set KB", "growth", "private KB", "growth", "ms/cycle");
    fflush(stdout);
    int failures = 0;
    Memory warm = memoryNow();
    Memory last = warm;
    auto start = std::chrono::steady_clock::now();
    for (int i = 1; i <= count; ++i) {
        failures += cycle(i) ? 0 : 1;
        if (i % reportEvery != 0)
            continue;
        const Memory now = memoryNow();
        const auto end = std::chrono::steady_clock::now();
        printf("  %6d %16.0f %8.0f %12.0f %8.0f %9.1f\n", i, now.workingSetKb,
               perCycle(last.workingSetKb, now.workingSetKb, reportEvery), now.privateKb,
               perCycle(last.privateKb, now.privateKb, reportEvery),
               std::chrono::duration<double, std::milli>(end - start).count() / reportEvery);
        fflush(stdout);
        if (i == reportEvery)
            warm = now;
        last = now;
        start = end;
    }
    const int measured = (count / reportEvery - 1) * reportEvery;
    if (measured > 0)
        printf("  after cycle %d: %.0f bytes of working set and %.0f private bytes per cycle; %d failed cycles\n",
               reportEvery, perCycle(warm.workingSetKb, last.workingSetKb, measured),
               perCycle(warm.privateKb, last.privateKb, measured), failures);
    fflush(stdout);
    return failures;
}
