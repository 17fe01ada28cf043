/*
 * Captures text by two routes: a stream's file descriptor is pointed at a temporary file, and
 * debug strings are picked up by a vectored exception handler. The handler is a plain function, so
 * its lines go into a list at file scope guarded by a mutex.
 */
#include "OutputCapture.h"

#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <stdexcept>
#include <sys/stat.h>

#include <windows.h>

namespace TestSupport {

namespace {

std::FILE* streamOf(int fd)
{
    return fd == 2 ? stderr : stdout;
}

std::mutex debugMutex;
std::vector<std::string> debugLines;

LONG CALLBACK collectDebugOutput(EXCEPTION_POINTERS* info)
{
    const EXCEPTION_RECORD* record = info->ExceptionRecord;
    // OutputDebugStringA raises this exception with the length and the address of the text as its
    // first two parameters.
    if (record->ExceptionCode != DBG_PRINTEXCEPTION_C || record->NumberParameters < 2)
        return EXCEPTION_CONTINUE_SEARCH;
    const char* text = reinterpret_cast<const char*>(record->ExceptionInformation[1]);
    size_t length = static_cast<size_t>(record->ExceptionInformation[0]);
    // The length counts the terminating zero: "abc" arrives as 4 and is stored as 3 characters.
    if (length > 0 && text[length - 1] == '\0')
        --length;
    std::lock_guard<std::mutex> lock(debugMutex);
    debugLines.emplace_back(text, length);
    // Marks the exception as handled, so the thread resumes after raising it.
    return EXCEPTION_CONTINUE_EXECUTION;
}

} // namespace

StreamCapture::StreamCapture(int fd) : m_fd(fd), m_saved(-1)
{
    char folder[MAX_PATH];
    char name[MAX_PATH];
    GetTempPathA(sizeof(folder), folder);
    GetTempFileNameA(folder, "cap", 0, name);
    m_path = name;
    // Text still buffered from before the capture goes to the old target, not into the file.
    std::fflush(streamOf(fd));
    m_saved = _dup(fd);
    // GetTempFileNameA, given 0, has already created the file, so no _O_CREAT is needed.
    int file = _open(name, _O_WRONLY | _O_TRUNC | _O_BINARY, _S_IREAD | _S_IWRITE);
    if (m_saved < 0 || file < 0)
        throw std::runtime_error("cannot redirect a stream");
    _dup2(file, fd);
    _close(file);
}

StreamCapture::~StreamCapture()
{
    // Puts the descriptor back first, which closes the file; Windows would refuse to delete it
    // while the runtime holds it open.
    restore();
    DeleteFileA(m_path.c_str());
}

void StreamCapture::restore()
{
    // m_saved is -1 once the stream has been put back, so a repeated call does nothing.
    if (m_saved < 0)
        return;
    std::fflush(streamOf(m_fd));
    _dup2(m_saved, m_fd);
    _close(m_saved);
    m_saved = -1;
}

std::string StreamCapture::text()
{
    std::fflush(streamOf(m_fd));
    std::string content;
    if (std::FILE* file = std::fopen(m_path.c_str(), "rb")) {
        char chunk[4096];
        size_t got;
        while ((got = std::fread(chunk, 1, sizeof(chunk), file)) > 0)
            content.append(chunk, got);
        std::fclose(file);
    }
    return content;
}

DebugOutputCapture::DebugOutputCapture()
{
    {
        std::lock_guard<std::mutex> lock(debugMutex);
        // Drops the lines of an earlier capture before the handler can add new ones.
        debugLines.clear();
    }
    m_handler = AddVectoredExceptionHandler(1, collectDebugOutput);
}

DebugOutputCapture::~DebugOutputCapture()
{
    RemoveVectoredExceptionHandler(m_handler);
}

std::vector<std::string> DebugOutputCapture::lines() const
{
    // Other threads may be adding lines, so a copy is taken under the lock.
    std::lock_guard<std::mutex> lock(debugMutex);
    return debugLines;
}

std::string DebugOutputCapture::text() const
{
    std::string all;
    for (const std::string& line : lines())
        all += line;
    return all;
}

} // namespace TestSupport
