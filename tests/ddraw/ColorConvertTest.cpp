#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GuardedBuffer.h"
#include "render/ddraw/ColorConvert.h"
#include "render/ddraw/CpuFeatures.h"
#include "render/ddraw/PlanarPack.h"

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

using PackFunc = void (*)(uint8_t*, uint32_t, const uint8_t*, const uint8_t*, const uint8_t*,
                          int32_t, int32_t, int32_t, int32_t);

struct Packer {
    const char* name;
    PackFunc pack;
    ColorConvertFunc convert;
    int lumaOffset; // byte of the first luma sample in each group of four
};

const Packer kPackers[] = {
    {"UYVY", PackPlanarToUYVY, ColorConvertUYVY, 1},
    {"YUY2", PackPlanarToYUY2, ColorConvertYUY2, 0},
};

// The chroma row that luma row `row` of a picture of `rows` rows is packed with: luma rows pair up
// from the bottom, so an odd count leaves the top row a chroma row of its own.
int ChromaRowOf(int row, int rows)
{
    return rows % 2 == 0 ? row / 2 : (row + 1) / 2;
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
    struct Case {
        const char* name;
        PackFunc pack;
        uint8_t expected[16];
    };
    const Case cases[] = {
        {"UYVY", PackPlanarToUYVY, {100, 0, 200, 1, 101, 2, 201, 3, 100, 4, 200, 5, 101, 6, 201, 7}},
        {"YUY2", PackPlanarToYUY2, {0, 100, 1, 200, 2, 101, 3, 201, 4, 100, 5, 200, 6, 101, 7, 201}},
    };
    for (const CpuVariant& variant : kCpuVariants) {
        ScopedCpuMask mask(variant.hidden);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " " + variant.name);
            uint8_t dst[16];
            std::memset(dst, kUntouched, sizeof dst);
            c.pack(dst, 8, y, u, v, 4, 2, 2, 2);
            EXPECT_EQ(0, std::memcmp(dst, c.expected, sizeof dst));
        }
    }
}

TEST(PackPlanarTest, PairsLumaRowsWithChromaRowsFromTheBottom)
{
    struct Case {
        int rows;
        std::vector<int> chromaRows;
    };
    const Case cases[] = {
        {1, {0}}, {2, {0, 0}}, {3, {0, 1, 1}}, {4, {0, 0, 1, 1}}, {5, {0, 1, 1, 2, 2}},
    };
    const uint8_t y[10] = {};
    const uint8_t u[3] = {10, 11, 12};
    const uint8_t v[3] = {20, 21, 22};
    for (const Case& c : cases) {
        SCOPED_TRACE("rows " + std::to_string(c.rows));
        uint8_t dst[5][4];
        PackPlanarToUYVY(&dst[0][0], 4, y, u, v, 2, 1, 1, c.rows);
        for (int row = 0; row < c.rows; ++row) {
            EXPECT_EQ(10 + c.chromaRows[row], dst[row][0]) << "U of row " << row;
            EXPECT_EQ(20 + c.chromaRows[row], dst[row][2]) << "V of row " << row;
        }
    }
}

