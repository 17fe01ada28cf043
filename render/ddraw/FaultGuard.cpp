#include "render/ddraw/FaultGuard.h"

#include <windows.h>

// gcc has no __try / __except: a vectored handler sends a faulting guarded thread to a function that
// jumps back to the guarded call.

namespace {

struct GuardState {
    void* jumpBuffer[5];
};

const DWORD kSeverityError = 0xC0000000u;

// The armed guard of each thread lives in a Win32 TLS slot: reading it from the handler never
// allocates, whatever the faulting thread was doing.
DWORD s_guardSlot = TLS_OUT_OF_INDEXES;

GuardState* ArmedGuard()
{
    // The handler runs on threads that may be inspecting their last error.
    const DWORD lastError = GetLastError();
    GuardState* guard = static_cast<GuardState*>(TlsGetValue(s_guardSlot));
    SetLastError(lastError);
    return guard;
}

[[noreturn]] void ResumeAfterFault()
{
    __builtin_longjmp(ArmedGuard()->jumpBuffer, 1);
}

LONG CALLBACK OnException(EXCEPTION_POINTERS* info)
{
    if ((info->ExceptionRecord->ExceptionCode & kSeverityError) != kSeverityError ||
        ArmedGuard() == nullptr) {
        return EXCEPTION_CONTINUE_SEARCH;
    }
    CONTEXT* context = info->ContextRecord;
    // Enter the function as a call would: below the faulting frame, with the stack aligned.
    context->Rsp = ((context->Rsp - 128) & ~static_cast<DWORD64>(15)) - 8;
    context->Rip = reinterpret_cast<DWORD64>(&ResumeAfterFault);
    return EXCEPTION_CONTINUE_EXECUTION;
}

bool InstallHandlerOnce()
{
    static const bool installed = [] {
        s_guardSlot = TlsAlloc();
        return s_guardSlot != TLS_OUT_OF_INDEXES && AddVectoredExceptionHandler(1, OnException) != nullptr;
    }();
    return installed;
}

} // namespace

bool RunFaultGuarded(void (*body)(void* context), void* context)
{
    if (!InstallHandlerOnce()) {
        body(context);
        return true;
    }
    GuardState state;
    GuardState* volatile previous = static_cast<GuardState*>(TlsGetValue(s_guardSlot));
    if (__builtin_setjmp(state.jumpBuffer)) {
        TlsSetValue(s_guardSlot, previous);
        return false;
    }
    TlsSetValue(s_guardSlot, &state);
    body(context);
    TlsSetValue(s_guardSlot, previous);
    return true;
}
