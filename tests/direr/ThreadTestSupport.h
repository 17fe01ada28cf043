#ifndef NORVAK_TESTS_DIRER_THREADTESTSUPPORT_H
#define NORVAK_TESTS_DIRER_THREADTESTSUPPORT_H

#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <windows.h>

#include "direr/direr3/PrintLog.h"
#include "direr/direr3/Thread.h"
#include "direr/direr3/ThreadManager.h"

#include "../support/OutputCapture.h"
#include "PrintInternal.h"

namespace ThreadTests {

inline std::string formatText(const char* format, ...) __attribute__((format(printf, 1, 2)));
inline std::string formatText(const char* format, ...)
{
    char text[1024];
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof(text), format, args);
    va_end(args);
    return text;
}

// A line of the thread module as the logger prints it with the capture's options.
inline std::string threadLine(const char* level, const char* function, int line, const std::string& message)
{
    return formatText("[ %s Unknown Thread.cpp:%d %s]", level, line, function) + message;
}

// Records the thread module's lines (the debugger copy) with a header of level, module, file, line and
// function only, at the given process level; restores both on destruction.
class ThreadLogCapture {
public:
    explicit ThreadLogCapture(int level = Ormix::Direr::logLevelInfo) : m_savedLevel(Ormix::Direr::getLogLevel())
    {
        unsigned char* flags = Ormix::Direr::getPrintOption()->flags;
        std::copy(flags, flags + Ormix::Direr::printOptionFlagCount, m_savedFlags);
        std::fill(flags, flags + Ormix::Direr::printOptionFlagCount, 0);
        flags[Ormix::Direr::optHideTime] = 1;
        flags[Ormix::Direr::optNoColor] = 1;
        flags[Ormix::Direr::optHideThreadId] = 1;
        flags[Ormix::Direr::optShowFunction] = 1;
        Ormix::Direr::setLogLevel(level);
    }

    ~ThreadLogCapture()
    {
        std::copy(m_savedFlags, m_savedFlags + Ormix::Direr::printOptionFlagCount,
                  Ormix::Direr::getPrintOption()->flags);
        Ormix::Direr::setLogLevel(m_savedLevel);
    }

    std::vector<std::string> lines() const
    {
        std::vector<std::string> ours;
        for (const std::string& line : m_debug.lines()) {
            if (line.find(" Thread.cpp:") != std::string::npos)
                ours.push_back(line);
        }
        return ours;
    }

private:
    int m_savedLevel;
    unsigned char m_savedFlags[Ormix::Direr::printOptionFlagCount];
    TestSupport::DebugOutputCapture m_debug;
};

inline bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 10000)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        Sleep(1);
    }
    return true;
}

// A thread whose body is given by the test. It waits for its last run to end before it goes, as a
// subclass must, so a body never outlives the object.
class FunctionThread : public Ormix::Direr::CThread {
public:
    typedef std::function<void(FunctionThread&)> Body;

    FunctionThread(const char* name, Body body, int priority = Ormix::Direr::threadPriorityNormal,
                   int policy = Ormix::Direr::threadPolicyNormal)
        : CThread(name, priority, policy, 0), m_body(std::move(body))
    {
    }

    ~FunctionThread() override
    {
        if (keepRunning())
            cancelThread();
        while (!hasFinished())
            Sleep(1);
    }

    void runBody() override { m_body(*this); }

    // The run has linked its record into the registry.
    bool waitRegistered() const
    {
        return waitUntil([this] {
            return Ormix::Direr::CThreadManager::instance()->containsThreadId(recordedThreadId());
        });
    }

private:
    Body m_body;
};

// Loops until told to stop.
inline void pollUntilStopped(FunctionThread& self)
{
    while (self.keepRunning())
        Ormix::Direr::CThread::sleep(1);
}

// The process's open handles among the low handle values. GetProcessHandleCount reports 0 under
// Wine, so the table is probed; a test process keeps its handles far below the limit.
inline DWORD handleCount()
{
    DWORD count = 0;
    DWORD flags;
    for (ULONG_PTR value = 4; value < 0x4000; value += 4) {
        if (GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags))
            ++count;
    }
    return count;
}

inline DWORD WINAPI runTask(void* task)
{
    (*static_cast<std::function<void()>*>(task))();
    return 0;
}

// Runs every task on a plain system thread of its own (no runtime thread library, whose cached
// handles would blur the handle count) and waits for all; a run that outlasts the limit is a deadlock.
inline void runConcurrently(std::vector<std::function<void()>>& tasks, DWORD limitMs)
{
    std::vector<HANDLE> handles;
    for (std::function<void()>& task : tasks)
        handles.push_back(CreateThread(nullptr, 0, &runTask, &task, 0, nullptr));
    if (WaitForMultipleObjects(static_cast<DWORD>(handles.size()), handles.data(), TRUE, limitMs) == WAIT_TIMEOUT) {
        fprintf(stderr, "threads still busy after %lu ms: deadlock\n", static_cast<unsigned long>(limitMs));
        fflush(stderr);
        std::abort();
    }
    for (HANDLE handle : handles)
        CloseHandle(handle);
}

} // namespace ThreadTests

#endif
