/*
 * Makes Direct3D calls fail on demand by hooking the renderer's call gate. The gate calls a static
 * function, which passes the call on to the one active object, and that answers from its list of
 * lost devices and its single armed fault, both under one mutex. Separately, a guard object runs a
 * watch thread that ends the process unless the guard is destroyed in time.
 */
#include "DeviceFaults.h"

#include <algorithm>
#include <cstdio>

#include <windows.h>

namespace {

DeviceFaults* s_active = nullptr;

} // namespace

DeviceFaults::DeviceFaults()
{
    // Set before the hook goes in, because fault uses the pointer without a check. The destructor
    // goes the other way round.
    s_active = this;
    setD3D11CallFault(fault);
}

DeviceFaults::~DeviceFaults()
{
    setD3D11CallFault(nullptr);
    s_active = nullptr;
    forgetLost();
}

void DeviceFaults::forgetLost()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (ID3D11Device* device : m_lost)
        device->Release();
    m_lost.clear();
}

void DeviceFaults::loseAt(D3D11Call call)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_armed = {true, call, true, DXGI_ERROR_DEVICE_REMOVED, 1};
}

void DeviceFaults::failAt(D3D11Call call, HRESULT failure, int times)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_armed = {true, call, false, failure, times};
}

void DeviceFaults::loseNow(ID3D11Device* device)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    lose(device);
}

int DeviceFaults::lostDevices() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return static_cast<int>(m_lost.size());
}

// The caller holds m_mutex, which must not be locked again here. A device already listed is
// skipped, so each one has one reference and counts once.
void DeviceFaults::lose(ID3D11Device* device)
{
    if (device == nullptr || std::find(m_lost.begin(), m_lost.end(), device) != m_lost.end())
        return;
    device->AddRef();
    m_lost.push_back(device);
}

HRESULT DeviceFaults::fault(D3D11Call call, ID3D11Device* device)
{
    return s_active->decide(call, device);
}

HRESULT DeviceFaults::decide(D3D11Call call, ID3D11Device* device)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Comes before the armed fault, so that calls on a lost device do not use up its count.
    if (device != nullptr && std::find(m_lost.begin(), m_lost.end(), device) != m_lost.end())
        return DXGI_ERROR_DEVICE_REMOVED;
    if (!m_armed.set || m_armed.call != call)
        return S_OK;
    // With times at 3, the third matching call brings it to 0 and disarms, and still fails itself.
    if (--m_armed.times == 0)
        m_armed.set = false;
    if (m_armed.loses)
        lose(device);
    return m_armed.failure;
}

HangGuard::HangGuard(const std::string& what, std::chrono::seconds limit)
{
    m_watch = std::thread([this, what, limit] {
        std::unique_lock<std::mutex> lock(m_mutex);
        // The predicate is checked before waiting, so a guard that ended before this thread got
        // here is not missed.
        if (m_done.wait_for(lock, limit, [this] { return m_finished; }))
            return;
        fprintf(stderr, "%s did not end within %d s: a lock taken twice?\n", what.c_str(),
                static_cast<int>(limit.count()));
        fflush(stderr);
        fflush(stdout);
        // Nothing buffered is written out by this call, hence the flushes before it.
        TerminateProcess(GetCurrentProcess(), 4);
    });
}

HangGuard::~HangGuard()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_finished = true;
    }
    m_done.notify_one();
    m_watch.join();
}
