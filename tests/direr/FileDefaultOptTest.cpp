#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include "ChildProcess.h"
#include "FileTestSupport.h"
#include "OutputCapture.h"
#include "SparseFile.h"
#include "direr/direr3/FileDefaultOpt.h"

namespace {

using Ormix::Direr::FileDefaultOpt;
using Ormix::Direr::FileInfo;
using FileTest::TempDirectory;

FileDefaultOpt* fs()
{
    return FileDefaultOpt::instance();
}

// The lowest free descriptor: a leaked descriptor shows as a higher number here.
int lowestFreeDescriptor(const std::string& probePath)
{
    int fd = _open(probePath.c_str(), _O_RDONLY);
    if (fd >= 0)
        _close(fd);
    return fd;
}

struct ModeCase {
    const char* mode;
    bool createsMissing;
    bool readable;
    const char* readsFromExisting;  // what a read at the start sees in a file that held "oldold"
    const char* contentAfterWrite;  // the file after writing "new" behind that read
};

TEST(FileDefaultOptOpen, ModesCreateTruncateAppendAndLimitAccess)
{
    const ModeCase cases[] = {
        {"rb", false, true, "oldold", "oldold"},
        {"wb", true, false, "", "new"},
        {"ab", true, false, "", "oldoldnew"},
        {"rb+", false, true, "oldold", "oldoldnew"},
        {"wb+", true, true, "", "new"},
        {"ab+", true, true, "oldold", "oldoldnew"},
        {"rb+e", false, true, "oldold", "oldoldnew"},
        {"wbd", true, false, "", "new"},
        {"ab+e", true, true, "oldold", "oldoldnew"},
    };
    TempDirectory dir;
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(c.mode);
        const std::string missing = dir.file(std::string("missing_") + c.mode);
        void* created = fs()->fopen(missing.c_str(), c.mode);
        EXPECT_EQ(created != nullptr, c.createsMissing);
        EXPECT_EQ(FileTest::exists(missing), c.createsMissing);
        if (created != nullptr)
            fs()->fclose(created);

        const std::string existing = dir.file(std::string("existing_") + c.mode);
        FileTest::writeFile(existing, "oldold");
        void* stream = fs()->fopen(existing.c_str(), c.mode);
        ASSERT_NE(stream, nullptr);
        char buffer[16] = {};
        fs()->fread(buffer, 1, sizeof(buffer) - 1, stream);
        EXPECT_STREQ(buffer, c.readsFromExisting);
        fs()->fseek(stream, 0, SEEK_CUR);
        fs()->fwrite("new", 1, 3, stream);
        // After the write the file is never empty, so a read from its start shows whether reading works.
        fs()->fseek(stream, 0, SEEK_SET);
        EXPECT_EQ(fs()->fread(buffer, 1, 1, stream) == 1, c.readable);
        fs()->fclose(stream);
        EXPECT_EQ(FileTest::readFile(existing), c.contentAfterWrite);
    }
}

TEST(FileDefaultOptOpen, UpdateModesReadBackWhatTheyWrote)
{
    TempDirectory dir;
    const std::string path = dir.file("update");
    FileTest::writeFile(path, "0123456789");

    void* stream = fs()->fopen(path.c_str(), "rb+");
    ASSERT_NE(stream, nullptr);
    ASSERT_EQ(fs()->fseek64(stream, 4, SEEK_SET), 0);
    EXPECT_EQ(fs()->fwrite("ab", 1, 2, stream), 2u);
    EXPECT_EQ(fs()->ftell64(stream), 6);
    fs()->fclose(stream);
    EXPECT_EQ(FileTest::readFile(path), "0123ab6789");

    stream = fs()->fopen(path.c_str(), "ab+");
    ASSERT_NE(stream, nullptr);
    EXPECT_GE(fs()->fputs("XY", stream), 0);
    fs()->fseek(stream, 0, SEEK_SET);
    char line[32] = {};
    ASSERT_NE(fs()->fgets(line, sizeof(line), stream), nullptr);
    EXPECT_STREQ(line, "0123ab6789XY");
    EXPECT_EQ(fs()->ftell(stream), 12);
    fs()->fclose(stream);
}

