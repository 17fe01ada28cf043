// Native benchmark of the frame conversion into the DirectDraw surface formats, against libyuv's
// conversions of the same frames and against memcpy of as many bytes as the conversion writes.

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <libyuv.h>

#include "render/ddraw/ColorConvert.h"
#include "render/ddraw/CpuFeatures.h"
#include "render/ddraw/PlanarPack.h"

namespace {

struct Size {
    const char* name;
    int width;
    int height;
};

const Size kSizes[] = {{"720x576", 720, 576}, {"1920x1080", 1920, 1080}, {"3840x2160", 3840, 2160}};

// One frame with its destination surface, both touched before any timing.
struct Picture {
    explicit Picture(const Size& size)
        : width(size.width), height(size.height), y(size_t(width) * height, 0x51),
          u(size_t(width / 2) * (height / 2), 0x5A), v(u.size(), 0xF0),
          surface(size_t(width) * height * 2, 0), copySource(surface.size(), 0x33)
    {
        frame = {};
        frame.planes[0] = y.data();
        frame.planes[1] = u.data();
        frame.planes[2] = v.data();
        frame.strides[0] = width;
        frame.strides[1] = frame.strides[2] = width / 2;
        frame.width = uint32_t(width);
        frame.height = uint32_t(height);
    }

    size_t frameBytes() const { return y.size() + u.size() + v.size(); }

