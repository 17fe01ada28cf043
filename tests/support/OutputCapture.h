#ifndef NORVAK_TESTS_OUTPUTCAPTURE_H
#define NORVAK_TESTS_OUTPUTCAPTURE_H

#include <mutex>
#include <string>
#include <vector>

namespace TestSupport {

// Redirects a runtime file descriptor (1 standard output, 2 standard error) into a temporary file
// for the capture's lifetime; text() flushes and returns what was written so far.
class StreamCapture {
public:
    explicit StreamCapture(int fd);
    ~StreamCapture();
    StreamCapture(const StreamCapture&) = delete;
    StreamCapture& operator=(const StreamCapture&) = delete;

    std::string text();

private:
    void restore();

    int m_fd;
    int m_saved;
    std::string m_path;
};

// Collects every OutputDebugStringA text of the process (all threads) while it lives.
class DebugOutputCapture {
public:
    DebugOutputCapture();
    ~DebugOutputCapture();
    DebugOutputCapture(const DebugOutputCapture&) = delete;
    DebugOutputCapture& operator=(const DebugOutputCapture&) = delete;

    std::vector<std::string> lines() const;
    std::string text() const;

private:
    void* m_handler;
};

} // namespace TestSupport

#endif
