#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GuardedBuffer.h"
#include "render/ddraw/ColorConvert.h"
#include "render/ddraw/CpuFeatures.h"

namespace {

const uint8_t kUntouched = 0xCD;

struct CpuVariant {
    const char* name;
    unsigned hidden;
};

// On a CPU without a feature the variants that would use it run a narrower one again.
const CpuVariant kCpuVariants[] = {
    {"reference", kCpuSSE2 | kCpuAVX2 | kCpuERMS},
    {"SSE2", kCpuAVX2 | kCpuERMS},
    {"AVX2", kCpuERMS},
    {"all features", 0},
};

class ScopedCpuMask {
public:
    explicit ScopedCpuMask(unsigned hidden) { MaskCpuFeatures(hidden); }
    ~ScopedCpuMask() { MaskCpuFeatures(0); }
};

struct Packer {
    const char* name;
    ColorConvertFunc convert;
    int lumaOffset; // byte of the first luma sample in each group of four
};

const Packer kPackers[] = {
    {"UYVY", ColorConvertUYVY, 1},
    {"YUY2", ColorConvertYUY2, 0},
};

// The renderer's surface for a frame of odd size is one column or row larger.
int EvenSizeHolding(int size)
{
    return size + (size & 1);
}

// The sample that position `index` of the surface takes from a frame plane of `count` samples in
// that direction: its own, or the plane's last one past the plane's end.
int SampleOf(int index, int count)
{
    return std::min(index, count - 1);
}

// A frame with flat planes in a layout of the test's choosing.
VideoFrameInfo FrameOf(const uint8_t* y, const uint8_t* u, const uint8_t* v, int yStride,
                       int uvStride, int width, int height)
{
    VideoFrameInfo frame = {};
    frame.planes[0] = y;
    frame.planes[1] = u;
    frame.planes[2] = v;
    frame.strides[0] = yStride;
    frame.strides[1] = frame.strides[2] = uvStride;
    frame.width = static_cast<uint32_t>(width);
    frame.height = static_cast<uint32_t>(height);
    return frame;
}

// Offset of the first differing byte, or -1 when both are equal.
long FirstDifference(const uint8_t* actual, const std::vector<uint8_t>& expected)
{
    for (size_t i = 0; i < expected.size(); ++i) {
        if (actual[i] != expected[i]) {
            return static_cast<long>(i);
        }
    }
    return -1;
}

// One plane of `rows` rows of `rowBytes` bytes each at `stride`, the last row's last byte at a page
// end. Every byte tells its row and column apart from its neighbours.
class GuardedPlane {
public:
    GuardedPlane(int rowBytes, int rows, int stride, uint8_t seed)
        : m_buffer(rowBytes > 0 && rows > 0 ? static_cast<size_t>(rows - 1) * stride + rowBytes : 0),
          m_stride(stride)
    {
        for (size_t i = 0; i < m_buffer.size(); ++i) {
            m_buffer.data()[i] = static_cast<uint8_t>(seed + (i / stride) * 37 + (i % stride) * 3);
        }
    }

    uint8_t* data() const { return m_buffer.data(); }
    uint8_t at(int row, int column) const { return m_buffer.data()[row * m_stride + column]; }

private:
    GuardedBuffer m_buffer;
    int m_stride;
};

TEST(PackPlanarTest, PacksTheFourByTwoExampleInEachLayout)
{
    const uint8_t y[8] = {0, 1, 2, 3, 4, 5, 6, 7};
    const uint8_t u[2] = {100, 101};
    const uint8_t v[2] = {200, 201};
    const VideoFrameInfo frame = FrameOf(y, u, v, 4, 2, 4, 2);
    struct Case {
        const char* name;
        ColorConvertFunc convert;
        uint8_t expected[16];
    };
    const Case cases[] = {
        {"UYVY", ColorConvertUYVY, {100, 0, 200, 1, 101, 2, 201, 3, 100, 4, 200, 5, 101, 6, 201, 7}},
        {"YUY2", ColorConvertYUY2, {0, 100, 1, 200, 2, 101, 3, 201, 4, 100, 5, 200, 6, 101, 7, 201}},
    };
    for (const CpuVariant& variant : kCpuVariants) {
        ScopedCpuMask mask(variant.hidden);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " " + variant.name);
            uint8_t dst[16];
            std::memset(dst, kUntouched, sizeof dst);
            c.convert(&frame, dst, nullptr, nullptr, 8, 4, 2);
            EXPECT_EQ(0, std::memcmp(dst, c.expected, sizeof dst));
        }
    }
}

