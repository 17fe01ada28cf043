#include "direr/direr3/Unload.h"

#include "LogFile.h"
#include "NeverDestroyed.h"

namespace Ormix {
namespace Direr {

std::atomic<LastingObject*> lastingObjects{nullptr};

void releaseForUnload()
{
    closeLogFile();
    // Newest first: an object may use those built before it, never those built after.
    for (LastingObject* entry = lastingObjects.exchange(nullptr, std::memory_order_acquire); entry != nullptr;) {
        LastingObject* next = entry->next;
        entry->destroy(entry);
        entry = next;
    }
}

} // namespace Direr
} // namespace Ormix
