// One handle used by several threads of a host at once: its calls wait for each other, so each frame
// is drawn whole, and each callback runs with the user pointer given together with it. The window is
// made on the main thread before any thread draws: Wine's X11 driver can deadlock when one thread
// makes a window while another draws.
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "LibraryFixture.h"
#include "TestWindow.h"

namespace {

using namespace TestSupport;

const int tolerance = exportsPictureTolerance(NORVAK_EXPECT_D3D11);
const int clientWidth = 160;
const int clientHeight = 120;

class SharedHandle : public LibraryFixture {
protected:
    void SetUp() override
    {
        m_handle = api().open(m_window.handle());
        ASSERT_NE(m_handle, nullptr);
    }

    void TearDown() override
    {
        if (m_handle != nullptr) {
            EXPECT_EQ(api().close(m_handle), 1);
        }
    }

    TestWindow m_window{clientWidth, clientHeight};
    void* m_handle = nullptr;
};

// The colour of the frame that the calling thread draws.
thread_local Rgb t_frameColour;

struct PictureRecord {
    std::atomic<int> calls{0};
    std::atomic<int> wrongPictures{0};
};

// Looks at the middle of the picture it is given to draw on: the frame of its own thread.
int checkOwnPicture(HWND, HDC hdc, void* user)
{
    PictureRecord* record = static_cast<PictureRecord*>(user);
    ++record->calls;
    const COLORREF seen = GetPixel(hdc, clientWidth / 2, clientHeight / 2);
    if (!isClose(Rgb{GetRValue(seen), GetGValue(seen), GetBValue(seen)}, t_frameColour, tolerance))
        ++record->wrongPictures;
    return 0;
}

// Each thread draws frames of its own colour; the callback of each frame must find that frame's
// picture, not one that the other thread's frame put there in between.
TEST_F(SharedHandle, FramesOfTwoThreadsAreDrawnOneAfterTheOther)
{
    PictureRecord record;
    api().setCallback(m_handle, checkOwnPicture, &record);
    const int colours[2][3] = {{81, 90, 240}, {41, 240, 110}};
    const int framesPerThread = 150;
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int index = 0; index < 2; ++index) {
        threads.emplace_back([&, index] {
            const int* colour = colours[index];
            t_frameColour = bt601ToRgb(colour[0], colour[1], colour[2]);
            YuvFrame frame(64, 48);
            frame.fill(colour[0], colour[1], colour[2]);
            const VideoFrameInfo info = frame.info();
            for (int i = 0; i < framesPerThread; ++i) {
                if (api().render(m_handle, &info) != 1)
                    ++failures;
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(record.calls.load(), 2 * framesPerThread);
    EXPECT_EQ(record.wrongPictures.load(), 0);
}

struct SwitchRecord {
    std::atomic<int> calls[2] = {{0}, {0}};
    std::atomic<int> strangers{0}; // calls that got the user pointer of the other function
};

struct CallbackUser {
    int owner;
    SwitchRecord* record;
};

template <int owner>
int ownedCallback(HWND, HDC, void* user)
{
    const CallbackUser* given = static_cast<const CallbackUser*>(user);
    ++given->record->calls[owner];
    if (given->owner != owner)
        ++given->record->strangers;
    return 0;
}

struct CallbackSetting {
    RenderCallback callback;
    void* user;
};

// The other thread sets A, removes it, sets B, removes it, over and over, each function with its own
// user pointer. A frame drawn meanwhile calls one of them with its own pointer, or none, and is drawn.
TEST_F(SharedHandle, EachCallbackGetsItsOwnUserPointerWhileAnotherThreadSwitchesThem)
{
    SwitchRecord record;
    CallbackUser users[2] = {{0, &record}, {1, &record}};
    const CallbackSetting settings[] = {
        {ownedCallback<0>, &users[0]},
        {nullptr, nullptr},
        {ownedCallback<1>, &users[1]},
        {nullptr, nullptr},
    };
    const int settingCount = sizeof(settings) / sizeof(settings[0]);
    std::atomic<bool> drawing{true};
    std::thread switcher([&] {
        for (int i = 0; drawing.load(); i = (i + 1) % settingCount)
            api().setCallback(m_handle, settings[i].callback, settings[i].user);
    });
    YuvFrame frame(64, 48);
    const VideoFrameInfo info = frame.info();
    const int frames = 300;
    int failures = 0;
    for (int i = 0; i < frames; ++i) {
        if (api().render(m_handle, &info) != 1)
            ++failures;
        // A player waits for its next frame's time; the handle's lock is not fair, so a drawing
        // loop without pauses would keep the other thread out.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    drawing = false;
    switcher.join();
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(record.strangers.load(), 0);
    EXPECT_LE(record.calls[0].load() + record.calls[1].load(), frames);
    EXPECT_GT(record.calls[0].load(), 0);
    EXPECT_GT(record.calls[1].load(), 0);
}

} // namespace
