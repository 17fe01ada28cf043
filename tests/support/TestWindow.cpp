/*
 * Puts real windows on the screen, reads back the pixels shown there and compares them with
 * expected colours. A check flows from windowShows through waitForClientArea, which pumps messages
 * and captures the client area again and again, to showsColour, which samples the capture. The
 * expected colours can come from bt601ToRgb, and the pictures to draw from YuvFrame, whose planes
 * are handed out by pointer. Message pumping serves only the calling thread's windows, so a window
 * should be created, polled and destroyed on one thread.
 */
#include "TestWindow.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace TestSupport {

namespace {

const char* registerWindowClass()
{
    // The static's initialiser runs once, even when several threads make their first window
    // together, so the class is registered a single time.
    static const char* const name = [] {
        WNDCLASSA windowClass;
        memset(&windowClass, 0, sizeof(windowClass));
        windowClass.lpfnWndProc = DefWindowProcA;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
        windowClass.lpszClassName = "NorvakTestWindow";
        RegisterClassA(&windowClass);
        return "NorvakTestWindow";
    }();
    return name;
}

RECT outerRect(int clientWidth, int clientHeight)
{
    RECT rect = {0, 0, clientWidth, clientHeight};
    // The borders grow the rectangle outwards from 0, so left and top turn negative; callers must
    // take right - left and bottom - top as the outer size.
    AdjustWindowRectEx(&rect, WS_OVERLAPPEDWINDOW, FALSE, WS_EX_TOPMOST);
    return rect;
}

int clampByte(int value)
{
    return std::min(255, std::max(0, value));
}

} // namespace

