#include "render/d3d11/D3DCompilerLoader.h"

#include <atomic>
#include <mutex>

#include "render/d3d11/D3D11Log.h"
#include "render/d3d11/D3D11SharedDevice.h"

pD3DCompile s_pfnD3DCompile = NULL;

namespace {

// Only ever set; the entry point is stored before it.
std::atomic<bool> s_compilerLoaded(false);

} // namespace

bool LoadD3dcompiler()
{
    if (s_compilerLoaded.load(std::memory_order_acquire))
        return true;
    std::lock_guard<std::mutex> lock(s_compilerMutex);
    if (s_compilerLoaded.load(std::memory_order_relaxed))
        return true;
    HMODULE module = LoadLibraryA("d3dcompiler_47.dll");
    if (module == NULL) {
        RENDER_LOG(Ormix::Direr::logLevelError, D3D11_LOG_SOURCE, "LoadD3dcompiler", 482,
                   "Load d3dcompiler_47 library failed.");
        return false;
    }
    s_pfnD3DCompile = reinterpret_cast<pD3DCompile>(reinterpret_cast<void*>(GetProcAddress(module, "D3DCompile")));
    if (s_pfnD3DCompile == NULL) {
        RENDER_LOG(Ormix::Direr::logLevelError, D3D11_LOG_SOURCE, "LoadD3dcompiler", 489,
                   "Load D3DCompile interface failed.");
        return false;
    }
    s_compilerLoaded.store(true, std::memory_order_release);
    return true;
}
