/*
 * Paints video frames from colour patterns and checks that a window on the screen shows them. One
 * Pattern serves both sides: TestFrame samples it into Y, U and V planes, and waitForPicture
 * evaluates it again at window positions and converts the result with expectedRgb. Both wait
 * functions hand a check to poll, which captures the client area until the check returns an empty
 * text or time runs out. Redraws borrow the renderer, frame and rectangle, so these have to
 * outlive the wait.
 */
#include "PictureCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace PictureCheck {

namespace {

const int tolerance = 4;
const DWORD timeLimitMs = 5000;
// Even counts keep the sample points off the middle lines, where halves and quadrants change
// colour. Over a 320 pixel wide window the columns fall at 10, 30, 50 and so on, two in each 40
// pixel colour bar.
const int gridColumns = 16;
const int gridRows = 12;
// Window pixels around a sample point that must show the same colour for the point to count.
const double borderMargin = 4.0;

// Clamps before scaling, so a sum outside 0..1 saturates. Y = 235 comes to about 1.0003 and gives
// 255.
int channel(double value)
{
    return static_cast<int>(std::lround(std::min(1.0, std::max(0.0, value)) * 255.0));
}

bool sameYuv(const Yuv& a, const Yuv& b)
{
    return a.y == b.y && a.u == b.u && a.v == b.v;
}

std::string describe(const char* what, int x, int y, const Rgb& seen, const Rgb& expected)
{
    char text[160];
    snprintf(text, sizeof(text), "%s at (%d, %d): seen %d,%d,%d expected %d,%d,%d", what, x, y, seen.r, seen.g,
             seen.b, expected.r, expected.g, expected.b);
    return text;
}

// The check returns an empty text for a match, otherwise what was wrong. At least one capture is
// judged, whatever the time limit.
template <typename Check>
std::string poll(HWND hwnd, const Redraw& redraw, Check check)
{
    DWORD start = GetTickCount();
    std::string mismatch;
    for (int attempt = 0;; ++attempt) {
        TestSupport::pumpMessages();
        mismatch = check(TestSupport::ScreenImage::ofClientArea(hwnd));
        // The unsigned difference stays right when the tick count wraps to zero during the wait.
        if (mismatch.empty() || GetTickCount() - start >= timeLimitMs)
            return mismatch;
        Sleep(20);
        // Draws again after every fifth failed capture, roughly each 100 ms; the next capture
        // follows at once. An empty Redraw only waits.
        if (redraw && attempt % 5 == 4)
            redraw();
    }
}

} // namespace

// A chroma byte of 128 is slightly above one half (128 / 255 = 0.502), so neutral colours get a
// small tint: black {16, 128, 128} becomes 1,0,1. Compare with this result, not with an ideal
// 0,0,0.
Rgb expectedRgb(const Yuv& colour)
{
    double y = 1.16438355 * (colour.y / 255.0 - 0.0625);
    double u = colour.u / 255.0 - 0.5;
    double v = colour.v / 255.0 - 0.5;
    return {channel(y + 1.596 * v), channel(y - 0.391 * u - 0.813 * v), channel(y + 2.018 * u)};
}

// The extern declarations in the header give these constants external linkage; without them a
// const at namespace scope would be local to this file.
const Yuv white = {235, 128, 128};
const Yuv black = {16, 128, 128};
const Yuv red = {81, 90, 240};
const Yuv green = {145, 54, 34};
const Yuv blue = {41, 240, 110};
const Yuv yellow = {210, 16, 146};

Pattern flat(const Yuv& colour)
{
    return [colour](double, double) { return colour; };
}

Pattern colourBars()
{
    static const Yuv bars[8] = {{180, 128, 128}, {162, 44, 142}, {131, 156, 44}, {112, 72, 58},
                                {84, 184, 198},  {65, 100, 212}, {35, 212, 114}, {16, 128, 128}};
    // fx = 0.3 gives 2.4, thus the third bar. The clamp keeps the index valid at fx = 1.0, which
    // would otherwise give 8, and for points outside the frame.
    return [](double fx, double) { return bars[std::min(7, std::max(0, static_cast<int>(fx * 8)))]; };
}

Pattern quadrants(const Yuv& topLeft, const Yuv& topRight, const Yuv& bottomLeft, const Yuv& bottomRight)
{
    return [=](double fx, double fy) {
        if (fy < 0.5)
            return fx < 0.5 ? topLeft : topRight;
        return fx < 0.5 ? bottomLeft : bottomRight;
    };
}

Pattern halves(const Yuv& left, const Yuv& right)
{
    return [=](double fx, double) { return fx < 0.5 ? left : right; };
}