TestWindow::TestWindow(int clientWidth, int clientHeight, int left, int top)
{
    RECT rect = outerRect(clientWidth, clientHeight);
    m_window = CreateWindowExA(WS_EX_TOPMOST, registerWindowClass(), "test", WS_OVERLAPPEDWINDOW | WS_VISIBLE, left,
                               top, rect.right - rect.left, rect.bottom - rect.top, nullptr, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
    UpdateWindow(m_window);
    pumpMessages();
}

TestWindow::~TestWindow()
{
    destroy();
}

void TestWindow::resizeClient(int clientWidth, int clientHeight)
{
    RECT rect = outerRect(clientWidth, clientHeight);
    SetWindowPos(m_window, nullptr, 0, 0, rect.right - rect.left, rect.bottom - rect.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    pumpMessages();
}

void TestWindow::destroy()
{
    // Clearing the handle makes a second call harmless, so the destructor may follow an explicit
    // destroy().
    if (m_window != nullptr) {
        DestroyWindow(m_window);
        m_window = nullptr;
        pumpMessages();
    }
}

void pumpMessages()
{
    MSG message;
    // The null window argument takes messages for every window of this thread, and thread messages
    // as well.
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

ScreenImage ScreenImage::ofClientArea(HWND window)
{
    ScreenImage image;
    RECT client;
    // A window that is gone or has no client area gives an image of width 0, which callers must
    // test for before calling at().
    if (!GetClientRect(window, &client) || client.right <= 0 || client.bottom <= 0)
        return image;
    POINT origin = {0, 0};
    ClientToScreen(window, &origin);
    image.m_width = client.right;
    image.m_height = client.bottom;

    BITMAPINFO info;
    memset(&info, 0, sizeof(info));
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = image.m_width;
    // A negative height makes the rows run from the top down, so that at() can index them as y *
    // width + x. At 32 bits a pixel the rows need no padding either.
    info.bmiHeader.biHeight = -image.m_height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, image.m_width, image.m_height, screen, origin.x, origin.y, SRCCOPY);
    // GDI may batch its calls; the copy has to be finished before the bitmap's memory is read
    // directly.
    GdiFlush();
    const uint32_t* pixels = static_cast<const uint32_t*>(bits);
    // The pixels are copied out because deleting the bitmap frees the memory behind bits.
    image.m_pixels.assign(pixels, pixels + static_cast<size_t>(image.m_width) * image.m_height);
    // A bitmap can't be deleted while it is selected into a device context, so the earlier one
    // goes back first.
    SelectObject(memory, previous);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return image;
}

Rgb ScreenImage::at(int x, int y) const
{
    // Each pixel is laid out as 0x00RRGGBB: 0x00FF8000 gives r 255, g 128, b 0. The coordinates
    // aren't checked and must lie inside the image.
    const uint32_t pixel = m_pixels[static_cast<size_t>(y) * m_width + x];
    return Rgb{static_cast<int>((pixel >> 16) & 0xFF), static_cast<int>((pixel >> 8) & 0xFF),
               static_cast<int>(pixel & 0xFF)};
}

ScreenImage waitForClientArea(HWND window, const std::function<bool(const ScreenImage&)>& check,
                              const std::function<void()>& redraw, int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // The deadline is tested after the look, so even a timeout of 0 looks once. The first pass
    // skips redraw, as the caller's own drawing may already be on the screen.
    for (bool first = true;; first = false) {
        if (redraw && !first)
            redraw();
        pumpMessages();
        ScreenImage image = ScreenImage::ofClientArea(window);
        if ((image.width() > 0 && check(image)) || std::chrono::steady_clock::now() >= deadline)
            return image;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

bool isClose(const Rgb& a, const Rgb& b, int tolerance)
{
    return abs(a.r - b.r) <= tolerance && abs(a.g - b.g) <= tolerance && abs(a.b - b.b) <= tolerance;
}

bool showsColour(const ScreenImage& image, const Rgb& colour, int tolerance)
{
    // In quarters of the width and height: a 100 x 80 image is sampled at (25, 20), (75, 20), (25,
    // 60), (75, 60) and (50, 40).
    const int points[][2] = {{1, 1}, {3, 1}, {1, 3}, {3, 3}, {2, 2}};
    for (const auto& point : points) {
        if (!isClose(image.at(image.width() * point[0] / 4, image.height() * point[1] / 4), colour, tolerance))
            return false;
    }
    return true;
}

bool windowShows(HWND window, const Rgb& colour, int tolerance, const std::function<void()>& redraw)
{
    const auto check = [&](const ScreenImage& shown) { return showsColour(shown, colour, tolerance); };
    const ScreenImage image = waitForClientArea(window, check, redraw);
    // On a timeout the last image comes back although it was refused, so it has to be checked
    // again here.
    return image.width() > 0 && check(image);
}

SIZE bitmapSizeOf(HDC hdc)
{
    BITMAP bitmap;
    if (hdc == nullptr || GetObjectA(GetCurrentObject(hdc, OBJ_BITMAP), sizeof(bitmap), &bitmap) == 0)
        return SIZE{0, 0};
    return SIZE{bitmap.bmWidth, bitmap.bmHeight};
}

Rgb bt601ToRgb(int y, int u, int v)
{
    // Luma 16 to 235 is stretched to 0 to 255: y 235 with u and v at 128 gives 254.916, which the
    // added 0.5 rounds to 255. Results outside the byte range, such as a negative blue, are
    // clamped.
    const double c = 1.164 * (y - 16);
    const double d = u - 128;
    const double e = v - 128;
    return Rgb{clampByte(static_cast<int>(c + 1.596 * e + 0.5)),
               clampByte(static_cast<int>(c - 0.392 * d - 0.813 * e + 0.5)),
               clampByte(static_cast<int>(c + 2.017 * d + 0.5))};
}

YuvFrame::YuvFrame(int width, int height, int lumaPadding, int chromaPadding) : m_width(width), m_height(height)
{
    m_strides[0] = width + lumaPadding;
    // Chroma has half the width and height: a width of 8 with a chroma padding of 3 gives a stride
    // of 7. At least one chroma row is allocated, even for a height of 1.
    m_strides[1] = m_strides[2] = width / 2 + chromaPadding;
    m_planes[0].assign(static_cast<size_t>(m_strides[0]) * height, 0);
    for (int i = 1; i < 3; ++i)
        m_planes[i].assign(static_cast<size_t>(m_strides[i]) * std::max(1, height / 2), 0);
}

// The record borrows the planes: its pointers hold only while this YuvFrame lives, and a later
// fill() changes what they show.
VideoFrameInfo YuvFrame::info() const
{
    VideoFrameInfo frame;
    memset(&frame, 0, sizeof(frame));
    for (int i = 0; i < 3; ++i) {
        frame.planes[i] = m_planes[i].data();
        frame.strides[i] = m_strides[i];
    }
    frame.width = static_cast<unsigned>(m_width);
    frame.height = static_cast<unsigned>(m_height);
    return frame;
}

void YuvFrame::fill(int y, int u, int v)
{
    fill(y, u, v, 0, 0, m_width, m_height);
}

// Coordinates are in luma samples and are halved for chroma, so even ones keep the planes aligned:
// x0 = 2, x1 = 6 fills luma columns 2 to 5 and chroma columns 1 and 2. The padding beyond the
// width is left untouched when the rectangle stays inside the frame.
void YuvFrame::fill(int y, int u, int v, int x0, int y0, int x1, int y1)
{
    for (int row = y0; row < y1; ++row)
        memset(&m_planes[0][static_cast<size_t>(row) * m_strides[0] + x0], y, x1 - x0);
    for (int row = y0 / 2; row < y1 / 2; ++row) {
        memset(&m_planes[1][static_cast<size_t>(row) * m_strides[1] + x0 / 2], u, (x1 - x0) / 2);
        memset(&m_planes[2][static_cast<size_t>(row) * m_strides[2] + x0 / 2], v, (x1 - x0) / 2);
    }
}

} // namespace TestSupport
