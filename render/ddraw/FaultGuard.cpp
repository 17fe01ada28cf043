#include "render/ddraw/FaultGuard.h"

#include <windows.h>

// gcc has no __try / __except: a vectored handler sends a faulting guarded thread to a function that
// jumps back to the guarded call.

namespace {

struct GuardState {
    void* jumpBuffer[5];
};

thread_local GuardState* t_armedGuard = nullptr;

const DWORD kSeverityError = 0xC0000000u;

[[noreturn]] void ResumeAfterFault()
{
    __builtin_longjmp(t_armedGuard->jumpBuffer, 1);
}

LONG CALLBACK OnException(EXCEPTION_POINTERS* info)
{
    if (t_armedGuard == nullptr ||
        (info->ExceptionRecord->ExceptionCode & kSeverityError) != kSeverityError) {
        return EXCEPTION_CONTINUE_SEARCH;
    }
    CONTEXT* context = info->ContextRecord;
    // Enter the function as a call would: below the faulting frame, with the stack aligned.
    context->Rsp = ((context->Rsp - 128) & ~static_cast<DWORD64>(15)) - 8;
    context->Rip = reinterpret_cast<DWORD64>(&ResumeAfterFault);
    return EXCEPTION_CONTINUE_EXECUTION;
}

void InstallHandlerOnce()
{
    static const PVOID handler = AddVectoredExceptionHandler(1, OnException);
    (void)handler;
}

} // namespace

bool RunFaultGuarded(void (*body)(void* context), void* context)
{
    InstallHandlerOnce();
    GuardState state;
    GuardState* volatile previous = t_armedGuard;
    if (__builtin_setjmp(state.jumpBuffer)) {
        t_armedGuard = previous;
        return false;
    }
    t_armedGuard = &state;
    body(context);
    t_armedGuard = previous;
    return true;
}
