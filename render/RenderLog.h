#ifndef NORVAK_RENDER_RENDERLOG_H
#define NORVAK_RENDER_RENDERLOG_H

#include "direr/direr3/PrintLog.h"
#include "direr/direr3/Thread.h"

// Every log line of the renderer goes through here, at level 2 (error), 3 (warn) or 6 (debug): module "ZEPHRASDK", version "Unknown", and a
// message that begins with the source-file text, the line and the calling thread's id. `source` is
// the file's text without extension (".cpp" follows it in the output); `line` is the line number
// the line is known by, a fixed number, so that it does not move when the code does.
#define RENDER_LOG(level, source, function, line, message, ...)                                        \
    ((void)::Ormix::Direr::logPrint((level), "ZEPHRASDK", source ".cpp", (function), (line), "Unknown",   \
                                    "[%s:%d] tid:%d, " message "\n", source ".cpp", (line),              \
                                    static_cast<int>(::Ormix::Direr::CThread::queryCurrentThreadId()), \
                                    ##__VA_ARGS__))

#endif
