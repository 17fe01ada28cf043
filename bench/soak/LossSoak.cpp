// Open / draw / close cycles of the Direct3D 11 renderer once its device was lost, and then with a
// loss every 50 cycles, beside a renderer that stays open and keeps drawing. Prints the memory as
// dll_soak_d3d11 does, whose figures these compare with: a loss must cost nothing that stays. Wine
// never loses a device: the open renderer's present meets a stand-in loss.
// Usage: d3d11_loss_soak [cycles per run]   (1000)
#include <cstdio>
#include <cstdlib>

#include <windows.h>

#include "BenchWindow.h"
#include "CycleMemory.h"
#include "DeviceFaults.h"
#include "FlatFrame.h"
#include "render/d3d11/D3D11Render.h"

namespace {

const int lossEvery = 50;

} // namespace

int main(int argc, char** argv)
{
    const int cycles = argc > 1 ? atoi(argv[1]) : 1000;
    const FlatFrame frame(320, 240, 145, 54, 34);
    HWND cycledWindow = createBenchWindow(320, 240);
    HWND steadyWindow = createBenchWindow(320, 240);
    pumpMessages();
    DeviceFaults faults;
    CD3D11Render steady;
    if (steady.AddWindow(steadyWindow) != 0) {
        fprintf(stderr, "no Direct3D 11 renderer\n");
        return 1;
    }
    faults.loseAt(D3D11Call::Present);
    steady.Render(&frame.info, NULL);

    // A cycle in which the open renderer meets a loss expects that frame to fail.
    auto cycle = [&](bool loses) {
        CD3D11Render renderer;
        bool done = renderer.AddWindow(cycledWindow) == 0 && renderer.Render(&frame.info, NULL) == 1;
        if (loses)
            faults.loseAt(D3D11Call::Present);
        done = steady.Render(&frame.info, NULL) == (loses ? -1 : 1) && done;
        renderer.Close();
        // The stand-in's own hold on a lost device would count as memory that stays; the renderers
        // let go of theirs as they rebuild.
        faults.forgetLost();
        pumpMessages();
        return done;
    };
    int failures = runCycles("Direct3D 11 renderer after a device loss", cycles, 100,
                             [&](int) { return cycle(false); });
    failures += runCycles("Direct3D 11 renderer, a device loss every 50 cycles", cycles, 100,
                          [&](int index) { return cycle(index % lossEvery == 0); });
    return failures == 0 ? 0 : 1;
}