// Every CPU variant against the packing rule, for awkward widths and small row counts, with padded
// strides and pitch, each plane and the surface ending at a page end.
TEST(ColorConvertPackedTest, EveryVariantWritesExactlyThePackedRows)
{
    std::vector<int> widths;
    for (int width = 0; width <= 70; ++width) {
        widths.push_back(width);
    }
    for (int width : {127, 130, 720, 1922}) {
        widths.push_back(width);
    }
    for (int width : widths) {
        for (int rows = 0; rows <= 5; ++rows) {
            const int pairs = width >> 1;
            const int yStride = width + 3;
            const int uvStride = pairs + 5;
            const int chromaRows = rows > 0 ? ChromaRowOf(rows - 1, rows) + 1 : 0;
            const GuardedPlane y(2 * pairs, rows, yStride, 1);
            const GuardedPlane u(pairs, chromaRows, uvStride, 101);
            const GuardedPlane v(pairs, chromaRows, uvStride, 201);
            VideoFrameInfo frame = {};
            frame.planes[0] = y.data();
            frame.planes[1] = u.data();
            frame.planes[2] = v.data();
            // The V plane is read with the U stride: a V stride of its own must change nothing.
            frame.strides[0] = yStride;
            frame.strides[1] = uvStride;
            frame.strides[2] = 3 * uvStride + 11;
            frame.width = static_cast<uint32_t>(width);
            frame.height = static_cast<uint32_t>(rows);

            const uint32_t pitch = 4 * pairs + 6;
            const size_t surfaceBytes = pairs > 0 && rows > 0 ? (rows - 1) * pitch + 4 * pairs : 0;
            for (const Packer& packer : kPackers) {
                std::vector<uint8_t> expected(surfaceBytes, kUntouched);
                for (int row = 0; row < rows && pairs > 0; ++row) {
                    const int chromaRow = ChromaRowOf(row, rows);
                    for (int i = 0; i < pairs; ++i) {
                        uint8_t* group = &expected[row * pitch + 4 * i];
                        group[packer.lumaOffset] = y.at(row, 2 * i);
                        group[packer.lumaOffset + 2] = y.at(row, 2 * i + 1);
                        group[1 - packer.lumaOffset] = u.at(chromaRow, i);
                        group[3 - packer.lumaOffset] = v.at(chromaRow, i);
                    }
                }
                for (const CpuVariant& variant : kCpuVariants) {
                    SCOPED_TRACE(std::string(packer.name) + " " + variant.name + " width " +
                                 std::to_string(width) + " rows " + std::to_string(rows));
                    ScopedCpuMask mask(variant.hidden);
                    const GuardedBuffer surface(surfaceBytes);
                    std::memset(surface.data(), kUntouched, surfaceBytes);
                    packer.convert(&frame, surface.data(), nullptr, nullptr, pitch, width, rows);
                    EXPECT_EQ(-1, FirstDifference(surface.data(), expected));
                }
            }
        }
    }
}

// YV12: Y at the surface's pitch, then V and U at half pitch, both read with the U stride.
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
    const Case cases[] = {
        {720, 576, 1024, 589824, 737280, 4},
        {7, 3, 10, 30, 37, 4},
        {6, 5, 8, 40, 50, 4},
        {6, 1, 8, 8, 10, 4},
        {4, 0, 8, 0, 0, 4},
        {256, 6, 256, 1536, 1920, 0}, // rows without gaps in the frame and the surface
    };
    for (const Case& c : cases) {
        const int chromaWidth = c.width >> 1;
        const int chromaRows = c.height >> 1;
        const int yStride = c.width + c.lumaPadding;
        const int uvStride = chromaWidth + c.lumaPadding / 2;
        const GuardedPlane y(c.width, c.height, yStride, 1);
        const GuardedPlane u(chromaWidth, chromaRows, uvStride, 101);
        const GuardedPlane v(chromaWidth, chromaRows, uvStride, 201);
        VideoFrameInfo frame = {};
        frame.planes[0] = y.data();
        frame.planes[1] = u.data();
        frame.planes[2] = v.data();
        frame.strides[0] = yStride;
        frame.strides[1] = uvStride;
        frame.strides[2] = 2 * uvStride + 5;
        frame.width = static_cast<uint32_t>(c.width);
        frame.height = static_cast<uint32_t>(c.height);

        const uint32_t chromaPitch = c.pitch >> 1;
        const size_t lumaEnd = c.height > 0 ? (c.height - 1) * c.pitch + c.width : 0;
        const size_t chromaEnd =
            chromaRows > 0 ? c.uOffset + (chromaRows - 1) * chromaPitch + chromaWidth : 0;
        std::vector<uint8_t> expected(std::max(lumaEnd, chromaEnd), kUntouched);
        for (int row = 0; row < c.height; ++row) {
            for (int x = 0; x < c.width; ++x) {
                expected[row * c.pitch + x] = y.at(row, x);
            }
        }
        for (int row = 0; row < chromaRows; ++row) {
            for (int x = 0; x < chromaWidth; ++x) {
                expected[c.vOffset + row * chromaPitch + x] = v.at(row, x);
                expected[c.uOffset + row * chromaPitch + x] = u.at(row, x);
            }
        }
        for (const CpuVariant& variant : kCpuVariants) {
            SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + " " +
                         variant.name);
            ScopedCpuMask mask(variant.hidden);
            const GuardedBuffer surface(expected.size());
            std::memset(surface.data(), kUntouched, expected.size());
            uint8_t* dst0 = surface.data();
            const size_t planeBytes = static_cast<size_t>(c.pitch) * c.height;
            ColorConvertYV12(&frame, dst0, dst0 + planeBytes, dst0 + planeBytes * 5 / 4, c.pitch,
                             c.width, c.height);
            EXPECT_EQ(-1, FirstDifference(surface.data(), expected));
        }
    }
}

} // namespace
