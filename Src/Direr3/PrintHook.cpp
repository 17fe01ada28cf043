#include "direr/direr3/PrintHook.h"

#include <list>

#include "direr/direr3/Mutex.h"

#include "LogStages.h"
#include "NeverDestroyed.h"
#include "PrintInternal.h"

namespace Ormix {
namespace Direr {

namespace {

typedef std::list<PrintHook> PrintHookList;

PrintHook& primaryPrintHook()
{
    static NeverDestroyed<PrintHook> hook;
    return hook.get();
}

// Only held while the 32-byte primary hook is copied, so a replacement never meets a half-read record.
CMutex& primaryPrintHookMutex()
{
    static NeverDestroyed<CMutex> mutex;
    return mutex.get();
}

PrintHookList& printHookList()
{
    static NeverDestroyed<PrintHookList> list;
    return list.get();
}

CMutex& printHookListMutex()
{
    static NeverDestroyed<CMutex> mutex;
    return mutex.get();
}

PrintHook currentPrimaryHook()
{
    PrintHook& hook = primaryPrintHook();
    CScopedLock lock(primaryPrintHookMutex());
    return hook;
}

} // namespace

int setPrintHook(const PrintHook& hook)
{
    PrintHook& primary = primaryPrintHook();
    CScopedLock lock(primaryPrintHookMutex());
    primary = hook;
    return 0;
}

bool attachPrintHook(const PrintHook& hook)
{
    PrintHookList& list = printHookList();
    CScopedLock lock(printHookListMutex());
    for (const PrintHook& attached : list) {
        if (attached == hook)
            return false;
    }
    list.push_back(hook);
    return true;
}

bool detachPrintHook(const PrintHook& hook)
{
    PrintHookList& list = printHookList();
    CScopedLock lock(printHookListMutex());
    for (PrintHookList::iterator it = list.begin(); it != list.end(); ++it) {
        if (*it == hook) {
            list.erase(it);
            return true;
        }
    }
    return false;
}

void dispatchLogLine(int level, const char* line)
{
    const PrintHook primary = currentPrimaryHook();
    if (primary.empty())
        defaultPrintOutput(level, line);
    else
        primary.invoke(line);

    // Hooks run on a copy without the lock, so they may attach or detach hooks (themselves
    // included); such a change applies from the next text on.
    PrintHookList hooks;
    {
        PrintHookList& list = printHookList();
        CScopedLock lock(printHookListMutex());
        hooks = list;
    }
    for (const PrintHook& hook : hooks)
        hook.invoke(line);
}

} // namespace Direr
} // namespace Ormix
