#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "FileObjectFixture.h"
#include "FileTestSupport.h"
#include "SparseFile.h"

namespace {

using Ormix::Direr::CFile;
using Ormix::Direr::CLfsFile;

// Real files through the default back end.
template <class File>
class FileRoundTripTest : public ::testing::Test {
protected:
    FileTest::TempDirectory folder;
};

TYPED_TEST_SUITE(FileRoundTripTest, FileClasses, FileClassNames);

TYPED_TEST(FileRoundTripTest, WriteReadAppendSeekAndLoad)
{
    const std::string path = this->folder.file("data.bin");
    TypeParam file;
    ASSERT_TRUE(file.open(path.c_str(), CFile::accessReadWrite | CFile::createFile | CFile::noInherit));
    EXPECT_EQ(file.write("hello world", 11), 11);
    EXPECT_EQ(file.seek(0, 0), 0u);
    char text[16] = {};
    EXPECT_EQ(file.read(text, 11), 11);
    EXPECT_STREQ(text, "hello world");
    file.close();
    EXPECT_EQ(FileTest::readFile(path), "hello world");

    ASSERT_TRUE(file.open(path.c_str(), CFile::accessWrite | CFile::keepContent | CFile::directHint));
    EXPECT_EQ(file.getLength(), 11u);
    EXPECT_EQ(file.write("!!", 2), 2);
    EXPECT_GE(file.puts("\nend"), 0);
    file.flush();
    EXPECT_EQ(file.getPosition(), 17u);
    EXPECT_EQ(file.getLength(), 17u);
    file.close();
    EXPECT_EQ(FileTest::readFile(path), "hello world!!\nend");

    ASSERT_TRUE(file.open(path.c_str(), CFile::accessReadWrite));
    EXPECT_EQ(file.seek(6, 0), 6u);
    EXPECT_EQ(file.write("WORLD", 5), 5);
    EXPECT_EQ(file.seek(-3, 2), 14u);
    EXPECT_EQ(file.read(text, sizeof(text)), 3);
    EXPECT_EQ(std::string(text, 3), "end");
    file.close();

    unsigned char* loaded = file.load(path.c_str());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(file.getLength(), 17u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(loaded), 17), "hello WORLD!!\nend");
    char line[32];
    EXPECT_EQ(file.gets(line, sizeof(line)), nullptr) << "load leaves the position at the end";
    EXPECT_EQ(file.seek(0, 0), 0u);
    EXPECT_STREQ(file.gets(line, sizeof(line)), "hello WORLD!!\n");
    EXPECT_EQ(file.getPosition(), 14u);
}

TYPED_TEST(FileRoundTripTest, WriteOnlyTruncatesAndReadOnlyRefusesWrites)
{
    const std::string path = this->folder.file("old.txt");
    FileTest::writeFile(path, "old content");
    TypeParam file;
    ASSERT_TRUE(file.open(path.c_str(), CFile::accessWrite));
    EXPECT_EQ(file.getLength(), 0u);
    EXPECT_EQ(file.write("new", 3), 3);
    file.close();
    EXPECT_EQ(FileTest::readFile(path), "new");

    ASSERT_TRUE(file.open(path.c_str(), CFile::accessRead));
    EXPECT_EQ(file.write("xx", 2), 0);
    file.close();
    EXPECT_EQ(FileTest::readFile(path), "new");
}

// A sparse file a little over 4 GiB: every size, position and seek offset between the large-file
// object and the default back end keeps its full 64 bits.
TEST(LargeFileRoundTrip, ReadWriteAndSeekBeyondFourGibibytes)
{
    const uint64_t fourGiB = 0x100000000ull;
    FileTest::TempDirectory folder;
    const std::string path = folder.file("sparse.bin");
    ASSERT_TRUE(TestSupport::makeSparseFile(path, fourGiB + 16, {{100, "low"}, {fourGiB + 4, "far"}}));

    CLfsFile file;
    ASSERT_TRUE(file.open(path.c_str(), CFile::accessReadWrite));
    EXPECT_EQ(file.getLength(), fourGiB + 16);
    EXPECT_EQ(file.seek(fourGiB + 4, 0), fourGiB + 4);
    char text[3] = {};
    EXPECT_EQ(file.read(text, 3), 3);
    EXPECT_EQ(std::string(text, 3), "far");
    EXPECT_EQ(file.seek(0, 1), fourGiB + 7) << "the runtime's positioning between a read and a write";
    EXPECT_EQ(file.write("new", 3), 3);
    EXPECT_EQ(file.getPosition(), fourGiB + 10);
    EXPECT_EQ(file.seek(100 - static_cast<int64_t>(fourGiB + 10), 1), 100u) << "back below 4 GiB";
    EXPECT_EQ(file.read(text, 3), 3);
    EXPECT_EQ(std::string(text, 3), "low");
    EXPECT_EQ(file.seek(-6, 2), fourGiB + 10);
    file.close();
    EXPECT_EQ(TestSupport::readAt(path, fourGiB + 4, 6), "farnew");
}

} // namespace
