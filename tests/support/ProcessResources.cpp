/*
 * Takes three readings of the running process: one by walking its address space, one from the
 * system's counters, and one by briefly using up a resource to count it.
 */
#include "ProcessResources.h"

#include <vector>

#include <windows.h>
#include <psapi.h>

namespace TestSupport {

size_t committedPrivateBytes()
{
    size_t committed = 0;
    MEMORY_BASIC_INFORMATION region;
    // Each query starts where the last region ended; past the highest user address VirtualQuery
    // returns 0, which ends the walk.
    for (const char* address = nullptr; VirtualQuery(address, &region, sizeof(region)) == sizeof(region);
         address = static_cast<const char*>(region.BaseAddress) + region.RegionSize) {
        if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE)
            committed += region.RegionSize;
    }
    return committed;
}

size_t workingSetBytes()
{
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof(counters);
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters));
    return counters.WorkingSetSize;
}

size_t freeTlsSlots()
{
    std::vector<DWORD> taken;
    for (DWORD index = TlsAlloc(); index != TLS_OUT_OF_INDEXES; index = TlsAlloc())
        taken.push_back(index);
    // Freed only after counting: a slot released inside the first loop would be handed out again
    // without end.
    for (DWORD index : taken)
        TlsFree(index);
    return taken.size();
}

} // namespace TestSupport