    int width;
    int height;
    std::vector<uint8_t> y, u, v, surface, copySource;
    VideoFrameInfo frame;
};

enum class Target { UYVY, YUY2, YV12 };

struct Conversion {
    const char* name;
    Target target;
};

const Conversion kConversions[] = {{"UYVY", Target::UYVY}, {"YUY2", Target::YUY2}, {"YV12", Target::YV12}};

size_t WrittenBytes(const Picture& p, Target target)
{
    return target == Target::YV12 ? p.frameBytes() : size_t(p.width) * p.height * 2;
}

void RunNorvak(Picture& p, Target target)
{
    uint8_t* dst = p.surface.data();
    const uint32_t pitch = target == Target::YV12 ? uint32_t(p.width) : uint32_t(p.width * 2);
    const size_t lumaBytes = size_t(pitch) * p.height;
    switch (target) {
    case Target::UYVY:
        PackPlanarToUYVY(p.frame, dst, pitch, p.width / 2, p.height);
        break;
    case Target::YUY2:
        PackPlanarToYUY2(p.frame, dst, pitch, p.width / 2, p.height);
        break;
    case Target::YV12:
        ColorConvertYV12(&p.frame, dst, dst + lumaBytes, dst + lumaBytes * 5 / 4, pitch, p.width,
                         p.height);
        break;
    }
}

void RunLibyuv(Picture& p, Target target)
{
    uint8_t* dst = p.surface.data();
    const int w = p.width;
    const int h = p.height;
    switch (target) {
    case Target::UYVY:
        libyuv::I420ToUYVY(p.y.data(), w, p.u.data(), w / 2, p.v.data(), w / 2, dst, w * 2, w, h);
        break;
    case Target::YUY2:
        libyuv::I420ToYUY2(p.y.data(), w, p.u.data(), w / 2, p.v.data(), w / 2, dst, w * 2, w, h);
        break;
    case Target::YV12: {
        const size_t lumaBytes = size_t(w) * h;
        libyuv::I420Copy(p.y.data(), w, p.u.data(), w / 2, p.v.data(), w / 2, dst, w,
                         dst + lumaBytes * 5 / 4, w / 2, dst + lumaBytes, w / 2, w, h);
        break;
    }
    }
}

// Contenders, each with the CPU features it may not use.
struct Contender {
    const char* name;
    unsigned hiddenFeatures;
    bool libyuv;
    bool memcpy;
};

const Contender kNorvak = {"norvak", 0, false, false};
const Contender kNorvakAvx2 = {"norvak-AVX2", kCpuERMS, false, false};
const Contender kNorvakSse2 = {"norvak-SSE2", kCpuAVX2 | kCpuERMS, false, false};
const Contender kNorvakReference = {"norvak-C", kCpuSSE2 | kCpuAVX2 | kCpuERMS, false, false};
const Contender kLibyuv = {"libyuv", 0, true, false};
const Contender kMemcpy = {"memcpy", 0, false, true};
const Contender kContenders[] = {kNorvak, kNorvakAvx2, kNorvakSse2, kNorvakReference, kLibyuv, kMemcpy};

std::string RunName(const Conversion& c, const Size& s, const Contender& k)
{
    return std::string(c.name) + "/" + s.name + "/" + k.name;
}

// Keeps each run's time per frame for the comparison printed after the usual report.
class ComparingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            // With repetitions the median, reported after the single runs, is the figure kept.
            if (run.run_type == Run::RT_Iteration || run.aggregate_name == "median") {
                m_msPerFrame[run.run_name.function_name] = run.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    double MsPerFrame(const std::string& name) const
    {
        const auto found = m_msPerFrame.find(name);
        return found == m_msPerFrame.end() ? 0 : found->second;
    }

private:
    std::map<std::string, double> m_msPerFrame;
};

void PrintComparison(const ComparingReporter& reporter,
                     const std::vector<std::unique_ptr<Picture>>& pictures)
{
    std::printf("\n%-5s %-10s %-12s %9s %8s %9s %9s %9s %11s %11s\n", "conv", "size", "variant",
                "ms/frame", "GB/s", "libyuv", "memcpy", "C ref", "vs libyuv", "vs memcpy");
    for (const Conversion& c : kConversions) {
        for (size_t i = 0; i < std::size(kSizes); ++i) {
            const Size& s = kSizes[i];
            // Bytes read plus bytes written per frame.
            const double traffic = double(pictures[i]->frameBytes() + WrittenBytes(*pictures[i], c.target));
            const double libyuvMs = reporter.MsPerFrame(RunName(c, s, kLibyuv));
            const double memcpyMs = reporter.MsPerFrame(RunName(c, s, kMemcpy));
            const double referenceMs = reporter.MsPerFrame(RunName(c, s, kNorvakReference));
            for (const Contender& k : {kNorvak, kNorvakAvx2, kNorvakSse2}) {
                const double ms = reporter.MsPerFrame(RunName(c, s, k));
                std::printf("%-5s %-10s %-12s %9.3f %8.2f %9.3f %9.3f %9.3f %10.2fx %10.2fx\n", c.name,
                            s.name, k.name, ms, traffic / (ms * 1e6), libyuvMs, memcpyMs,
                            referenceMs, ms / libyuvMs, ms / memcpyMs);
            }
        }
    }
    std::printf("\nvs libyuv / vs memcpy: time per frame divided by theirs (below 1 is faster).\n"
                "memcpy copies as many bytes as the conversion writes; GB/s counts bytes read and "
                "written.\n");
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    std::vector<std::unique_ptr<Picture>> pictures;
    for (const Size& size : kSizes) {
        pictures.push_back(std::make_unique<Picture>(size));
    }
    for (const Conversion& conversion : kConversions) {
        for (size_t i = 0; i < std::size(kSizes); ++i) {
            Picture* picture = pictures[i].get();
            for (const Contender& contender : kContenders) {
                const Target target = conversion.target;
                benchmark::RegisterBenchmark(
                    RunName(conversion, kSizes[i], contender).c_str(),
                    [picture, target, contender](benchmark::State& state) {
                        MaskCpuFeatures(contender.hiddenFeatures);
                        const size_t written = WrittenBytes(*picture, target);
                        for (auto _ : state) {
                            if (contender.memcpy) {
                                std::memcpy(picture->surface.data(), picture->copySource.data(), written);
                            } else if (contender.libyuv) {
                                RunLibyuv(*picture, target);
                            } else {
                                RunNorvak(*picture, target);
                            }
                            benchmark::ClobberMemory();
                        }
                        MaskCpuFeatures(0);
                    })
                    ->Unit(benchmark::kMillisecond)
                    ->UseRealTime();
            }
        }
    }
    ComparingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintComparison(reporter, pictures);
    benchmark::Shutdown();
    return 0;
}
