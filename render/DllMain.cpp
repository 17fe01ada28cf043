// The library's entry: on its first load it keeps itself loaded, points the logger at the host's
// folder and reads the log level from the host's configuration file.
#include <cstdlib>
#include <cstring>
#include <string>

#include <windows.h>

#include "direr/direr3/LogConfig.h"
#include "direr/direr3/PrintLog.h"
#include "render/LoadDependLibrary.h"
#include "render/SFSystem.h"
#include "render/d3d11/D3D11SharedDevice.h"

namespace {

// Hosts that load the library for each clip and free it after would lose, on every round, what the
// statically linked runtime makes per load and never gives back (a thread-local slot of the process
// among them, so that loading ends in abort() after about a thousand rounds). Kept loaded, the
// library is made once: a FreeLibrary leaves it in place, and the next LoadLibrary finds it as it was,
// configured and with its log file open. A pin cannot fail for the library's own address.
void keepLoaded(HINSTANCE module)
{
    HMODULE pinned = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                       reinterpret_cast<LPCWSTR>(module), &pinned);
}

void configureLogger(HINSTANCE module)
{
    using namespace Ormix::Direr;
    CLoadDependLibrary::SetModuleHandle(module);
    char folder[1024];
    memset(folder, 0, sizeof(folder));
    CSFSystem::GetModulePath(nullptr, folder, sizeof(folder));

    std::string logPath = std::string(folder) + "zephrasdk_log\\Norvak.log";
    const char* pathCommand[] = {"-logpath", logPath.c_str()};
    setLogFilter(2, const_cast<char**>(pathCommand));
    const char* sizeCommand[] = {"-logsize", "51200"};
    setLogFilter(2, const_cast<char**>(sizeCommand));

    PrintOptions options;
    memset(&options, 0, sizeof(options));
    options.hideThreadId = 1;
    options.hideVersion = 1;
    options.showDate = 1;
    options.showMilliseconds = 1;
    setPrintOptions(options);
    setLogLevel(logLevelFatal);

    const std::string configPath = std::string(folder) + "ZephraConfig.ini";
    char level[64];
    memset(level, 0, sizeof(level));
    if (GetPrivateProfileStringA("DEBUG", "loglevel", "", level, sizeof(level), configPath.c_str()) != 0)
        setLogLevel(atoi(level));
}

} // namespace

BOOL WINAPI DllMain(HINSTANCE hinstDLL, DWORD reason, LPVOID reserved)
{
    if (reason == DLL_PROCESS_ATTACH) {
        keepLoaded(hinstDLL);
        try {
            configureLogger(hinstDLL);
        } catch (...) {
            // The logger keeps its defaults; loading must not fail over it.
        }
    } else if (reason == DLL_PROCESS_DETACH && reserved != nullptr) {
        // The process is ending (the library is never unloaded before): the statics destroyed
        // after this must not wait for threads that no longer run.
        CD3D11SharedDevice::GetInstance()->AbandonAtProcessExit();
    }
    return TRUE;
}
