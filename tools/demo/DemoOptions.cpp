/*
 * Turns the command line into a DemoOptions, stopping at the first argument it can't accept.
 * parseDemoOptions looks each name up in a table whose entries convert and store their own value,
 * so a new option with a value needs only a new entry. Errors travel back as text, and an empty
 * string means success at each level.
 */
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
        // Refuses a missing number, one out of range and a wrong character after it. In "1280x720"
        // the first number must stop at 'x' and the second at the terminator, so "1280x720p" is
        // refused.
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
    // Stored only once both sides have passed, so a refused size leaves the earlier values in
    // place.
    width = size[0];
    height = size[1];
    return "";
}

// An option followed by its value, and what takes that value: empty when taken, otherwise why not.
struct ValueOption {
    const char* name;
    std::string (*take)(const char* value, DemoOptions& options);
};

// --size starts at 2 because the demo rounds a pattern's sides down to even numbers: 3 becomes 2,
// but 1 would become 0. A window side may be 1.
const ValueOption kValueOptions[] = {
    {"--frames",
     [](const char* value, DemoOptions& options) -> std::string {
         if (!parseNumbers(value, '\0', 1, &options.frames))
             return "expected N, a whole number";
         return options.frames < 1 ? "must be at least 1" : "";
     }},
    {"--size",
     [](const char* value, DemoOptions& options) { return parseSize(value, 2, options.width, options.height); }},
    {"--window",
     [](const char* value, DemoOptions& options) {
         return parseSize(value, 1, options.windowWidth, options.windowHeight);
     }},
    {"--rect",
     [](const char* value, DemoOptions& options) -> std::string {
         options.useRect = parseNumbers(value, ',', 4, options.rect);
         return options.useRect ? "" : "expected L,T,R,B, in whole numbers";
     }},
    {"--y4m",
     [](const char* value, DemoOptions& options) -> std::string {
         options.y4mPath = value;
         return "";
     }},
    {"--shot",
     [](const char* value, DemoOptions& options) -> std::string {
         options.shotPath = value;
         return "";
     }},
};

const ValueOption* findValueOption(const std::string& name)
{
    for (const ValueOption& option : kValueOptions) {
        if (name == option.name)
            return &option;
    }
    return nullptr;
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
        const ValueOption* option = findValueOption(arg);
        if (option == nullptr)
            return "unknown option " + arg;
        // Checked before i moves on, so argv is not read past its last argument.
        if (i + 1 == argc)
            return arg + " needs a value";
        // Whatever follows is taken as the value, even if it looks like an option: "--shot
        // --callback" sets the path to "--callback". When an option is repeated, the later value
        // replaces the earlier one.
        const char* value = argv[++i];
        const std::string refusal = option->take(value, options);
        if (!refusal.empty())
            return arg + " " + value + ": " + refusal;
    }
    return "";
}
