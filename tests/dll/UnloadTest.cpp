// A host that loads Norvak.dll itself, draws and frees it again, round after round, as players do
// that load the renderer for each clip: the host must live, and no round may keep a thread-local
// slot or memory of the process. Each case runs in a process of its own, which says on its error
// output that it lived through the end.
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "NorvakApi.h"
#include "ProcessResources.h"
#include "TestWindow.h"

namespace {

using TestSupport::TestWindow;
using TestSupport::YuvFrame;

// Load, open a handle on the window, draw one frame, close, free. Empty on success.
std::string drawOnceAndFree(HWND window)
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
    return failure;
}

std::string loadAndFree()
{
    HMODULE module = LoadLibraryA("Norvak.dll");
    if (module == nullptr)
        return "Norvak.dll cannot be loaded";
    FreeLibrary(module);
    return "";
}

// The first rounds let the system libraries that the library brings in make their lasting
// allocations, and the device its caches.
const int warmUpRounds = 10;
// What a round of loading and freeing alone may keep, allowing for the heaps' own bookkeeping.
const size_t committedBytesPerRound = 1024;

// After the warm-up, drawingRounds rounds that draw and loadingRounds that only load and free; then
// what would reach anything of the library left registered: a C++ exception and debugger output.
[[noreturn]] void liveThroughReloads(int drawingRounds, int loadingRounds)
{
    TestWindow window(64, 48);
    std::string failure;
    for (int round = 0; round < warmUpRounds && failure.empty(); ++round)
        failure = drawOnceAndFree(window.handle());
    const size_t tlsSlots = TestSupport::freeTlsSlots();
    // Empty while the process has as many free TLS slots as after the warm-up.
    auto slotsTaken = [tlsSlots](const std::string& rounds) {
        const size_t left = TestSupport::freeTlsSlots();
        return left == tlsSlots ? std::string()
                                : std::to_string(tlsSlots) + " free TLS slots before, " + std::to_string(left) +
                                      " after " + rounds;
    };
    for (int round = 0; round < drawingRounds && failure.empty(); ++round)
        failure = drawOnceAndFree(window.handle());
    if (failure.empty())
        failure = slotsTaken(std::to_string(drawingRounds) + " rounds that draw");
    const size_t committed = TestSupport::committedPrivateBytes();
    for (int round = 0; round < loadingRounds && failure.empty(); ++round)
        failure = loadAndFree();
    const size_t committedAfter = TestSupport::committedPrivateBytes();
    if (failure.empty())
        failure = slotsTaken(std::to_string(loadingRounds) + " more rounds that load and free");
    if (failure.empty() && loadingRounds > 0 && committedAfter > committed + committedBytesPerRound * loadingRounds)
        failure = std::to_string((committedAfter - committed) / loadingRounds) +
                  " committed bytes kept per round that loads and frees";
    if (!failure.empty()) {
        fprintf(stderr, "%s\n", failure.c_str());
        exit(1);
    }
    try {
        throw std::runtime_error("after the library was freed");
    } catch (const std::runtime_error&) {
    }
    OutputDebugStringA("written after the library was freed\n");
    fprintf(stderr, "the host lives\n");
    exit(0);
}

TEST(Unload, HostLivesOnceTheLibraryIsFreed)
{
    EXPECT_EXIT(liveThroughReloads(0, 0), ::testing::ExitedWithCode(0), "the host lives");
}

TEST(Unload, HundredsOfReloadsKeepNoSlotAndNoMemory)
{
    EXPECT_EXIT(liveThroughReloads(NORVAK_DRAWING_ROUNDS, 300), ::testing::ExitedWithCode(0), "the host lives");
}

} // namespace
