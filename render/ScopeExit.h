#ifndef NORVAK_RENDER_SCOPEEXIT_H
#define NORVAK_RENDER_SCOPEEXIT_H

#include <utility>

// Runs an action when its scope ends, also by an exception: what a frame took (a device context, say)
// is given back whichever way the code after it leaves, a host's callback that throws included.
template <typename Action>
class ScopeExit {
public:
    explicit ScopeExit(Action action) : m_action(std::move(action)) {}
    ~ScopeExit() { m_action(); }
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;

private:
    Action m_action;
};

#endif
