#ifndef NORVAK_TESTS_WINDOWGATE_H
#define NORVAK_TESTS_WINDOWGATE_H

#include <atomic>
#include <functional>
#include <mutex>

namespace TestSupport {

// For threads that each draw into a window of their own, all at the same time. Wine 8's X11 driver
// can deadlock, rarely, when one thread makes, shows or destroys a window while another draws: the
// window's thread holds the display's lock across a round trip to the X server, while Wine's drawing
// thread meets a routine X error and waits for that lock to report it. So each thread makes its
// window alone, draws only once every window is made, and destroys its window alone once every
// thread has drawn. Windows has no such path. On the tests' display Wine takes about 2 s to destroy
// a window, so destroying them one at a time costs that much per thread.
class WindowGate {
public:
    explicit WindowGate(int threads);
    WindowGate(const WindowGate&) = delete;
    WindowGate& operator=(const WindowGate&) = delete;

    // Each of the threads calls this once. A thread still passes both gates when its make step
    // failed (its draw step sees what was made), so no other thread waits for it in vain.
    void run(const std::function<void()>& make, const std::function<void()>& draw,
             const std::function<void()>& destroy);

private:
    void alone(const std::function<void()>& step);
    void waitForAll();

    const int m_threads;
    std::mutex m_alone;
    std::mutex m_count;
    int m_arrived = 0;
    std::atomic<int> m_round{0};
};

} // namespace TestSupport

#endif
