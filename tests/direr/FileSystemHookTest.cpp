#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "FileTestSupport.h"
#include "OutputCapture.h"
#include "direr/direr3/FileDefaultOpt.h"
#include "direr/direr3/FileSystem.h"
#include "direr/direr3/PrintLog.h"

namespace {

using Ormix::Direr::FileDefaultOpt;
using Ormix::Direr::IFileSystem;
using Ormix::Direr::findFileSystem;
using Ormix::Direr::hookFileSystem;
using FileTest::RecordingFileSystem;
using FileTest::ScopedFileSystemHook;

const char* const hookLine = "hookFileSystem called!, CFile/CLfsFile member function may be hooked!\n";

IFileSystem* defaultFs()
{
    return FileDefaultOpt::instance();
}

TEST(FileSystemHook, NothingRegisteredGivesTheDefaultBackEnd)
{
    EXPECT_EQ(findFileSystem("C:\\any\\path"), defaultFs());
    EXPECT_EQ(findFileSystem(""), defaultFs());
}

TEST(FileSystemHook, FirstMatchInSlotOrderWinsOverALongerPrefix)
{
    RecordingFileSystem shortFs, longFs;
    {
        ScopedFileSystemHook first("hook:/a", &shortFs);
        ScopedFileSystemHook second("hook:/a/b", &longFs);
        EXPECT_EQ(findFileSystem("hook:/a/b/c"), &shortFs);
        EXPECT_EQ(findFileSystem("hook:/a/x"), &shortFs);
        EXPECT_EQ(findFileSystem("hook:/A/b"), defaultFs());  // case-sensitive
        EXPECT_EQ(findFileSystem("hook:\\a\\b"), defaultFs()); // separators are not normalised
    }
    {
        ScopedFileSystemHook first("hook:/a/b", &longFs);
        ScopedFileSystemHook second("hook:/a", &shortFs);
        EXPECT_EQ(findFileSystem("hook:/a/b/c"), &longFs);
        EXPECT_EQ(findFileSystem("hook:/a/x"), &shortFs);
    }
    EXPECT_EQ(findFileSystem("hook:/a/b/c"), defaultFs());
}

TEST(FileSystemHook, ThirtyOneSlotsAndRemovalFreesOne)
{
    FileTest::ScopedLogLevel quiet(Ormix::Direr::logLevelNone);
    std::vector<std::unique_ptr<RecordingFileSystem>> backEnds;
    std::vector<std::unique_ptr<ScopedFileSystemHook>> hooks;
    // An empty prefix takes no slot and matches nothing.
    ScopedFileSystemHook empty("", defaultFs());
    for (int index = 0; index < 32; ++index) {
        backEnds.emplace_back(new RecordingFileSystem);
        hooks.emplace_back(new ScopedFileSystemHook("slot" + std::to_string(index) + ":", backEnds.back().get()));
    }
    for (int index = 0; index < 31; ++index)
        EXPECT_EQ(findFileSystem(("slot" + std::to_string(index) + ":x").c_str()), backEnds[index].get()) << index;
    EXPECT_EQ(findFileSystem("slot31:x"), defaultFs());

    hookFileSystem("slot5:", nullptr);
    EXPECT_EQ(findFileSystem("slot5:x"), defaultFs());
    hookFileSystem("slot31:", backEnds[31].get());
    EXPECT_EQ(findFileSystem("slot31:x"), backEnds[31].get());
}

TEST(FileSystemHook, PrefixIsCutTo255Characters)
{
    RecordingFileSystem longFs;
    const std::string prefix(300, 'p');
    const std::string stored(255, 'p');
    hookFileSystem(prefix.c_str(), &longFs);
    EXPECT_EQ(findFileSystem((stored + "q").c_str()), &longFs);
    EXPECT_EQ(findFileSystem(std::string(254, 'p').c_str()), defaultFs());

    hookFileSystem(prefix.c_str(), nullptr);  // only the cut form names the registration
    EXPECT_EQ(findFileSystem((stored + "q").c_str()), &longFs);
    hookFileSystem(stored.c_str(), nullptr);
    EXPECT_EQ(findFileSystem((stored + "q").c_str()), defaultFs());
}

TEST(FileSystemHook, SamePrefixTwiceTakesTwoSlots)
{
    RecordingFileSystem first, second;
    hookFileSystem("twice:", &first);
    hookFileSystem("twice:", &second);
    EXPECT_EQ(findFileSystem("twice:x"), &first);
    hookFileSystem("twice:", nullptr);
    EXPECT_EQ(findFileSystem("twice:x"), &second);
    hookFileSystem("twice:", nullptr);
    EXPECT_EQ(findFileSystem("twice:x"), defaultFs());
}

TEST(FileSystemHook, EveryCallLogsItsInformationLine)
{
    RecordingFileSystem fs;
    TestSupport::StreamCapture out(1);
    hookFileSystem("info:", &fs);
    hookFileSystem("info:", nullptr);
    hookFileSystem("never-registered:", nullptr);
    const std::string text = out.text();
    size_t count = 0;
    for (size_t at = text.find(hookLine); at != std::string::npos; at = text.find(hookLine, at + 1))
        ++count;
    EXPECT_EQ(count, 3u) << text;
}

// Each thread registers and removes its own prefix while the others do the same: a resolution must
// see a registration whole, its prefix with its own back end, and never another thread's.
TEST(FileSystemHook, RegistrationsOfSeveralThreadsAreSeenWhole)
{
    FileTest::ScopedLogLevel quiet(Ormix::Direr::logLevelNone);
    const int threadCount = 4;
    RecordingFileSystem backEnds[threadCount];
    std::atomic<int> ready(0);
    std::atomic<int> wrong(0);
    std::vector<std::thread> threads;
    for (int index = 0; index < threadCount; ++index) {
        threads.emplace_back([&, index] {
            const std::string prefix = "race" + std::to_string(index) + ":";
            const std::string path = prefix + "/file";
            ready.fetch_add(1);
            while (ready.load() < threadCount)
                std::this_thread::yield();
            for (int round = 0; round < 20000; ++round) {
                hookFileSystem(prefix.c_str(), &backEnds[index]);
                if (findFileSystem(path.c_str()) != &backEnds[index])
                    wrong.fetch_add(1);
                hookFileSystem(prefix.c_str(), nullptr);
                if (findFileSystem(path.c_str()) != defaultFs())
                    wrong.fetch_add(1);
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(wrong.load(), 0);
}

} // namespace