// Chroma sizes round down: a 161 x 121 frame has 80 x 60 chroma samples, and its last luma column
// and row have none of their own.
TestFrame::TestFrame(unsigned int width, unsigned int height, const Pattern& pattern, const PlanePadding& padding)
{
    const unsigned int chromaWidth = width >> 1;
    const unsigned int chromaHeight = height >> 1;
    const int strides[3] = {static_cast<int>(width) + padding.y, static_cast<int>(chromaWidth) + padding.u,
                            static_cast<int>(chromaWidth) + padding.v};
    const unsigned int rows[3] = {height, chromaHeight, chromaHeight};
    // Every byte starts as 0xEE and the loops below overwrite the picture part alone, which leaves
    // the padding marked. A frame one pixel high still gets one chroma row allocated.
    for (int i = 0; i < 3; ++i)
        m_planes[i].assign(static_cast<size_t>(strides[i]) * std::max(1u, rows[i]), 0xEE);
    for (unsigned int y = 0; y < height; ++y) {
        for (unsigned int x = 0; x < width; ++x)
            m_planes[0][y * strides[0] + x] = pattern((x + 0.5) / width, (y + 0.5) / height).y;
    }
    for (unsigned int y = 0; y < chromaHeight; ++y) {
        for (unsigned int x = 0; x < chromaWidth; ++x) {
            // A chroma sample covers two luma columns and two rows, so its centre lies at 2x + 1
            // luma pixels, where luma pixel x has its centre at x + 0.5.
            Yuv colour = pattern((2 * x + 1.0) / width, (2 * y + 1.0) / height);
            m_planes[1][y * strides[1] + x] = colour.u;
            m_planes[2][y * strides[2] + x] = colour.v;
        }
    }
    m_info = {};
    for (int i = 0; i < 3; ++i) {
        // The info points into this object's own vectors, which must not be resized afterwards and
        // live only as long as the frame.
        m_info.planes[i] = m_planes[i].data();
        m_info.strides[i] = strides[i];
    }
    m_info.width = width;
    m_info.height = height;
}

Redraw redrawOf(ISFVideoRender& renderer, const TestFrame& frame, const RECT* rect)
{
    const VideoFrameInfo* info = frame.info();
    return [&renderer, info, rect] { renderer.Render(info, rect); };
}

std::string waitForPicture(HWND hwnd, const Pattern& pattern, unsigned int frameWidth, unsigned int frameHeight,
                           const SourceRect& source, const Redraw& redraw)
{
    return poll(hwnd, redraw, [&](const TestSupport::ScreenImage& capture) -> std::string {
        // Leaves before the divisions by the capture's size. It counts as a mismatch, so polling
        // goes on until the window has an area.
        if (capture.width() == 0)
            return "the window has no client area";
        // Frame position (as fractions) shown at a window pixel.
        auto frameAt = [&](double wx, double wy) {
            // With a source from 40 to 120 in a frame 160 wide, the middle of the window shows
            // frame pixel 80, fx = 0.5.
            double fx = (source.left + wx / capture.width() * (source.right - source.left)) / frameWidth;
            double fy = (source.top + wy / capture.height() * (source.bottom - source.top)) / frameHeight;
            return pattern(fx, fy);
        };
        for (int row = 0; row < gridRows; ++row) {
            for (int column = 0; column < gridColumns; ++column) {
                double wx = (column + 0.5) * capture.width() / gridColumns;
                double wy = (row + 0.5) * capture.height() / gridRows;
                Yuv expected = frameAt(wx, wy);
                bool nearBorder = false;
                // Probes the four corners of a square around the point. In a 320 pixel wide window
                // the first column at 10 probes 6 and 14, both inside the first bar.
                for (double dx : {-borderMargin, borderMargin}) {
                    for (double dy : {-borderMargin, borderMargin})
                        nearBorder = nearBorder || !sameYuv(frameAt(wx + dx, wy + dy), expected);
                }
                // A skipped point counts as no mismatch, so a colour area needs more than 8 window
                // pixels each way to be looked at.
                if (nearBorder)
                    continue;
                int x = static_cast<int>(wx);
                int y = static_cast<int>(wy);
                Rgb seen = capture.at(x, y);
                if (!TestSupport::isClose(seen, expectedRgb(expected), tolerance))
                    return describe("picture", x, y, seen, expectedRgb(expected));
            }
        }
        return std::string();
    });
}

std::string waitForPicture(HWND hwnd, const Pattern& pattern, const Redraw& redraw)
{
    // In a frame of size 1 x 1 the source's pixel coordinates are the fractions themselves.
    return waitForPicture(hwnd, pattern, 1, 1, {0, 0, 1, 1}, redraw);
}

std::string waitForArea(HWND hwnd, const RECT& area, const Rgb& colour, const Redraw& redraw)
{
    return poll(hwnd, redraw, [&](const TestSupport::ScreenImage& capture) -> std::string {
        // A window that has not yet reached its new size gets here too and is polled again.
        if (area.right > capture.width() || area.bottom > capture.height())
            return "the area lies outside the client area";
        // Looks at every third pixel; the right and bottom edges are exclusive. An area from 25 to
        // 95 is read at 25, 28 and so on up to 94.
        for (int y = area.top; y < area.bottom; y += 3) {
            for (int x = area.left; x < area.right; x += 3) {
                if (!TestSupport::isClose(capture.at(x, y), colour, tolerance))
                    return describe("area", x, y, capture.at(x, y), colour);
            }
        }
        return std::string();
    });
}

} // namespace PictureCheck
