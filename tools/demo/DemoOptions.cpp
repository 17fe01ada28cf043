#include "DemoOptions.h"

#include <cerrno>
#include <cstdlib>

namespace {

// Reads count whole numbers, one separator between each two, and nothing after the last.
bool parseNumbers(const char* text, char separator, int count, int* values)
{
    for (int i = 0; i < count; ++i) {
        char* end = nullptr;
        errno = 0;
        const long value = strtol(text, &end, 10);
        const char expected = i + 1 < count ? separator : '\0';
        if (end == text || errno == ERANGE || *end != expected)
            return false;
        values[i] = static_cast<int>(value);
        text = end + 1;
    }
    return true;
}

// A size WxH whose sides are both from least to kMaxSide; empty when taken, otherwise why not.
std::string parseSize(const char* text, int least, int& width, int& height)
{
    int size[2];
    if (!parseNumbers(text, 'x', 2, size))
        return "expected WxH, in whole numbers";
    if (size[0] < least || size[1] < least || size[0] > kMaxSide || size[1] > kMaxSide)
        return "width and height must be from " + std::to_string(least) + " to " + std::to_string(kMaxSide);
    width = size[0];
    height = size[1];
    return "";
}

} // namespace

std::string parseDemoOptions(int argc, char** argv, DemoOptions& options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--callback") {
            options.callback = true;
            continue;
        }
        if (i + 1 == argc)
            return arg + " needs a value";
        const char* value = argv[++i];
        std::string refusal;
        if (arg == "--frames") {
            if (!parseNumbers(value, '\0', 1, &options.frames))
                refusal = "expected N, a whole number";
            else if (options.frames < 1)
                refusal = "must be at least 1";
        } else if (arg == "--size") {
            refusal = parseSize(value, 2, options.width, options.height);
        } else if (arg == "--window") {
            refusal = parseSize(value, 1, options.windowWidth, options.windowHeight);
        } else if (arg == "--rect") {
            options.useRect = parseNumbers(value, ',', 4, options.rect);
            if (!options.useRect)
                refusal = "expected L,T,R,B, in whole numbers";
        } else if (arg == "--y4m") {
            options.y4mPath = value;
        } else if (arg == "--shot") {
            options.shotPath = value;
        } else {
            return "unknown option " + arg;
        }
        if (!refusal.empty())
            return arg + " " + value + ": " + refusal;
    }
    return "";
}
