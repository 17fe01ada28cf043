#ifndef NORVAK_BENCH_SOAK_CYCLEMEMORY_H
#define NORVAK_BENCH_SOAK_CYCLEMEMORY_H

#include <functional>

// Runs cycle(1) .. cycle(count) and prints, every reportEvery cycles, the process's working set
// (under Wine its resident memory, the native graphics libraries included), its committed private
// memory (the Windows side's heaps) and its free thread-local storage slots, with their growth per
// cycle; at the end the growth per cycle after the first reportEvery, which warm up the device and
// the caches. A cycle returns false when it failed; the result is the number of failed cycles.
int runCycles(const char* title, int count, int reportEvery, const std::function<bool(int cycle)>& cycle);

#endif
