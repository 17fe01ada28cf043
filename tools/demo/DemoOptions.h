// The demo's command line.
#pragma once

#include <string>

// The largest side of a frame or a window: Direct3D 11's textures, the frame's and the window's back
// buffer, stop at 16384, so no path draws anything larger.
constexpr int kMaxSide = 16384;

struct DemoOptions {
    int frames = 300;
    int width = 1280;
    int height = 720;
    int windowWidth = 960;
    int windowHeight = 540;
    std::string y4mPath;
    bool useRect = false;
    int rect[4] = {0, 0, 0, 0};
    bool callback = false;
    std::string shotPath;
};

// Fills options from the arguments; empty when they are all taken, otherwise what is wrong with which.
std::string parseDemoOptions(int argc, char** argv, DemoOptions& options);
