#ifndef NORVAK_TESTS_DIRER_HOOKRECORDER_H
#define NORVAK_TESTS_DIRER_HOOKRECORDER_H

#include <mutex>
#include <string>
#include <vector>

#include "direr/direr3/PrintHook.h"

// A print hook that keeps every text it receives; attached for its lifetime when asked.
class HookRecorder {
public:
    explicit HookRecorder(bool attach = true) : m_attached(attach)
    {
        if (m_attached)
            Ormix::Direr::attachPrintHook(hook());
    }
    ~HookRecorder()
    {
        if (m_attached)
            Ormix::Direr::detachPrintHook(hook());
    }
    HookRecorder(const HookRecorder&) = delete;
    HookRecorder& operator=(const HookRecorder&) = delete;

    Ormix::Direr::PrintHook hook() { return Ormix::Direr::PrintHook::fromMember<&HookRecorder::record>(this); }

    void record(const char* text)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_texts.emplace_back(text);
    }

    std::vector<std::string> texts()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_texts;
    }

    std::string joined()
    {
        std::string all;
        for (const std::string& text : texts())
            all += text;
        return all;
    }

private:
    bool m_attached;
    std::mutex m_mutex;
    std::vector<std::string> m_texts;
};

// Stands in for the default output, so cases that log a lot keep the console quiet.
inline void discardText(const char*) {}

#endif
