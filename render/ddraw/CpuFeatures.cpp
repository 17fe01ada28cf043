#include "render/ddraw/CpuFeatures.h"

#include <atomic>

#include <cpuid.h>

namespace {

std::atomic<unsigned> s_hiddenFeatures{0};

// XGETBV without the xsave target flag, so that this file builds for any x86-64 CPU.
unsigned long long ReadExtendedControlRegister0()
{
    unsigned int low = 0;
    unsigned int high = 0;
    __asm__ volatile("xgetbv" : "=a"(low), "=d"(high) : "c"(0));
    return (static_cast<unsigned long long>(high) << 32) | low;
}

struct Leaf7 {
    bool present;
    unsigned int ebx;
};

Leaf7 ReadLeaf7()
{
    unsigned int eax = 0, ebx = 0, ecx = 0, edx = 0;
    const bool present = __get_cpuid_count(7, 0, &eax, &ebx, &ecx, &edx) != 0;
    return {present, present ? ebx : 0};
}

// AVX2 needs the CPU's flag and the operating system saving the YMM registers on a thread switch.
bool HasAvx2(const Leaf7& leaf7)
{
    unsigned int eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (!leaf7.present || !__get_cpuid(1, &eax, &ebx, &ecx, &edx)) {
        return false;
    }
    const unsigned int osxsave = 1u << 27;
    const unsigned int avx = 1u << 28;
    if ((ecx & (osxsave | avx)) != (osxsave | avx)) {
        return false;
    }
    const unsigned long long xmmAndYmmState = 0x6;
    if ((ReadExtendedControlRegister0() & xmmAndYmmState) != xmmAndYmmState) {
        return false;
    }
    const unsigned int avx2 = 1u << 5;
    return (leaf7.ebx & avx2) != 0;
}

unsigned DetectCpuFeatures()
{
    const Leaf7 leaf7 = ReadLeaf7();
    const unsigned int erms = 1u << 9;
    // SSE2 is part of x86-64.
    return kCpuSSE2 | (HasAvx2(leaf7) ? kCpuAVX2 : 0u) | ((leaf7.ebx & erms) ? kCpuERMS : 0u);
}

} // namespace

unsigned GetCpuFeatures()
{
    static const unsigned detected = DetectCpuFeatures();
    return detected & ~s_hiddenFeatures.load(std::memory_order_relaxed);
}

void MaskCpuFeatures(unsigned hiddenFeatures)
{
    s_hiddenFeatures.store(hiddenFeatures, std::memory_order_relaxed);
}
