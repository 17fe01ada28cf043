#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <windows.h>

#include "FileTestSupport.h"
#include "OutputCapture.h"
#include "direr/direr3/FileFind.h"

namespace {

using Ormix::Direr::CFileFind;
using Ormix::Direr::FileInfo;
using FileTest::ScopedFileSystemHook;
using FileTest::TempDirectory;

struct ScriptedEntry {
    const char* name;
    uint16_t attrib;
    uint64_t size;
};

// Serves a fixed list of entries under search id 7 and records the search calls.
class ScriptedSearch : public FileTest::RecordingFileSystem {
public:
    explicit ScriptedSearch(std::vector<ScriptedEntry> entries) : m_entries(std::move(entries)) {}

    int findfirst(const char* pattern, FileInfo* info) override
    {
        calls.push_back(std::string("findfirst ") + pattern);
        m_next = 0;
        return deliver(info) ? 7 : -1;
    }

    int findnext(int id, FileInfo* info) override
    {
        calls.push_back("findnext " + std::to_string(id));
        return deliver(info) ? 0 : -1;
    }

    int findclose(int id) override
    {
        calls.push_back("findclose " + std::to_string(id));
        return 0;
    }

private:
    bool deliver(FileInfo* info)
    {
        if (m_next >= m_entries.size())
            return false;
        const ScriptedEntry& entry = m_entries[m_next++];
        memset(info, 0, sizeof(*info));
        strcpy(info->name, entry.name);
        info->attrib = entry.attrib;
        info->size = entry.size;
        return true;
    }

    std::vector<ScriptedEntry> m_entries;
    size_t m_next = 0;
};

struct RootCase {
    const char* pattern;
    const char* prefix;  // registered for the scripted back end
    const char* path;    // of the entry a.log
};

TEST(FileFind, RootIsThePatternThroughItsLastSeparator)
{
    const RootCase cases[] = {
        {"D:\\logs\\*", "D:\\logs", "D:\\logs\\a.log"},
        {"logs/*.txt", "logs/", "logs/a.log"},
        {"a\\b/c*", "a\\b/", "a\\b/a.log"},
        {"a/b\\c*", "a/b\\", "a/b\\a.log"},
        {"*.log", "*", "a.log"},
    };
    for (const RootCase& c : cases) {
        SCOPED_TRACE(c.pattern);
        ScriptedSearch fs({{"a.log", 0x20, 9}});
        ScopedFileSystemHook hook(c.prefix, &fs);
        CFileFind find;
        ASSERT_TRUE(find.findFile(c.pattern));
        EXPECT_EQ(find.getFileName(), "a.log");
        EXPECT_EQ(find.getFilePath(), c.path);
        EXPECT_EQ(find.getLength(), 9u);
        // The back end leaves the name alone when nothing follows: findNextFile put the root there.
        EXPECT_FALSE(find.findNextFile());
        EXPECT_EQ(find.getFileName(), std::string(c.path, strlen(c.path) - strlen("a.log")));
        find.close();
        EXPECT_EQ(fs.calls, (std::vector<std::string>{std::string("findfirst ") + c.pattern, "findnext 7",
                                                      "findclose 7"}));
    }
}

struct AttribCase {
    uint16_t attrib;
    bool readOnly, hidden, directory, normal;
};

TEST(FileFind, AttributeTests)
{
    const AttribCase cases[] = {
        {0x00, false, false, false, true},
        {0x01, true, false, false, false},
        {0x02, false, true, false, false},
        {0x10, false, false, true, false},
        {0x20, false, false, false, false},
        {0x13, true, true, true, false},
    };
    for (const AttribCase& c : cases) {
        SCOPED_TRACE(c.attrib);
        ScriptedSearch fs({{"entry", c.attrib, 0}});
        ScopedFileSystemHook hook("attrib:", &fs);
        CFileFind find;
        ASSERT_TRUE(find.findFile("attrib:*"));
        EXPECT_EQ(find.isReadOnly(), c.readOnly);
        EXPECT_EQ(find.isHidden(), c.hidden);
        EXPECT_EQ(find.isDirectory(), c.directory);
        EXPECT_EQ(find.isNormal(), c.normal);
    }
}

TEST(FileFind, FindCloseExactlyOncePerId)
{
    ScriptedSearch fs({{"one", 0, 0}, {"two", 0, 0}});
    ScopedFileSystemHook hook("once:", &fs);
    {
        CFileFind find;
        ASSERT_TRUE(find.findFile("once:*"));
        ASSERT_TRUE(find.findFile("once:*"));  // ends the first search before starting the next
        EXPECT_TRUE(find.findNextFile());
        EXPECT_EQ(find.getFileName(), "two");
        EXPECT_FALSE(find.findNextFile());  // the end does not close the search
        EXPECT_FALSE(find.findNextFile());
        find.close();
        find.close();
    }
    {
        CFileFind destroyedWhileOpen;
        ASSERT_TRUE(destroyedWhileOpen.findFile("once:*"));
    }
    EXPECT_EQ(fs.calls, (std::vector<std::string>{"findfirst once:*", "findclose 7", "findfirst once:*",
                                                  "findnext 7", "findnext 7", "findnext 7", "findclose 7",
                                                  "findfirst once:*", "findclose 7"}));
}

TEST(FileFind, NothingFoundCallsNoFindClose)
{
    ScriptedSearch fs({});
    ScopedFileSystemHook hook("empty:", &fs);
    {
        CFileFind find;
        EXPECT_FALSE(find.findFile("empty:/dir/*"));
        find.close();
    }
    EXPECT_EQ(fs.calls, (std::vector<std::string>{"findfirst empty:/dir/*"}));
}

TEST(FileFind, BeforeAnySearchTheEntryIsZero)
{
    CFileFind find;
    EXPECT_EQ(find.getLength(), 0u);
    EXPECT_EQ(find.getFileName(), "");
    EXPECT_EQ(find.getFilePath(), "");
    EXPECT_TRUE(find.isNormal());
    EXPECT_FALSE(find.isDirectory());
}

TEST(FileFind, FindNextWithoutSearchIsRejectedByTheBackEnd)
{
    CFileFind find;
    TestSupport::StreamCapture out(1);
    EXPECT_FALSE(find.findNextFile());
    EXPECT_NE(out.text().find("Direr FileDefaultOpt::findnext fail!"), std::string::npos);
}

TEST(FileFind, RealFolderWithDotEntries)
{
    TempDirectory dir;
    FileTest::writeFile(dir.file("data.txt"), "abc");
    CreateDirectoryA(dir.file("sub").c_str(), nullptr);
    CFileFind find;
    std::vector<std::string> names, paths;
    for (bool more = find.findFile(dir.file("*").c_str()); more; more = find.findNextFile()) {
        names.push_back(find.getFileName());
        paths.push_back(find.getFilePath());
        const std::string name = find.getFileName();
        EXPECT_EQ(find.isDirectory(), name != "data.txt") << name;
        if (name == "data.txt") {
            EXPECT_EQ(find.getLength(), 3u);
        }
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{".", "..", "data.txt", "sub"}));
    EXPECT_NE(std::find(paths.begin(), paths.end(), dir.file("sub")), paths.end());
}

TEST(FileFind, MissingFolderFindsNothingAndKeepsTheRootAsName)
{
    TempDirectory dir;
    const std::string root = dir.file("missing") + "\\";
    CFileFind find;
    EXPECT_FALSE(find.findFile((root + "*").c_str()));
    EXPECT_EQ(find.getFileName(), root);
    EXPECT_FALSE(find.findFile(""));
    EXPECT_FALSE(find.findFile(nullptr));
}

} // namespace
