// A host that loads Norvak.dll itself, draws and unloads it again, as players do with renderer
// plug-ins: once the module is gone, nothing of it may be left in the process. Anything left behind
// (an exception handler, a TLS slot) points into unmapped memory, so each case runs in a process of
// its own, which says on its error output that it lived through the end.
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "NorvakApi.h"
#include "TestWindow.h"

namespace {

using TestSupport::TestWindow;
using TestSupport::YuvFrame;

// Load, open a handle on the window, draw one frame, close, unload. Empty on success.
std::string drawOnceAndUnload(HWND window)
{
    NorvakApi api;
    if (!api.load())
        return "Norvak.dll cannot be loaded";
    std::string failure;
    void* handle = api.open(window);
    if (handle == nullptr) {
        failure = "no handle";
    } else {
        YuvFrame frame(32, 32);
        frame.fill(81, 90, 240);
        const VideoFrameInfo info = frame.info();
        if (api.render(handle, &info) != 1)
            failure = "the frame was not drawn";
        api.close(handle);
    }
    FreeLibrary(api.module);
    if (GetModuleHandleA("Norvak.dll") != nullptr)
        failure += " the module is still loaded";
    return failure;
}

// Counted by taking them all: a slot leaked above a freed one leaves the lowest free index alone.
size_t freeTlsSlots()
{
    std::vector<DWORD> taken;
    for (DWORD index = TlsAlloc(); index != TLS_OUT_OF_INDEXES; index = TlsAlloc())
        taken.push_back(index);
    for (DWORD index : taken)
        TlsFree(index);
    return taken.size();
}

// A first cycle lets the system libraries that the library brings in make their lasting
// allocations; `cycles` more follow. Then what would reach a handler left behind: a C++ exception
// and debugger output.
[[noreturn]] void liveThroughUnloads(int cycles)
{
    TestWindow window(64, 48);
    std::string failure = drawOnceAndUnload(window.handle());
    const size_t tlsSlots = freeTlsSlots();
    for (int cycle = 0; cycle < cycles && failure.empty(); ++cycle)
        failure = drawOnceAndUnload(window.handle());
    // The statically linked threads runtime has no unload step: it keeps the one slot it takes on
    // each load. Every slot of the library's own must come back.
    const size_t left = freeTlsSlots();
    if (failure.empty() && left + static_cast<size_t>(cycles) < tlsSlots)
        failure = std::to_string(tlsSlots) + " free TLS slots before, " + std::to_string(left) + " after " +
                  std::to_string(cycles) + " loads";
    if (!failure.empty()) {
        fprintf(stderr, "%s\n", failure.c_str());
        exit(1);
    }
    try {
        throw std::runtime_error("after the unload");
    } catch (const std::runtime_error&) {
    }
    OutputDebugStringA("written after the unload\n");
    fprintf(stderr, "the host lives\n");
    exit(0);
}

TEST(Unload, HostLivesOnOnceTheLibraryIsGone)
{
    EXPECT_EXIT(liveThroughUnloads(0), ::testing::ExitedWithCode(0), "the host lives");
}

TEST(Unload, FiftyLoadsLeaveNothingBehind)
{
    EXPECT_EXIT(liveThroughUnloads(50), ::testing::ExitedWithCode(0), "the host lives");
}

} // namespace
