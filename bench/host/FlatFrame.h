#ifndef NORVAK_BENCH_HOST_FLATFRAME_H
#define NORVAK_BENCH_HOST_FLATFRAME_H

#include <vector>

#include "Norvak.h"

// A 4:2:0 frame with gapless planes, each of one value, and its record for the exports.
struct FlatFrame {
    FlatFrame(int width, int height, unsigned char y, unsigned char u, unsigned char v);

    std::vector<unsigned char> planes[3];
    VideoFrameInfo info;
};

#endif
