#ifndef NORVAK_RENDER_DDRAW_CPUFEATURES_H
#define NORVAK_RENDER_DDRAW_CPUFEATURES_H

// Instruction sets that the colour conversion can use, as bits of one mask.
enum CpuFeature : unsigned {
    kCpuSSE2 = 1u << 0,
    kCpuAVX2 = 1u << 1,
    kCpuERMS = 1u << 2, // fast REP MOVSB
};

// The features of this CPU that the operating system also supports, less the masked ones. The CPU is
// queried once; the mask is applied on every call.
unsigned GetCpuFeatures();

// Hides the given features from GetCpuFeatures (0 shows them all again), so that tests and
// benchmarks can run every variant on one machine.
void MaskCpuFeatures(unsigned hiddenFeatures);

#endif