TEST(FileDefaultOptOpen, CreatedFileIsReadableAndWritable)
{
    TempDirectory dir;
    const std::string path = dir.file("created");
    void* stream = fs()->fopen(path.c_str(), "wb");
    ASSERT_NE(stream, nullptr);
    fs()->fclose(stream);
    EXPECT_EQ(GetFileAttributesA(path.c_str()) & FILE_ATTRIBUTE_READONLY, 0u);
    stream = fs()->fopen(path.c_str(), "rb+");
    EXPECT_NE(stream, nullptr);
    if (stream != nullptr)
        fs()->fclose(stream);
}

TEST(FileDefaultOptOpen, NoInheritLetterClearsTheHandlesInheritFlag)
{
    TempDirectory dir;
    const std::string path = dir.file("inherit");
    FileTest::writeFile(path, "x");
    for (const char* mode : {"rb+", "rb+e", "wbe", "wbed"}) {
        SCOPED_TRACE(mode);
        const bool noInherit = strchr(mode, 'e') != nullptr;
        FILE* stream = static_cast<FILE*>(fs()->fopen(path.c_str(), mode));
        ASSERT_NE(stream, nullptr);
        DWORD flags = 0;
        ASSERT_TRUE(GetHandleInformation(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream))), &flags));
        EXPECT_EQ((flags & HANDLE_FLAG_INHERIT) == 0, noInherit);
        fs()->fclose(stream);
    }
}

