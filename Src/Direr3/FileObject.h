#ifndef DIRER_SRC_FILEOBJECT_H
#define DIRER_SRC_FILEOBJECT_H

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "direr/direr3/File.h"
#include "direr/direr3/FileDefaultOpt.h"
#include "direr/direr3/PrintLog.h"
#include "direr/direr3/System.h"
#include "direr/direr3/Thread.h"

namespace Ormix {
namespace Direr {

// What CFile and CLfsFile share. A class's traits record gives File, Size, Offset and Result, the
// open assertion's function and line, whether the direct hint reaches the mode, its texts, and the
// back end's seek and tell of its width.

const char fileObjectSource[] = ".\\Src\\Direr3\\File.cpp";

// The direction of the last read or write since the stream was last positioned through the back end.
enum class Transfer { none, reading, writing };

// The record of either class; Size is the width of its length and position.
template <class Size>
struct FileRecord {
    FileRecord() : m_stream(nullptr), m_loadBuffer(nullptr), m_length(0), m_position(0),
                   m_opt(FileDefaultOpt::instance()), m_lastTransfer(Transfer::none), m_seekSkipped(false)
    {
    }

    void* m_stream;
    unsigned char* m_loadBuffer;
    Size m_length;
    Size m_position;
    IFileSystem* m_opt;
    Transfer m_lastTransfer;
    // A seek to the current position left the back end alone since the last transfer.
    bool m_seekSkipped;
};

// The fopen mode for dwFlags, or false for an invalid access value.
bool buildOpenMode(unsigned int flags, bool keepsDirectHint, char (&mode)[8]);
// The runtime descriptor of a stream that the default back end opened.
int descriptorOf(void* stream);
// The runtime's setvbuf on the stream, with the warnings of both classes.
bool setStreamBuffer(void* stream, char* buffer, int mode, size_t size);

// The operations both classes share; those that take the object call its virtual operations.
template <class Traits>
struct FileOps {
    typedef typename Traits::File File;
    typedef typename Traits::Size Size;
    typedef typename Traits::Offset Offset;
    typedef typename Traits::Result Result;
    typedef FileRecord<Size> Record;

    static bool isOpen(const Record& r) { return r.m_stream != nullptr; }

    // The runtime's stream functions fault on a NULL buffer, so one is refused like a closed file.
    static bool refuses(const Record& r, const void* buffer, size_t count)
    {
        return !isOpen(r) || (buffer == nullptr && count != 0);
    }

    static Size backendPosition(const Record& r)
    {
        const int64_t reported = Traits::tell(r.m_opt, r.m_stream);
        return reported < 0 ? 0 : static_cast<Size>(reported);
    }

    static void raiseLengthToPosition(Record& r)
    {
        if (r.m_length < r.m_position)
            r.m_length = r.m_position;
    }

    static void syncWithBackend(Record& r)
    {
        r.m_position = backendPosition(r);
        raiseLengthToPosition(r);
    }

    static void forgetTransfer(Record& r)
    {
        r.m_lastTransfer = Transfer::none;
        r.m_seekSkipped = false;
    }

    // The runtime needs a positioning call between a write and a following read on an update stream,
    // and between a read and a following write. A seek that moved nothing left the back end alone; when
    // the transfer after it goes the other way, that seek reaches the back end now.
    static void beginTransfer(Record& r, Transfer direction)
    {
        if (r.m_seekSkipped && r.m_lastTransfer != direction)
            Traits::seek(r.m_opt, r.m_stream, 0, SEEK_CUR);
        r.m_lastTransfer = direction;
        r.m_seekSkipped = false;
    }

    static bool open(File& self, Record& r, const char* path, unsigned int flags)
    {
        if (isOpen(r))
            self.close();
        if (r.m_loadBuffer != nullptr)
            self.unload();
        r.m_opt = findFileSystem(path);
        if (r.m_opt == nullptr)
            assertFailed("m_internal->m_opt", Traits::openFunction, fileObjectSource, Traits::openLine);
        char mode[8];
        if (!buildOpenMode(flags, Traits::keepsDirectHint, mode)) {
            Traits::logInvalidFlags(&self, flags);
            return false;
        }
        r.m_stream = r.m_opt->fopen(path, mode);
        if (r.m_stream == nullptr)
            return false;
        forgetTransfer(r);
        r.m_position = backendPosition(r);
        if ((flags & CFile::createFile) && !(flags & CFile::keepContent)) {
            r.m_length = 0;
        } else {
            FileInfo info;
            memset(&info, 0, sizeof(info));
            r.m_length = r.m_opt->stat(path, &info) == 0 ? static_cast<Size>(info.size) : 0;
        }
        return true;
    }

