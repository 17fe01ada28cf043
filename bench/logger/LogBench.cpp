// What a log call costs: one dropped by the level filter, and one printed with the library entry's
// print options to the default output while standard output goes to a file.
#include <chrono>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include "direr/direr3/LogConfig.h"
#include "direr/direr3/PrintLog.h"

namespace {

using namespace Ormix::Direr;
using Clock = std::chrono::steady_clock;

// Times the whole loop and divides by count, so the loop's own cost is in the figure and count
// must be above zero. The index handed to call makes the logged text differ from call to call.
template <typename Call>
double nanosecondsPerCall(int count, Call call)
{
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < count; ++i)
        call(i);
    return std::chrono::duration<double, std::nano>(Clock::now() - start).count() / count;
}

void useEntryOptions()
{
    PrintOptions options;
    // The struct starts uninitialised, so the options not set below get their zero from here.
    memset(&options, 0, sizeof(options));
    options.hideThreadId = 1;
    options.hideVersion = 1;
    options.showDate = 1;
    options.showMilliseconds = 1;
    setPrintOptions(options);
}

} // namespace

int main()
{
    useEntryOptions();
    setLogLevel(logLevelInfo);
    const int droppedCalls = 50000000;
    const double dropped = nanosecondsPerCall(droppedCalls, [](int i) {
        logPrint(logLevelDebug, "ZEPHRASDK", "D3DX11Render", "CD3D11Render::Render", 669, "Unknown",
                 "[%s:%d] tid:%d, frame %d\n", "D3DX11Render", 669, 1234, i);
    });

    // Text still buffered has to leave before descriptor 1 changes, or it would land in
    // logbench.out.
    fflush(stdout);
    // The duplicate keeps the original output reachable for the restore after the run.
    const int saved = _dup(1);
    const int sink = _open("logbench.out", _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY, _S_IREAD | _S_IWRITE);
    _dup2(sink, 1);
    // Descriptor 1 now refers to the file on its own, so this second descriptor is no longer
    // needed.
    _close(sink);
    const int printedCalls = 200000;
    const double printed = nanosecondsPerCall(printedCalls, [](int i) {
        logPrint(logLevelError, "ZEPHRASDK", "D3DX11Render", "CD3D11Render::Render", 669, "Unknown",
                 "[%s:%d] tid:%d, frame %d\n", "D3DX11Render", 669, 1234, i);
    });
    // Whatever the stdio buffer still holds must go out while descriptor 1 means the file; after
    // the restore it would mix with the results.
    fflush(stdout);
    _dup2(saved, 1);
    _close(saved);

    printf("dropped by the level filter: %8.2f ns per call (%d calls)\n", dropped, droppedCalls);
    printf("printed to the default output: %8.0f ns per call (%d calls, standard output to logbench.out)\n",
           printed, printedCalls);
    return 0;
}
