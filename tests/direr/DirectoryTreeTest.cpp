#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <windows.h>

#include "FileTestSupport.h"
#include "OutputCapture.h"
#include "direr/direr3/DirectoryTree.h"
#include "direr/direr3/PrintLog.h"

namespace {

using Ormix::Direr::makeDirectoryTree;
using Ormix::Direr::removeDirectoryTree;
using FileTest::exists;
using FileTest::TempDirectory;

// Works inside a fresh folder, so that the tree functions see the relative paths of the cases.
class DirectoryTree : public ::testing::Test {
protected:
    void SetUp() override
    {
        char saved[MAX_PATH];
        GetCurrentDirectoryA(sizeof(saved), saved);
        m_saved = saved;
        SetCurrentDirectoryA(m_dir.path().c_str());
    }

    void TearDown() override { SetCurrentDirectoryA(m_saved.c_str()); }

    // The warnings carry no line end: end the line so later headers start where they should.
    static std::string warningsOf(TestSupport::StreamCapture& out)
    {
        Ormix::Direr::logWarn("\n");
        return out.text();
    }

    static void makeSample()
    {
        CreateDirectoryA("d", nullptr);
        CreateDirectoryA("d/s", nullptr);
        FileTest::writeFile("d/f1", "1");
        FileTest::writeFile("d/s/f2", "2");
        FileTest::writeFile("d/..x", "3");  // Windows drops trailing dots, so no "..."
        FileTest::writeFile("d/.x", "4");
    }

private:
    TempDirectory m_dir;
    std::string m_saved;
};

// Records mkdir calls and creates nothing.
class MkdirLog : public FileTest::RecordingFileSystem {
public:
    int mkdir(const char* path) override
    {
        calls.push_back(std::string("mkdir ") + path);
        return 0;
    }
};

TEST_F(DirectoryTree, MakeCreatesEveryLevelOnce)
{
    EXPECT_TRUE(makeDirectoryTree("a/b/c"));
    EXPECT_TRUE(exists("a/b/c"));
    EXPECT_FALSE(makeDirectoryTree("a/b/c"));

    EXPECT_TRUE(makeDirectoryTree("e/f/"));
    EXPECT_TRUE(exists("e/f"));

    EXPECT_FALSE(makeDirectoryTree("g/h//"));  // the last step is g/h/, made by the step before
    EXPECT_TRUE(exists("g/h"));

    EXPECT_FALSE(makeDirectoryTree("i\\j\\k"));  // one attempt with the whole path
    EXPECT_FALSE(exists("i"));
}

TEST_F(DirectoryTree, MakeTriesEachSlashPrefixThroughItsBackEnd)
{
    struct Case {
        const char* path;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"/x/y", {"mkdir /x", "mkdir /x/y"}},
        {"/x/y/", {"mkdir /x", "mkdir /x/y"}},
        {"t:a/b//", {"mkdir t:a", "mkdir t:a/b", "mkdir t:a/b/"}},
        {"t:a\\b", {"mkdir t:a\\b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        MkdirLog fs;
        FileTest::ScopedFileSystemHook slash("/", &fs);
        FileTest::ScopedFileSystemHook drive("t:", &fs);
        EXPECT_TRUE(makeDirectoryTree(c.path));
        EXPECT_EQ(fs.calls, c.calls);
    }
}

TEST_F(DirectoryTree, InvalidPathsWarnWithoutLineEnd)
{
    TestSupport::StreamCapture out(1);
    EXPECT_FALSE(makeDirectoryTree(nullptr));
    EXPECT_FALSE(makeDirectoryTree(""));
    EXPECT_FALSE(removeDirectoryTree(nullptr, true));
    EXPECT_FALSE(removeDirectoryTree("", false));
    EXPECT_FALSE(removeDirectoryTree(std::string(1100, 'p').c_str(), true));
    const std::string text = warningsOf(out);
    EXPECT_NE(text.find("the path is unvalidthe path is unvalid"), std::string::npos) << text;
    EXPECT_EQ(text.find("the path is unvalid\n"), text.rfind("the path is unvalid")) << text;

    TestSupport::StreamCapture quiet(1);
    EXPECT_FALSE(makeDirectoryTree("/"));
    EXPECT_EQ(quiet.text(), "");
}

TEST_F(DirectoryTree, RemoveEmptiesDepthFirstAndRemovesSelfOnRequest)
{
    makeSample();
    EXPECT_TRUE(removeDirectoryTree("d", false));
    EXPECT_TRUE(exists("d"));
    EXPECT_EQ(FileTest::listFolder("d"), std::vector<std::string>{});

    makeSample();
    EXPECT_TRUE(removeDirectoryTree("d", true));
    EXPECT_FALSE(exists("d"));
}

TEST_F(DirectoryTree, RemoveSearchesTheSamePatternForEachSpelling)
{
    for (const char* path : {"d", "d/", "d/*"}) {
        SCOPED_TRACE(path);
        makeSample();
        FileTest::RecordingFileSystem fs;
        FileTest::ScopedFileSystemHook hook("d", &fs);
        EXPECT_TRUE(removeDirectoryTree(path, true));
        EXPECT_FALSE(exists("d"));
        ASSERT_FALSE(fs.calls.empty());
        EXPECT_EQ(fs.calls.front(), "findfirst d/*");
        EXPECT_EQ(fs.calls.back(), "rmdir d/");
        const auto at = [&](const std::string& call) {
            return std::find(fs.calls.begin(), fs.calls.end(), call) - fs.calls.begin();
        };
        EXPECT_LT(at("findfirst d/s/*"), at("remove d/s/f2"));
        EXPECT_LT(at("remove d/s/f2"), at("rmdir d/s/"));
        EXPECT_LT(at("rmdir d/s/"), at("rmdir d/"));
        EXPECT_LT(at("remove d/f1"), at("rmdir d/"));
        EXPECT_LT(at("remove d/..x"), at("rmdir d/"));
        EXPECT_LT(at("remove d/.x"), at("rmdir d/"));
    }
}

TEST_F(DirectoryTree, MissingDirectoryIsReported)
{
    for (bool removeSelf : {false, true}) {
        TestSupport::StreamCapture out(1);
        EXPECT_FALSE(removeDirectoryTree("missing", removeSelf));
        EXPECT_NE(warningsOf(out).find("the path does not exist"), std::string::npos);
    }
}

// The folder that the ctest fixture direr_link_tree prepares beside the program: tree/link is a
// symbolic link to the folder outside.
std::string linkTreeRoot()
{
    char program[MAX_PATH];
    GetModuleFileNameA(nullptr, program, sizeof(program));
    std::string root(program);
    root.erase(root.find_last_of('\\') + 1);
    return root + "direr_link_tree";
}

TEST(DirectoryTreeLinks, LinksAreRemovedAsLeavesAndWhatTheyPointAtStays)
{
    const std::string root = linkTreeRoot();
    ASSERT_TRUE(exists(root + "/tree")) << root << " is made by the ctest fixture direr_link_tree";
    const std::vector<std::pair<std::string, std::string>> outside = {
        {"/outside/precious.txt", std::string("precious\0\r\n\xff", 12)},
        {"/outside/inner/deeper.txt", "deeper"},
    };
    CreateDirectoryA((root + "/outside").c_str(), nullptr);
    CreateDirectoryA((root + "/outside/inner").c_str(), nullptr);
    for (const auto& file : outside)
        FileTest::writeFile(root + file.first, file.second);
    CreateDirectoryA((root + "/tree/sub").c_str(), nullptr);
    FileTest::writeFile(root + "/tree/own.txt", "own");
    FileTest::writeFile(root + "/tree/sub/own2.txt", "own2");

    const bool removed = removeDirectoryTree((root + "/tree").c_str(), true);

    for (const auto& file : outside)
        EXPECT_EQ(FileTest::readFile(root + file.first), file.second) << file.first;
    // Wine cannot remove a link to a folder that is not empty: there the link stays, and so does tree.
    const std::vector<std::string> left = FileTest::listFolder(root + "/tree");
    EXPECT_TRUE(left.empty() || left == std::vector<std::string>{"link"}) << ::testing::PrintToString(left);
    EXPECT_EQ(removed, !exists(root + "/tree"));
}

TEST_F(DirectoryTree, FileThatResistsRemovalStays)
{
    makeSample();
    // Opened without sharing, the file cannot be deleted while the handle lives.
    HANDLE held = CreateFileA("d/s/f2", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(removeDirectoryTree("d", false));
    EXPECT_EQ(FileTest::listFolder("d"), std::vector<std::string>{"s"});
    EXPECT_FALSE(removeDirectoryTree("d", true));
    EXPECT_TRUE(exists("d/s/f2"));
    CloseHandle(held);
    EXPECT_TRUE(removeDirectoryTree("d", true));
}

} // namespace