// A reading mode asks the system for reading only: a file that another handle holds sharing only
// reading opens for reading, while the update mode is refused. (A read-only attribute would show the
// same on Windows; under Wine a process of root opens such a file for writing too.)
TEST(FileDefaultOptOpen, ReadingModesAskForNoWriteAccess)
{
    TempDirectory dir;
    const std::string path = dir.file("held");
    FileTest::writeFile(path, "content");
    HANDLE holder = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    const struct {
        const char* mode;
        bool opens;
    } cases[] = {{"rb", true}, {"rbe", true}, {"r", true}, {"rb+", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        void* stream = fs()->fopen(path.c_str(), c.mode);
        EXPECT_EQ(stream != nullptr, c.opens);
        if (stream == nullptr)
            continue;
        char text[16] = {};
        fs()->fread(text, 1, sizeof(text) - 1, stream);
        EXPECT_STREQ(text, "content");
        fs()->fclose(stream);
    }
    CloseHandle(holder);
}

TEST(FileDefaultOptOpen, FailedOpenLeavesNoDescriptorOpen)
{
    TempDirectory dir;
    const std::string probe = dir.file("probe");
    FileTest::writeFile(probe, "p");
    const int freeBefore = lowestFreeDescriptor(probe);
    ASSERT_GE(freeBefore, 0);

    // A missing folder fails the descriptor; an unknown first mode letter fails the stream after it.
    EXPECT_EQ(fs()->fopen(dir.file("no_folder\\file").c_str(), "rb"), nullptr);
    EXPECT_EQ(fs()->fopen(dir.file("no_folder\\file").c_str(), "wb"), nullptr);
    EXPECT_EQ(fs()->fopen(dir.file("stream_refused").c_str(), "x"), nullptr);
    EXPECT_EQ(lowestFreeDescriptor(probe), freeBefore);
}

using FileDefaultOptOpenDeathTest = ::testing::Test;

TEST_F(FileDefaultOptOpenDeathTest, NullOrEmptyModeIsAnAssertionFailure)
{
    EXPECT_DEATH(fs()->fopen("any", nullptr),
                 "assertion \\(mode != NULL\\) failed in .*FileDefaultOpt::fopen.*File\\.cpp\\(147\\)");
    EXPECT_DEATH(fs()->fopen("any", ""),
                 "assertion \\(len > 0\\) failed in .*FileDefaultOpt::fopen.*File\\.cpp\\(151\\)");
}

// A folder with two plain files and a subfolder.
class FileDefaultOptSearch : public ::testing::Test {
protected:
    void SetUp() override
    {
        FileTest::writeFile(dir.file("a.txt"), "12345");
        FileTest::writeFile(dir.file("b.txt"), "");
        CreateDirectoryA(dir.file("sub").c_str(), nullptr);
    }

    std::string pattern(const char* tail) const { return dir.file(tail); }

    TempDirectory dir;
};

TEST_F(FileDefaultOptSearch, IdsFollowOnAndAreNeverReused)
{
    FileInfo info;
    const int first = fs()->findfirst(pattern("*").c_str(), &info);
    ASSERT_GE(first, 0);
    EXPECT_EQ(fs()->findclose(first), 0);
    const int second = fs()->findfirst(pattern("*.txt").c_str(), &info);
    EXPECT_EQ(second, first + 1);

    // Failed searches use no id.
    EXPECT_EQ(fs()->findfirst(nullptr, &info), -1);
    EXPECT_EQ(fs()->findfirst("", &info), -1);
    EXPECT_EQ(fs()->findfirst(pattern("*.none").c_str(), &info), -1);
    EXPECT_EQ(fs()->findfirst(pattern("missing\\*").c_str(), &info), -1);
    const int third = fs()->findfirst(pattern("a.*").c_str(), &info);
    EXPECT_EQ(third, second + 1);
    fs()->findclose(second);
    fs()->findclose(third);
}

// The child searches the program's own folder: a folder made for it would be left behind, since the
// child ends without its destructors.
TEST(FileDefaultOptSearchIds, FirstSearchOfAProcessGetsIdZero)
{
    const std::string all = TestSupport::folderOfThisProgram() + "*";
    EXPECT_EXIT(
        {
            FileInfo info;
            const int a = fs()->findfirst(all.c_str(), &info);
            fs()->findclose(a);
            const int b = fs()->findfirst(all.c_str(), &info);
            exit(a == 0 && b == 1 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(FileDefaultOptSearch, EntriesCarryNameAttributesSizeAndTimes)
{
    FileInfo info;
    memset(&info, 'x', sizeof(info));
    const int id = fs()->findfirst(pattern("*").c_str(), &info);
    ASSERT_GE(id, 0);
    std::map<std::string, FileInfo> found;
    do {
        ASSERT_NE(memchr(info.name, '\0', sizeof(info.name)), nullptr);
        found[info.name] = info;
        memset(&info, 'x', sizeof(info));
    } while (fs()->findnext(id, &info) == 0);
    fs()->findclose(id);

    ASSERT_EQ(found.size(), 5u);  // ".", "..", a.txt, b.txt, sub
    EXPECT_NE(found["."].attrib & 0x10, 0);
    EXPECT_NE(found[".."].attrib & 0x10, 0);
    EXPECT_NE(found["sub"].attrib & 0x10, 0);
    EXPECT_EQ(found["a.txt"].attrib & 0x10, 0);
    EXPECT_EQ(found["a.txt"].size, 5u);
    EXPECT_EQ(found["b.txt"].size, 0u);
    const int64_t now = static_cast<int64_t>(time(nullptr));
    EXPECT_NEAR(static_cast<double>(found["a.txt"].timeWrite), static_cast<double>(now), 120.0);
}

TEST_F(FileDefaultOptSearch, FindNextPastTheEndLeavesInfoAndPrintsNothing)
{
    FileInfo info;
    const int id = fs()->findfirst(pattern("a.txt").c_str(), &info);
    ASSERT_GE(id, 0);
    memset(&info, 'x', sizeof(info));
    FileInfo untouched = info;
    TestSupport::StreamCapture out(1);
    EXPECT_EQ(fs()->findnext(id, &info), -1);
    EXPECT_EQ(fs()->findnext(id, &info), -1);
    EXPECT_EQ(out.text(), "");
    EXPECT_EQ(memcmp(&info, &untouched, sizeof(info)), 0);
    fs()->findclose(id);
}

TEST_F(FileDefaultOptSearch, ClosedSearchIsNotUsedAgain)
{
    FileInfo info;
    const int closed = fs()->findfirst(pattern("*").c_str(), &info);
    ASSERT_GE(closed, 0);
    ASSERT_EQ(fs()->findclose(closed), 0);
    const int live = fs()->findfirst(pattern("*").c_str(), &info);
    ASSERT_GE(live, 0);
    std::vector<std::string> names = {info.name};

    memset(&info, 'x', sizeof(info));
    const FileInfo untouched = info;
    EXPECT_EQ(fs()->findnext(closed, &info), -1);
    EXPECT_EQ(memcmp(&info, &untouched, sizeof(info)), 0);
    EXPECT_EQ(fs()->findclose(closed), -1);

    while (fs()->findnext(live, &info) == 0)
        names.push_back(info.name);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{".", "..", "a.txt", "b.txt", "sub"}));
    EXPECT_EQ(fs()->findclose(live), 0);
    EXPECT_EQ(fs()->findclose(live), -1);
}

TEST_F(FileDefaultOptSearch, UnknownIdsPrintTheirLines)
{
    FileInfo info;
    TestSupport::StreamCapture out(1);
    EXPECT_EQ(fs()->findnext(-1, &info), -1);
    EXPECT_EQ(fs()->findnext(1000000, &info), -1);
    EXPECT_EQ(fs()->findclose(1000000), -1);
    EXPECT_EQ(out.text(),
              "[.\\Src\\Direr3\\File.cpp:380] Direr FileDefaultOpt::findnext fail!\n"
              "[.\\Src\\Direr3\\File.cpp:380] Direr FileDefaultOpt::findnext fail!\n"
              "[.\\Src\\Direr3\\File.cpp:453] Direr FileDefaultOpt::findclose fail\n");
}

TEST(FileDefaultOptStat, ReportsTheFilesStatus)
{
    TempDirectory dir;
    const std::string path = dir.file("data.bin");
    FileTest::writeFile(path, std::string(1234, 'd'));
    FileInfo info;
    memset(&info, 0, sizeof(info));
    ASSERT_EQ(fs()->stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.name, path);
    EXPECT_EQ(info.size, 1234u);
    EXPECT_NE(info.attrib & _S_IFREG, 0);
    EXPECT_NEAR(static_cast<double>(info.timeWrite), static_cast<double>(time(nullptr)), 120.0);

    ASSERT_EQ(fs()->stat(dir.path().c_str(), &info), 0);
    EXPECT_NE(info.attrib & _S_IFDIR, 0);
}

TEST(FileDefaultOptStat, SizeOfASparseFileBeyondFourGibibytes)
{
    TempDirectory dir;
    const std::string path = dir.file("sparse.bin");
    ASSERT_TRUE(TestSupport::makeSparseFile(path, 0x100000000ull + 16, {}));
    FileInfo info;
    memset(&info, 0, sizeof(info));
    ASSERT_EQ(fs()->stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.size, 0x100000000ull + 16);
}

TEST(FileDefaultOptStat, FailureLeavesInfoUntouched)
{
    TempDirectory dir;
    FileTest::writeFile(dir.file("long"), "x");
    // Redundant ".\" steps name an existing file with more than 259 characters; the platform's
    // runtime refuses such a path, and the record must still come back as it was.
    std::string longPath = dir.path();
    while (longPath.size() < 300)
        longPath += "\\.";
    longPath += "\\long";
    for (const std::string& path : {dir.file("missing"), longPath}) {
        SCOPED_TRACE(path);
        FileInfo info;
        memset(&info, 'x', sizeof(info));
        FileInfo untouched = info;
        EXPECT_EQ(fs()->stat(path.c_str(), &info), -1);
        EXPECT_EQ(memcmp(&info, &untouched, sizeof(info)), 0);
    }
}

TEST(FileDefaultOptPaths, SpaceFiguresAndTheUnavailableTransfer)
{
    TempDirectory dir;
    uint64_t available = 0, total = 0, freeBytes = 0;
    EXPECT_EQ(fs()->statfs((dir.path() + "\\").c_str(), &available, &total, &freeBytes), 0);
    EXPECT_GT(total, 0u);
    EXPECT_LE(freeBytes, total);
    EXPECT_EQ(fs()->statfs((dir.path() + "\\missing\\").c_str(), &available, &total, &freeBytes), -1);
    EXPECT_EQ(fs()->fdTransfer(0, 0, 16), -1);
}

// The interface's own bodies for the three optional operations.
class MinimalFileSystem : public FileTest::RecordingFileSystem {};

TEST(FileSystemInterface, OptionalOperationsHaveDefaults)
{
    MinimalFileSystem minimal;
    Ormix::Direr::IFileSystem& base = minimal;
    EXPECT_EQ(base.fdTransfer(0, 0, 16), 0);
    EXPECT_EQ(base.fseek64(nullptr, 0, SEEK_SET), -1);
    EXPECT_EQ(base.ftell64(nullptr), -1);
}

} // namespace