    static void close(Record& r)
    {
        if (!isOpen(r))
            return;
        r.m_opt->fclose(r.m_stream);
        r.m_stream = nullptr;
        r.m_length = 0;
        delete[] r.m_loadBuffer;
        r.m_loadBuffer = nullptr;
        r.m_position = 0;
        r.m_opt = FileDefaultOpt::instance();
    }

    static void unload(File& self, Record& r)
    {
        self.close();
        delete[] r.m_loadBuffer;
        r.m_loadBuffer = nullptr;
    }

    static unsigned char* load(File& self, Record& r, const char* path)
    {
        if (r.m_loadBuffer != nullptr)
            return r.m_loadBuffer;
        if (!self.open(path, CFile::keepContent))
            return nullptr;
        if (r.m_length == 0) {
            r.m_length = self.seek(0, 2);
            self.seek(0, 0);
        }
        if (r.m_length == 0)
            return nullptr;
        r.m_loadBuffer = new unsigned char[r.m_length];
        self.seek(0, 0);
        const Result got = self.read(r.m_loadBuffer, r.m_length);
        if (static_cast<Size>(got) == r.m_length)
            return r.m_loadBuffer;
        // Taken before the diagnostic command can change it.
        const int readError = errno;
        char command[32] = {};
        snprintf(command, sizeof(command), "%s%d%s%d", "ls -lh /proc/",
                 static_cast<int>(CThread::queryCurrentThreadId()), "/fd/",
                 isOpen(r) ? descriptorOf(r.m_stream) : -1);
        systemCall(command);
        Traits::logShortLoad(&self, r.m_length, got, strerror(readError));
        self.unload();
        return nullptr;
    }

    static void flush(Record& r)
    {
        if (!isOpen(r))
            return;
        r.m_opt->fflush(r.m_stream);
        forgetTransfer(r);
        syncWithBackend(r);
    }

    static Size seek(Record& r, Offset offset, int origin)
    {
        if (!isOpen(r))
            return 0;
        Size target;
        switch (origin) {
        case SEEK_SET:
            target = static_cast<Size>(offset);
            break;
        case SEEK_CUR:
            target = r.m_position + static_cast<Size>(offset);
            break;
        case SEEK_END:
            target = r.m_length + static_cast<Size>(offset);
            break;
        default:
            return 0;
        }
        if (target == r.m_position && origin != SEEK_END) {
            r.m_seekSkipped = r.m_lastTransfer != Transfer::none;
            return target;
        }
        if (Traits::seek(r.m_opt, r.m_stream, offset, origin) < 0)
            return 0;
        forgetTransfer(r);
        r.m_position = backendPosition(r);
        return r.m_position;
    }

    static Size getPosition(const Record& r) { return isOpen(r) ? r.m_position : 0; }

    static Size getLength(File& self, Record& r)
    {
        if (!isOpen(r))
            return 0;
        if (r.m_length == 0) {
            const Size remembered = self.getPosition();
            r.m_length = self.seek(0, SEEK_END);
            self.seek(static_cast<Offset>(remembered), SEEK_SET);
        }
        return r.m_length;
    }

    // size is at most INT_MAX here; a size below 1 would make the runtime's fgets fault.
    static char* gets(Record& r, char* buffer, int64_t size)
    {
        if (!isOpen(r) || buffer == nullptr || size < 1)
            return nullptr;
        beginTransfer(r, Transfer::reading);
        char* line = r.m_opt->fgets(buffer, static_cast<int>(size), r.m_stream);
        if (line != nullptr)
            r.m_position += static_cast<Size>(strlen(line));
        return line;
    }

    static Result puts(Record& r, const char* text)
    {
        if (!isOpen(r))
            return 0;
        if (text == nullptr)
            return EOF;
        beginTransfer(r, Transfer::writing);
        const int written = r.m_opt->fputs(text, r.m_stream);
        if (written != EOF)
            r.m_position += static_cast<Size>(strlen(text));
        raiseLengthToPosition(r);
        return written;
    }

    static Result fdTransfer(Record& r, uint64_t argument, uint32_t count)
    {
        if (!isOpen(r))
            return -1;
        const Result moved = static_cast<Result>(r.m_opt->fdTransfer(descriptorOf(r.m_stream), argument, count));
        if (moved < 1)
            return moved;
        r.m_position += static_cast<Size>(moved);
        raiseLengthToPosition(r);
        return moved;
    }

    static void destroy(Record* r)
    {
        close(*r);
        delete[] r->m_loadBuffer;
        delete r;
    }
};

} // namespace Direr
} // namespace Ormix

#endif
