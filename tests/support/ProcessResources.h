#ifndef NORVAK_TESTS_PROCESSRESOURCES_H
#define NORVAK_TESTS_PROCESSRESOURCES_H

#include <cstddef>

namespace TestSupport {

// The process's committed private memory in bytes: its heaps and other private allocations. Read
// from the address space, since Wine leaves the private-usage counter at 0.
size_t committedPrivateBytes();

// The process's working set in bytes (under Wine its resident memory, native libraries included).
size_t workingSetBytes();

// How many thread-local storage slots the process has left, counted by taking them all: a slot
// leaked above a freed one leaves the lowest free index alone.
size_t freeTlsSlots();

} // namespace TestSupport

#endif
