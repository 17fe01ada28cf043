// A host for the library's entry tests: opens a handle without a window (refused by the Direct3D 11
// renderer with its own lines), then one on a window, draws a frame and closes it. Everything the
// library logs goes to standard output. With the argument "reload" it then frees the library, loads it
// again and does all of that once more.
#include <cstring>

#include "NorvakApi.h"
#include "TestWindow.h"

namespace {

// Loads the library and draws through it; 0 when all went well, else the exit code that says why.
int loadAndDraw(NorvakApi& api)
{
    if (!api.load())
        return 2;
    // Refused by the Direct3D 11 renderer; the DirectDraw one may bind to no window at all.
    if (void* unbound = api.open(nullptr))
        api.close(unbound);
    TestSupport::TestWindow window(64, 48);
    void* handle = api.open(window.handle());
    if (handle == nullptr)
        return 3;
    TestSupport::YuvFrame frame(32, 32);
    const VideoFrameInfo info = frame.info();
    const int result = api.render(handle, &info);
    api.close(handle);
    return result == 1 ? 0 : 4;
}

} // namespace

int main(int argc, char** argv)
{
    NorvakApi api;
    const int drawn = loadAndDraw(api);
    if (drawn != 0 || argc < 2 || strcmp(argv[1], "reload") != 0)
        return drawn;
    FreeLibrary(api.module);
    return loadAndDraw(api);
}
