#include "WindowGate.h"

#include <windows.h>

#include "TestWindow.h"

namespace TestSupport {

namespace {

// A thread that waits at the gate keeps answering its window's messages: making, showing or
// destroying another thread's window sends it some, and the sender waits for the answer.
void waitAnswering(const std::function<bool()>& done)
{
    while (!done()) {
        pumpMessages();
        Sleep(1);
    }
}

} // namespace

WindowGate::WindowGate(int threads) : m_threads(threads) {}

void WindowGate::run(const std::function<void()>& make, const std::function<void()>& draw,
                     const std::function<void()>& destroy)
{
    alone(make);
    waitForAll();
    draw();
    waitForAll();
    alone(destroy);
}

void WindowGate::alone(const std::function<void()>& step)
{
    waitAnswering([this] { return m_alone.try_lock(); });
    std::lock_guard<std::mutex> lock(m_alone, std::adopt_lock);
    step();
}

void WindowGate::waitForAll()
{
    int round;
    {
        std::lock_guard<std::mutex> lock(m_count);
        round = m_round;
        if (++m_arrived == m_threads) {
            m_arrived = 0;
            ++m_round;
        }
    }
    waitAnswering([&] { return m_round != round; });
}

} // namespace TestSupport
