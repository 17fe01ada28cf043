#ifndef NORVAK_TESTS_TESTWINDOW_H
#define NORVAK_TESTS_TESTWINDOW_H

#include <cstdint>
#include <functional>
#include <vector>

#include <windows.h>

#include "Norvak.h"

namespace TestSupport {

struct Rgb {
    int r;
    int g;
    int b;
};

// A visible top-level window with the given client size, on top of the others so that the screen
// shows what is drawn into it.
class TestWindow {
public:
    TestWindow(int clientWidth, int clientHeight, int left = 0, int top = 0);
    ~TestWindow();
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    HWND handle() const { return m_window; }
    void resizeClient(int clientWidth, int clientHeight);
    void destroy();

private:
    HWND m_window;
};

void pumpMessages();

// How far a picture drawn through the library's exports may lie from the limited-range reference on
// each renderer path: Wine's DirectDraw turns YUV surfaces into RGB with full-range coefficients, up
// to about 20 levels away.
constexpr int exportsPictureTolerance(bool direct3D11)
{
    return direct3D11 ? 12 : 24;
}

// What the screen shows of a window's client area, row by row.
class ScreenImage {
public:
    static ScreenImage ofClientArea(HWND window);

    int width() const { return m_width; }
    int height() const { return m_height; }
    Rgb at(int x, int y) const;

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<uint32_t> m_pixels;
};

// Polls the client area until check accepts it or timeoutMs passes; returns the last image seen.
// Wine now and then loses a present before it reaches the screen, so a caller may pass redraw,
// which draws the same picture again before each look.
ScreenImage waitForClientArea(HWND window, const std::function<bool(const ScreenImage&)>& check,
                              const std::function<void()>& redraw = nullptr, int timeoutMs = 3000);

bool isClose(const Rgb& a, const Rgb& b, int tolerance);

// Whether five points of the image away from its edges (the centre and the centres of its four
// quarters) show the colour.
bool showsColour(const ScreenImage& image, const Rgb& colour, int tolerance);
// Whether the window's client area comes to show the colour within the time limit.
bool windowShows(HWND window, const Rgb& colour, int tolerance, const std::function<void()>& redraw);

// The size of the bitmap a device context draws on; 0 x 0 for none.
SIZE bitmapSizeOf(HDC hdc);

// Limited-range BT.601 YUV to RGB, as a reference for pictures read from the screen.
Rgb bt601ToRgb(int y, int u, int v);

// A planar 4:2:0 frame filled with flat colours, with strides that may exceed the width.
class YuvFrame {
public:
    YuvFrame(int width, int height, int lumaPadding = 0, int chromaPadding = 0);

    // Fills the whole frame, or the rectangle [x0, x1) x [y0, y1) of it, with one colour.
    void fill(int y, int u, int v);
    void fill(int y, int u, int v, int x0, int y0, int x1, int y1);

    int width() const { return m_width; }
    int height() const { return m_height; }
    const uint8_t* plane(int index) const { return m_planes[index].data(); }
    int stride(int index) const { return m_strides[index]; }
    // The record a host hands to the library for this frame.
    VideoFrameInfo info() const;

private:
    int m_width;
    int m_height;
    int m_strides[3];
    std::vector<uint8_t> m_planes[3];
};

} // namespace TestSupport

#endif
