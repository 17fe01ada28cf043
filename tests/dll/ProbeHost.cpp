// A host for the library's entry tests: opens a handle without a window (refused by the Direct3D 11
// renderer with its own lines), then one on a window, draws a frame and closes it. Everything the
// library logs goes to standard output. With the argument "unload" it then unloads the library, which
// must leave its log file closed.
#include <cstring>

#include "NorvakApi.h"
#include "TestWindow.h"

int main(int argc, char** argv)
{
    NorvakApi api;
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
    if (result != 1)
        return 4;
    if (argc > 1 && strcmp(argv[1], "unload") == 0) {
        FreeLibrary(api.module);
        if (GetModuleHandleA("Norvak.dll") != nullptr)
            return 5;
        // An open file cannot be deleted.
        if (!DeleteFileA("zephrasdk_log\\Norvak.log"))
            return 6;
    }
    return 0;
}
