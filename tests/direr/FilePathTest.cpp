#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <io.h>

#include "FileTestSupport.h"
#include "OutputCapture.h"
#include "direr/direr3/File.h"

namespace {

using Ormix::Direr::CFile;
using Ormix::Direr::CLfsFile;
using Ormix::Direr::FileInfo;
using FileTest::TempDirectory;

template <class FileClass>
class FilePathOperations : public ::testing::Test {};

using FileClasses = ::testing::Types<CFile, CLfsFile>;
TYPED_TEST_SUITE(FilePathOperations, FileClasses);

TYPED_TEST(FilePathOperations, ReportTheDefaultBackEndsSuccess)
{
    TempDirectory dir;
    const std::string file = dir.file("file");
    const std::string sub = dir.file("sub");
    FileTest::writeFile(file, "12345");
    TestSupport::StreamCapture out(1);

    EXPECT_TRUE(TypeParam::access(file.c_str(), 0));
    EXPECT_TRUE(TypeParam::access(file.c_str(), 6));
    EXPECT_FALSE(TypeParam::access(dir.file("missing").c_str(), 0));

    EXPECT_TRUE(TypeParam::makeDirectory(sub.c_str()));
    EXPECT_FALSE(TypeParam::makeDirectory(sub.c_str()));
    FileTest::writeFile(sub + "\\inside", "x");
    EXPECT_FALSE(TypeParam::removeDirectory(sub.c_str()));  // not empty
    EXPECT_TRUE(TypeParam::remove((sub + "\\inside").c_str()));
    EXPECT_TRUE(TypeParam::removeDirectory(sub.c_str()));
    EXPECT_FALSE(TypeParam::removeDirectory(sub.c_str()));

    FileInfo info;
    memset(&info, 0, sizeof(info));
    EXPECT_TRUE(TypeParam::stat(file.c_str(), &info));
    EXPECT_EQ(info.size, 5u);
    memset(&info, 'x', sizeof(info));
    EXPECT_FALSE(TypeParam::stat(dir.file("missing").c_str(), &info));
    EXPECT_EQ(info.name[0], 'x');

    const std::string moved = dir.file("moved");
    EXPECT_TRUE(TypeParam::rename(file.c_str(), moved.c_str()));
    EXPECT_FALSE(TypeParam::rename(file.c_str(), moved.c_str()));
    EXPECT_EQ(FileTest::readFile(moved), "12345");

    EXPECT_TRUE(TypeParam::remove(moved.c_str()));
    EXPECT_FALSE(TypeParam::remove(moved.c_str()));

    uint64_t available = 0, total = 0, freeBytes = 0;
    EXPECT_TRUE(TypeParam::statfs((dir.path() + "\\").c_str(), &available, &total, &freeBytes));
    EXPECT_GT(total, 0u);
    EXPECT_FALSE(TypeParam::statfs(dir.file("missing\\").c_str(), &available, &total, &freeBytes));

    EXPECT_EQ(out.text(), "");  // failures are results only
}

TYPED_TEST(FilePathOperations, GoThroughTheBackEndOfThePath)
{
    TempDirectory dir, elsewhere;
    FileTest::RecordingFileSystem fs;
    FileTest::ScopedFileSystemHook hook(dir.path() + "\\", &fs);
    const std::string file = dir.file("f");
    const std::string sub = dir.file("s");
    const std::string outside = elsewhere.file("g");
    FileTest::writeFile(file, "x");
    FileInfo info;
    uint64_t available, total, freeBytes;

    TypeParam::access(file.c_str(), 0);
    TypeParam::makeDirectory(sub.c_str());
    TypeParam::removeDirectory(sub.c_str());
    TypeParam::stat(file.c_str(), &info);
    TypeParam::statfs(file.c_str(), &available, &total, &freeBytes);
    TypeParam::rename(file.c_str(), outside.c_str());   // the old path's back end, with both paths
    TypeParam::rename(outside.c_str(), file.c_str());   // the default back end: not recorded
    TypeParam::remove(file.c_str());

    EXPECT_EQ(fs.calls, (std::vector<std::string>{"access " + file, "mkdir " + sub, "rmdir " + sub,
                                                  "stat " + file, "statfs " + file,
                                                  "rename " + file + " " + outside, "remove " + file}));
    EXPECT_FALSE(FileTest::exists(file));
}

} // namespace
