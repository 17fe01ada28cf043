/*
 * Builds a flat three-plane picture whose record points into the object's own vectors, so the
 * record is usable only while the object lives.
 */
#include "FlatFrame.h"

FlatFrame::FlatFrame(int width, int height, unsigned char y, unsigned char u, unsigned char v) : info()
{
    const int sizes[3] = {width * height, width * height / 4, width * height / 4};
    const unsigned char values[3] = {y, u, v};
    for (int i = 0; i < 3; ++i) {
        planes[i].assign(sizes[i], values[i]);
        info.planes[i] = planes[i].data();
        info.strides[i] = i == 0 ? width : width / 2;
    }
    info.width = width;
    info.height = height;
}
