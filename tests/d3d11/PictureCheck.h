#ifndef NORVAK_TESTS_D3D11_PICTURECHECK_H
#define NORVAK_TESTS_D3D11_PICTURECHECK_H

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <windows.h>

#include "TestWindow.h"
#include "render/ISFVideoRender.h"

namespace PictureCheck {

struct Yuv {
    uint8_t y;
    uint8_t u;
    uint8_t v;
};

using TestSupport::Rgb;

// Limited-range BT.601, the conversion the renderer's shader does, saturated to 0..255.
Rgb expectedRgb(const Yuv& colour);

// What a frame shows at a point given in fractions (0..1) of its width and height.
typedef std::function<Yuv(double fx, double fy)> Pattern;

extern const Yuv white;
extern const Yuv black;
extern const Yuv red;
extern const Yuv green;
extern const Yuv blue;
extern const Yuv yellow;

Pattern flat(const Yuv& colour);
// The eight 75% colour bars, white to black, left to right.
Pattern colourBars();
Pattern quadrants(const Yuv& topLeft, const Yuv& topRight, const Yuv& bottomLeft, const Yuv& bottomRight);
Pattern halves(const Yuv& left, const Yuv& right);

// Bytes beyond the plane's width in each row of the Y, U and V planes.
struct PlanePadding {
    int y;
    int u;
    int v;
};

// A planar 4:2:0 frame painted with a pattern; the padding bytes of each row hold a value that
// shows up wherever a stride is misread.
class TestFrame {
public:
    TestFrame(unsigned int width, unsigned int height, const Pattern& pattern, const PlanePadding& padding = {0, 0, 0});
    const VideoFrameInfo* info() const { return &m_info; }

private:
    std::vector<uint8_t> m_planes[3];
    VideoFrameInfo m_info;
};

// The part of the frame stretched over the window, in frame pixels.
struct SourceRect {
    double left;
    double top;
    double right;
    double bottom;
};

// Draws the last frame again. Under Wine a present to one of several windows of a device does
// not always reach the screen; presenting the same frame again while polling shows what the
// renderer draws for it.
typedef std::function<void()> Redraw;
Redraw redrawOf(ISFVideoRender& renderer, const TestFrame& frame, const RECT* rect = NULL);

// Polls the screen until the window shows the pattern's part `source` of a frame of the given
// size stretched over its client area (points near colour borders are skipped), or until the time
// limit; an empty text on success, otherwise the last mismatch.
std::string waitForPicture(HWND hwnd, const Pattern& pattern, unsigned int frameWidth, unsigned int frameHeight,
                           const SourceRect& source, const Redraw& redraw);
// The whole pattern stretched over the client area.
std::string waitForPicture(HWND hwnd, const Pattern& pattern, const Redraw& redraw);

// Polls until the client rectangle `area` (window pixels) shows one colour.
std::string waitForArea(HWND hwnd, const RECT& area, const Rgb& colour, const Redraw& redraw);

} // namespace PictureCheck

#endif