// Luma row r takes chroma row r >> 1; the last row of an odd height, and the surface row below it,
// the frame's last chroma row (it holds height >> 1 of them).
TEST(PackPlanarTest, PairsEachLumaRowWithTheNearestChromaRowTheFrameHolds)
{
    struct Case {
        int rows;
        std::vector<int> chromaRows; // of each surface row
    };
    const Case cases[] = {
        {2, {0, 0}}, {3, {0, 0, 0, 0}}, {4, {0, 0, 1, 1}}, {5, {0, 0, 1, 1, 1, 1}},
    };
    const uint8_t y[10] = {};
    const uint8_t u[2] = {10, 11};
    const uint8_t v[2] = {20, 21};
    for (const Case& c : cases) {
        SCOPED_TRACE("rows " + std::to_string(c.rows));
        const VideoFrameInfo frame = FrameOf(y, u, v, 2, 1, 2, c.rows);
        const int surfaceRows = static_cast<int>(c.chromaRows.size());
        uint8_t dst[6][4];
        ColorConvertUYVY(&frame, &dst[0][0], nullptr, nullptr, 4, 2, surfaceRows);
        for (int row = 0; row < surfaceRows; ++row) {
            EXPECT_EQ(10 + c.chromaRows[row], dst[row][0]) << "U of row " << row;
            EXPECT_EQ(20 + c.chromaRows[row], dst[row][2]) << "V of row " << row;
        }
    }
}

// Every CPU variant against the packing rule, for awkward widths and small row counts, with padded
// strides and pitch, each plane ending at a page end and the surface at the renderer's size for the
// frame. Frames below 2 x 2 write nothing.
TEST(ColorConvertPackedTest, EveryVariantWritesExactlyThePackedRows)
{
    std::vector<int> widths;
    for (int width = 0; width <= 70; ++width) {
        widths.push_back(width);
    }
    for (int width : {127, 130, 720, 1921, 1922}) {
        widths.push_back(width);
    }
    for (int width : widths) {
        for (int rows = 0; rows <= 5; ++rows) {
            const int chromaWidth = width >> 1;
            const int chromaRows = rows >> 1;
            const int yStride = width + 3;
            const int uvStride = chromaWidth + 5;
            const GuardedPlane y(width, rows, yStride, 1);
            const GuardedPlane u(chromaWidth, chromaRows, uvStride, 101);
            const GuardedPlane v(chromaWidth, chromaRows, uvStride, 201);
            VideoFrameInfo frame = FrameOf(y.data(), u.data(), v.data(), yStride, uvStride, width, rows);
            // The V plane is read with the U stride: a V stride of its own must change nothing.
            frame.strides[2] = 3 * uvStride + 11;

            const int surfaceWidth = EvenSizeHolding(width);
            const int surfaceRows = EvenSizeHolding(rows);
            const int pairs = surfaceWidth >> 1;
            const uint32_t pitch = 4 * pairs + 6;
            const size_t surfaceBytes =
                pairs > 0 && surfaceRows > 0 ? (surfaceRows - 1) * pitch + 4 * pairs : 0;
            const bool drawn = width >= 2 && rows >= 2;
            for (const Packer& packer : kPackers) {
                std::vector<uint8_t> expected(surfaceBytes, kUntouched);
                for (int row = 0; row < surfaceRows && drawn; ++row) {
                    const int lumaRow = SampleOf(row, rows);
                    const int chromaRow = SampleOf(row >> 1, chromaRows);
                    for (int i = 0; i < pairs; ++i) {
                        uint8_t* group = &expected[row * pitch + 4 * i];
                        group[packer.lumaOffset] = y.at(lumaRow, SampleOf(2 * i, width));
                        group[packer.lumaOffset + 2] = y.at(lumaRow, SampleOf(2 * i + 1, width));
                        group[1 - packer.lumaOffset] = u.at(chromaRow, SampleOf(i, chromaWidth));
                        group[3 - packer.lumaOffset] = v.at(chromaRow, SampleOf(i, chromaWidth));
                    }
                }
                for (const CpuVariant& variant : kCpuVariants) {
                    SCOPED_TRACE(std::string(packer.name) + " " + variant.name + " width " +
                                 std::to_string(width) + " rows " + std::to_string(rows));
                    ScopedCpuMask mask(variant.hidden);
                    const GuardedBuffer surface(surfaceBytes);
                    std::memset(surface.data(), kUntouched, surfaceBytes);
                    packer.convert(&frame, surface.data(), nullptr, nullptr, pitch, surfaceWidth,
                                   surfaceRows);
                    EXPECT_EQ(-1, FirstDifference(surface.data(), expected));
                }
            }
        }
    }
}

