// Frames that a careless decoder or player hands over: a missing plane, rows closer together than the
// plane is wide, a bottom-up picture. Each case runs in a host process of its own, with the planes in
// buffers that end at a no-access page, so that a read past a plane ends that host at once; the host
// then draws a good frame and says on its error output that it lived through it.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "GuardedBuffer.h"
#include "NorvakApi.h"
#include "TestWindow.h"

namespace {

using namespace TestSupport;

const int frameWidth = 64;
const int frameHeight = 48;
const int tolerance = exportsPictureTolerance(NORVAK_EXPECT_D3D11);

// A plane as a host lays it out: `rows` rows of `width` bytes, `stride` apart, in a buffer of exactly
// rows x |stride| bytes (one row for a stride of 0) that ends at a no-access page. A negative stride
// is a bottom-up picture, whose plane pointer is its last row in memory.
class HostPlane {
public:
    HostPlane(int width, int rows, int stride, unsigned char value)
        : m_buffer(stride > 0 ? static_cast<size_t>(stride) * rows
                              : stride == 0 ? static_cast<size_t>(width) : static_cast<size_t>(-stride) * rows)
    {
        memset(m_buffer.data(), value, m_buffer.size());
        m_first = stride < 0 ? m_buffer.data() + static_cast<size_t>(-stride) * (rows - 1) : m_buffer.data();
    }

    const unsigned char* first() const { return m_first; }

private:
    GuardedBuffer m_buffer;
    const unsigned char* m_first;
};

const int noneMissing = -1;

struct BadFrameCase {
    const char* name;
    int missingPlane; // 0 Y, 1 U, 2 V: the plane that is NULL
    int strides[3];
    // The export's result for the frame: Direct3D 11 refuses every one of them. DirectDraw reads a
    // missing plane, or one past its end, under its fault guard and fails the frame; it reads U and V
    // both with the U plane's stride and draws the rest as given.
    int d3d11Result;
    int ddrawResult;
};

const BadFrameCase badFrames[] = {
    {"no Y plane", 0, {64, 32, 32}, 0, 0},
    {"no U plane", 1, {64, 32, 32}, 0, 0},
    {"no V plane", 2, {64, 32, 32}, 0, 0},
    {"Y stride below the width", noneMissing, {48, 32, 32}, 0, 0},
    {"U stride below half the width", noneMissing, {64, 16, 32}, 0, 0},
    {"V stride below half the width", noneMissing, {64, 32, 16}, 0, 0},
    {"Y stride 0", noneMissing, {0, 32, 32}, 0, 1},
    {"bottom-up picture", noneMissing, {-64, -32, -32}, 0, 1},
    {"bottom-up V plane alone", noneMissing, {64, 32, -32}, 0, 0},
};

void PrintTo(const BadFrameCase& c, std::ostream* out)
{
    *out << c.name;
}

LONG WINAPI reportCrash(EXCEPTION_POINTERS* exception)
{
    fprintf(stderr, "host killed: exception %lx\n", exception->ExceptionRecord->ExceptionCode);
    fflush(stderr);
    return EXCEPTION_EXECUTE_HANDLER;
}

[[noreturn]] void fail(const std::string& failure)
{
    fprintf(stderr, "%s\n", failure.c_str());
    exit(1);
}

// Hands the bad frame to a new handle, then a good one, which must be drawn and shown.
[[noreturn]] void drawBadFrameThenAGoodOne(const BadFrameCase& c)
{
    SetUnhandledExceptionFilter(reportCrash);
    NorvakApi api;
    if (!api.load())
        fail("Norvak.dll cannot be loaded");
    TestWindow window(160, 120);
    void* handle = api.open(window.handle());
    if (handle == nullptr)
        fail("no handle");

    std::unique_ptr<HostPlane> planes[3];
    VideoFrameInfo bad = {};
    const unsigned char values[3] = {81, 90, 240};
    for (int i = 0; i < 3; ++i) {
        bad.strides[i] = c.strides[i];
        if (i == c.missingPlane)
            continue;
        const int width = i == 0 ? frameWidth : frameWidth / 2;
        const int rows = i == 0 ? frameHeight : frameHeight / 2;
        planes[i].reset(new HostPlane(width, rows, c.strides[i], values[i]));
        bad.planes[i] = planes[i]->first();
    }
    bad.width = frameWidth;
    bad.height = frameHeight;
    const int expected = NORVAK_EXPECT_D3D11 ? c.d3d11Result : c.ddrawResult;
    const int result = api.render(handle, &bad);
    if (result != expected)
        fail("the bad frame gave " + std::to_string(result) + ", not " + std::to_string(expected));

    YuvFrame good(frameWidth, frameHeight);
    good.fill(145, 54, 34);
    const VideoFrameInfo goodInfo = good.info();
    if (api.render(handle, &goodInfo) != 1)
        fail("the good frame after it was not drawn");
    if (!windowShows(window.handle(), bt601ToRgb(145, 54, 34), tolerance, [&] { api.render(handle, &goodInfo); }))
        fail("the good frame after it is not shown");
    api.close(handle);
    fprintf(stderr, "the host lives\n");
    exit(0);
}

class BadFrame : public ::testing::TestWithParam<BadFrameCase> {};

TEST_P(BadFrame, FailsAloneAndNeverKillsTheHost)
{
    EXPECT_EXIT(drawBadFrameThenAGoodOne(GetParam()), ::testing::ExitedWithCode(0), "the host lives");
}

std::string caseName(const ::testing::TestParamInfo<BadFrameCase>& info)
{
    std::string name = info.param.name;
    for (char& c : name) {
        if (!isalnum(static_cast<unsigned char>(c)))
            c = '_';
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Frames, BadFrame, ::testing::ValuesIn(badFrames), caseName);

} // namespace
