#include <gtest/gtest.h>

#include <string>

#include "FileObjectFixture.h"
#include "FileTestSupport.h"

namespace {

using Ormix::Direr::CFile;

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

} // namespace