// YV12: Y at the surface's pitch, then V and U at half pitch, both read with the U stride; a surface
// larger than an odd frame repeats the frame's last column and row in each plane.
TEST(ColorConvertYV12Test, CopiesTheThreePlanesIntoTheSurfaceLayout)
{
    struct Case {
        int width;
        int height;
        uint32_t pitch;
        size_t vOffset;
        size_t uOffset;
        int lumaPadding; // of the frame's rows; the chroma rows get half of it
    };
    // The surface is the frame's size rounded up to even.
    const Case cases[] = {
        {720, 576, 1024, 589824, 737280, 4},
        {7, 3, 10, 40, 50, 4},
        {6, 5, 8, 48, 60, 4},
        {5, 6, 6, 36, 45, 0},
        {2, 2, 2, 4, 5, 0},
        {256, 6, 256, 1536, 1920, 0}, // rows without gaps in the frame and the surface
        {6, 1, 8, 16, 20, 4},         // below 2 pixels on a side: nothing written
        {1, 6, 2, 12, 15, 4},
        {4, 0, 8, 0, 0, 4},
    };
    for (const Case& c : cases) {
        const int chromaWidth = c.width >> 1;
        const int chromaRows = c.height >> 1;
        const int yStride = c.width + c.lumaPadding;
        const int uvStride = chromaWidth + c.lumaPadding / 2;
        const GuardedPlane y(c.width, c.height, yStride, 1);
        const GuardedPlane u(chromaWidth, chromaRows, uvStride, 101);
        const GuardedPlane v(chromaWidth, chromaRows, uvStride, 201);
        VideoFrameInfo frame = FrameOf(y.data(), u.data(), v.data(), yStride, uvStride, c.width, c.height);
        frame.strides[2] = 2 * uvStride + 5;

        const int surfaceWidth = EvenSizeHolding(c.width);
        const int surfaceHeight = EvenSizeHolding(c.height);
        const int surfaceChromaWidth = surfaceWidth >> 1;
        const int surfaceChromaRows = surfaceHeight >> 1;
        const uint32_t chromaPitch = c.pitch >> 1;
        const size_t lumaEnd = surfaceHeight > 0 ? (surfaceHeight - 1) * c.pitch + surfaceWidth : 0;
        const size_t chromaEnd = surfaceChromaRows > 0
                                     ? c.uOffset + (surfaceChromaRows - 1) * chromaPitch + surfaceChromaWidth
                                     : 0;
        std::vector<uint8_t> expected(std::max(lumaEnd, chromaEnd), kUntouched);
        if (c.width >= 2 && c.height >= 2) {
            for (int row = 0; row < surfaceHeight; ++row) {
                for (int x = 0; x < surfaceWidth; ++x) {
                    expected[row * c.pitch + x] = y.at(SampleOf(row, c.height), SampleOf(x, c.width));
                }
            }
            for (int row = 0; row < surfaceChromaRows; ++row) {
                for (int x = 0; x < surfaceChromaWidth; ++x) {
                    const int sourceRow = SampleOf(row, chromaRows);
                    const int sourceColumn = SampleOf(x, chromaWidth);
                    expected[c.vOffset + row * chromaPitch + x] = v.at(sourceRow, sourceColumn);
                    expected[c.uOffset + row * chromaPitch + x] = u.at(sourceRow, sourceColumn);
                }
            }
        }
        for (const CpuVariant& variant : kCpuVariants) {
            SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + " " +
                         variant.name);
            ScopedCpuMask mask(variant.hidden);
            const GuardedBuffer surface(expected.size());
            std::memset(surface.data(), kUntouched, expected.size());
            uint8_t* dst0 = surface.data();
            const size_t planeBytes = static_cast<size_t>(c.pitch) * surfaceHeight;
            ColorConvertYV12(&frame, dst0, dst0 + planeBytes, dst0 + planeBytes * 5 / 4, c.pitch,
                             surfaceWidth, surfaceHeight);
            EXPECT_EQ(-1, FirstDifference(surface.data(), expected));
        }
    }
}

} // namespace
