/*
 * Puts a host's handle in front of one of two renderers. Opening tests the system version, once
 * per process, and creates the Direct3D 11 or the DirectDraw renderer; the other calls are
 * forwarded to it under the handle's mutex. Without a renderer a frame gives -1, while setting the
 * callback or closing does nothing and returns 0. The callback is not kept here, so it has to be
 * set after opening, and again after a close and reopen.
 */
#include "render/VideoRender.h"

#include <atomic>
#include <mutex>
#include <new>

#include "render/RenderLog.h"
#include "render/d3d11/D3D11Render.h"
#include "render/ddraw/DDrawRender.h"

// The source-file text of the handles' log lines.
#define VIDEO_RENDER_SOURCE "VideoRender"

namespace {

std::mutex s_osTestMutex;
std::atomic<bool> s_osTested(false);
std::atomic<bool> s_isWin10(false);

typedef void(WINAPI* RtlGetNtVersionNumbersFunc)(DWORD* major, DWORD* minor, DWORD* build);

} // namespace

void TestWin10System()
{
    if (s_osTested.load(std::memory_order_acquire))
        return;
    std::lock_guard<std::mutex> lock(s_osTestMutex);
    // Another thread may have finished the test while this one waited for the mutex.
    if (s_osTested.load(std::memory_order_acquire))
        return;
    HMODULE ntdll = LoadLibraryA("ntdll.dll");
    auto getVersion = reinterpret_cast<RtlGetNtVersionNumbersFunc>(
        reinterpret_cast<void*>(GetProcAddress(ntdll, "RtlGetNtVersionNumbers")));
    if (getVersion == nullptr) {
        RENDER_LOG(2, VIDEO_RENDER_SOURCE, "TestWin10System", 28, "can not get proc address RtlGetNtVersionNumbers.");
    } else {
        DWORD major = 0, minor = 0, build = 0;
        getVersion(&major, &minor, &build);
        // Version 6.1, for example, leaves s_isWin10 false and so leads to DirectDraw.
        if (major == 10 && minor == 0) {
            s_isWin10.store(true, std::memory_order_relaxed);
            RENDER_LOG(6, VIDEO_RENDER_SOURCE, "TestWin10System", 37, "System is Windows10 .");
        }
    }
    // Stored last, with release order: whoever reads true here also sees the final s_isWin10,
    // which is why that one needs only relaxed access.
    s_osTested.store(true, std::memory_order_release);
}

CVideoRender::CVideoRender() : m_pRender(nullptr)
{
}

CVideoRender::~CVideoRender()
{
    delete m_pRender;
    m_pRender = nullptr;
}

int CVideoRender::OpenVideo(HWND hWnd)
{
    CSFAutoMutexLock lock(&m_mutex);
    TestWin10System();
    if (m_pRender == nullptr) {
        if (s_isWin10.load(std::memory_order_relaxed)) {
            m_pRender = new (std::nothrow) CD3D11Render();
            RENDER_LOG(6, VIDEO_RENDER_SOURCE, "CVideoRender::OpenVideo", 72, "TestWin10 :Create D3D11Render.");
        } else {
            m_pRender = new (std::nothrow) CDDrawRender();
            RENDER_LOG(6, VIDEO_RENDER_SOURCE, "CVideoRender::OpenVideo", 80, "TestWin7 :Create CDDrawRender.");
        }
    }
    if (m_pRender == nullptr) {
        RENDER_LOG(2, VIDEO_RENDER_SOURCE, "CVideoRender::OpenVideo", 86, "Create Render Failed.");
        return -1;
    }
    m_pRender->Init();
    return m_pRender->AddWindow(hWnd);
}

int CVideoRender::Render(const VideoFrameInfo* frame, const RECT* srcRect)
{
    CSFAutoMutexLock lock(&m_mutex);
    return m_pRender != nullptr ? m_pRender->Render(frame, srcRect) : -1;
}

int CVideoRender::SetRenderCallback(RenderCallback callback, void* user)
{
    CSFAutoMutexLock lock(&m_mutex);
    if (m_pRender != nullptr)
        m_pRender->SetRenderCallback(callback, user);
    return 0;
}

int CVideoRender::CloseVideo()
{
    CSFAutoMutexLock lock(&m_mutex);
    if (m_pRender != nullptr) {
        m_pRender->Close();
        delete m_pRender;
        m_pRender = nullptr;
    }
    return 0;
}
