#ifndef NORVAK_TESTS_FILEOBJECTFIXTURE_H
#define NORVAK_TESTS_FILEOBJECTFIXTURE_H

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "OutputCapture.h"
#include "ScriptedFileSystem.h"
#include "direr/direr3/File.h"
#include "direr/direr3/PrintLog.h"

// What a test needs to know about the class under test.
template <class File>
struct FileKind;

template <>
struct FileKind<Ormix::Direr::CFile> {
    static constexpr const char* name = "CFile";
    typedef uint32_t Size;
    typedef int32_t Offset;
    typedef int Result;
};

template <>
struct FileKind<Ormix::Direr::CLfsFile> {
    static constexpr const char* name = "CLfsFile";
    typedef uint64_t Size;
    typedef int64_t Offset;
    typedef int64_t Result;
};

typedef ::testing::Types<Ormix::Direr::CFile, Ormix::Direr::CLfsFile> FileClasses;

class FileClassNames {
public:
    template <class File>
    static std::string GetName(int)
    {
        return FileKind<File>::name;
    }
};

// A recording back end for "hooked:" paths, files made in its folder, and the log lines of the test.
class FileFixtureBase : public ::testing::Test {
protected:
    void makeFile(const std::string& name, const std::string& content)
    {
        FileTest::writeFile(fs.realPath(name), content);
    }

    std::string contentOf(const std::string& name) { return FileTest::readFile(fs.realPath(name)); }

    bool exists(const std::string& name) { return FileTest::exists(fs.realPath(name)); }

    static std::string hooked(const std::string& name) { return FileTest::ScriptedFileSystem::path(name); }

    // A log line of the given level ("warn ", "error ", "trace ") that contains text.
    bool logged(const char* level, const std::string& text) const
    {
        for (const std::string& line : log.lines())
            if (line.find(level) != std::string::npos && line.find(text) != std::string::npos)
                return true;
        return false;
    }

    template <class... Args>
    static std::string format(const char* pattern, Args... args)
    {
        char text[512];
        std::snprintf(text, sizeof(text), pattern, args...);
        return text;
    }

    FileTest::ScriptedFileSystem fs;
    TestSupport::DebugOutputCapture log;
};

template <class File>
class FileObjectTest : public FileFixtureBase {
protected:
    const char* name() const { return FileKind<File>::name; }
};

#endif
