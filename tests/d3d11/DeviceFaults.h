#ifndef NORVAK_TESTS_D3D11_DEVICEFAULTS_H
#define NORVAK_TESTS_D3D11_DEVICEFAULTS_H

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <d3d11.h>

#include "render/d3d11/D3D11CallGate.h"

// Stands in for a Direct3D 11 device that is lost or fails, through the renderer's call gate: Wine
// never loses a device. A lost device fails every later call on it with DXGI_ERROR_DEVICE_REMOVED
// and reports that as its removed reason, as a removed device does. One object at a time; what it
// arranged ends with it.
class DeviceFaults {
public:
    DeviceFaults();
    ~DeviceFaults();
    DeviceFaults(const DeviceFaults&) = delete;
    DeviceFaults& operator=(const DeviceFaults&) = delete;

    // The next `call` loses the device it goes to and fails.
    void loseAt(D3D11Call call);
    // The device is removed from now on, before any call on it has failed.
    void loseNow(ID3D11Device* device);
    // The next `times` calls `call` fail with `failure`; their device stays as it is.
    void failAt(D3D11Call call, HRESULT failure, int times = 1);
    // How many devices were lost so far.
    int lostDevices() const;
    // Lets go of the devices lost so far, once nothing draws on them any more.
    void forgetLost();

private:
    static HRESULT fault(D3D11Call call, ID3D11Device* device);
    HRESULT decide(D3D11Call call, ID3D11Device* device);
    void lose(ID3D11Device* device);

    mutable std::mutex m_mutex;
    struct Armed {
        bool set;
        D3D11Call call;
        bool loses;
        HRESULT failure;
        int times;
    } m_armed = {false, D3D11Call::Present, false, S_OK, 0};
    // Held until the object ends, so that no new device is made at the address of a lost one.
    std::vector<ID3D11Device*> m_lost;
};

// Ends the process with a line naming `what` when it is not done within the limit: a call that
// never returns (a lock taken twice) then fails at once and by name instead of at the program's
// time limit.
class HangGuard {
public:
    explicit HangGuard(const std::string& what, std::chrono::seconds limit = std::chrono::seconds(30));
    ~HangGuard();
    HangGuard(const HangGuard&) = delete;
    HangGuard& operator=(const HangGuard&) = delete;

private:
    std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_finished = false;
    std::thread m_watch;
};

#endif
