// The library's entry: on load it points the logger at the host's folder and reads the log level
// from the host's configuration file.
#include <cstdlib>
#include <cstring>
#include <string>

#include <windows.h>

#include "direr/direr3/LogConfig.h"
#include "direr/direr3/PrintLog.h"
#include "direr/direr3/Unload.h"
#include "render/LoadDependLibrary.h"
#include "render/SFSystem.h"
#include "render/d3d11/D3D11SharedDevice.h"
#include "render/ddraw/FaultGuard.h"

namespace {

// Set when FreeLibrary unloads the library, as against the end of the process.
bool unloading = false;

// Built before every other static of the library, hence destroyed after all of them, by the exit
// list that the runtime runs once DllMain has seen the detach.
struct FoundationRelease {
    ~FoundationRelease()
    {
        if (unloading)
            Ormix::Direr::releaseForUnload();
    }
} foundationRelease __attribute__((init_priority(101)));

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
        try {
            configureLogger(hinstDLL);
        } catch (...) {
            // The logger keeps its defaults; loading must not fail over it.
        }
    } else if (reason == DLL_PROCESS_DETACH && reserved != nullptr) {
        // The process is ending (not a FreeLibrary): the statics destroyed after this must not
        // wait for threads that no longer run.
        CD3D11SharedDevice::GetInstance()->AbandonAtProcessExit();
    } else if (reason == DLL_PROCESS_DETACH) {
        // FreeLibrary: the host lives on, and a handler left registered would run unmapped code.
        ReleaseFaultGuard();
        unloading = true;
    }
    return TRUE;
}
