#ifndef NORVAK_RENDER_DDRAW_FAULTGUARD_H
#define NORVAK_RENDER_DDRAW_FAULTGUARD_H

// Runs body(context) on the calling thread. When it raises an exception of error severity (an access
// fault, an illegal instruction, a division by zero ...), the body ends there and the result is
// false; otherwise true. Debugger-output and C++ exceptions, which are not errors, pass by.
bool RunFaultGuarded(void (*body)(void* context), void* context);

#endif
