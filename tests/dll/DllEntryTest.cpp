// The library's entry, seen from hosts started in folders of their own: the configuration file sets
// the level, the Windows version picks the renderer, and the log lines carry the entry's header.
#include <cstdio>
#include <fstream>
#include <regex>
#include <string>

#include <gmock/gmock.h>
#include <windows.h>

#include "ChildProcess.h"
#include "SparseFile.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using namespace TestSupport;

// A folder with a copy of the probe host (under a name of its own, so that it can be given its own
// Windows version) and of the library.
class HostFolder {
public:
    // The process id in the folder name keeps simultaneous test runs apart. Wine looks up a
    // program's Windows version under its executable name, so the name must differ between hosts
    // that need different versions; the key is written before the host is started.
    HostFolder(const std::string& name, const std::string& windowsVersion) : m_exeName(name + ".exe")
    {
        char temp[MAX_PATH];
        GetTempPathA(sizeof(temp), temp);
        m_folder = std::string(temp) + "norvak_" + name + "_" + std::to_string(GetCurrentProcessId()) + "\\";
        CreateDirectoryA(m_folder.c_str(), nullptr);
        const std::string source = folderOfThisProgram();
        CopyFileA((source + "dll_probe_host.exe").c_str(), (m_folder + m_exeName).c_str(), FALSE);
        CopyFileA((source + "Norvak.dll").c_str(), (m_folder + "Norvak.dll").c_str(), FALSE);
        const std::string key = "Software\\Wine\\AppDefaults\\" + m_exeName;
        // The size of a REG_SZ value includes the terminating null, hence the + 1.
        RegSetKeyValueA(HKEY_CURRENT_USER, key.c_str(), "Version", REG_SZ, windowsVersion.c_str(),
                        static_cast<DWORD>(windowsVersion.size() + 1));
    }

    // RemoveDirectoryA removes only an empty folder, so the files go first, then the log folder,
    // then the folder around it. Files that a test did not produce make DeleteFileA fail, which
    // does no harm here.
    ~HostFolder()
    {
        for (const char* file : {"Norvak.dll", "ZephraConfig.ini", "output.txt", "zephrasdk_log\\Norvak.log"})
            DeleteFileA((m_folder + file).c_str());
        DeleteFileA((m_folder + m_exeName).c_str());
        RemoveDirectoryA((m_folder + "zephrasdk_log").c_str());
        RemoveDirectoryA(m_folder.c_str());
    }

    void writeConfig(const std::string& content) const
    {
        std::ofstream(m_folder + "ZephraConfig.ini") << content;
    }

    void createLogFolder() const { CreateDirectoryA((m_folder + "zephrasdk_log").c_str(), nullptr); }

    std::string readFile(const std::string& name) const { return readWholeFile(m_folder + name); }
    std::string path(const std::string& name) const { return m_folder + name; }

    // Runs the host from its folder, with `argument` if given and standard output into a file;
    // returns that output.
    std::string run(DWORD* exitCode = nullptr, const std::string& argument = "") const
    {
        // The quotes keep a temporary path with spaces in one piece.
        std::string commandLine = "\"" + m_folder + m_exeName + "\"";
        if (!argument.empty())
            commandLine += " " + argument;
        DWORD code = 0;
        // On this path exitCode is left as the caller set it. Callers that check it start from 99,
        // so a host that did not start cannot pass for one that returned 0.
        if (!runWithOutputToFile(commandLine, m_folder, m_folder + "output.txt", 60000, code))
            return "(not started)";
        if (exitCode != nullptr)
            *exitCode = code;
        return readFile("output.txt");
    }

private:
    std::string m_folder;
    std::string m_exeName;
};

const char* const d3d11Chosen = "TestWin10 :Create D3D11Render.";
const char* const ddrawChosen = "TestWin7 :Create CDDrawRender.";
const char* const windowsTen = "System is Windows10 .";
// Matches the level and tag in a line's header, not its message, so it finds lines logged at error
// level.
const char* const nullWindowError = "error ZEPHRASDK";

// Counts matches that do not overlap, since the search resumes after the end of each one: "aa"
// occurs twice in "aaaa". The part must not be empty, or the search would never advance.
int occurrences(const std::string& text, const std::string& part)
{
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

struct VersionCase {
    const char* version;
    const char* chosen;
    const char* notChosen;
};

// The host opens two handles, and each open logs its renderer, so the chosen line is expected
// twice. The line naming Windows 10 is expected once, which shows that the version is looked up
// for the process and not for each handle. Windows 8.1 still gets DirectDraw.
TEST(DllEntry, WindowsVersionDecidesTheRendererOnceForTheProcess)
{
    const VersionCase cases[] = {
        {"win10", d3d11Chosen, ddrawChosen},
        {"win81", ddrawChosen, d3d11Chosen},
        {"win7", ddrawChosen, d3d11Chosen},
        {"vista", ddrawChosen, d3d11Chosen},
    };
    for (const VersionCase& c : cases) {
        HostFolder host(std::string("probe_") + c.version, c.version);
        // The renderer lines are trace lines, which level 2 leaves out and level 6 lets through.
        host.writeConfig("[DEBUG]\nloglevel=6\n");
        DWORD exitCode = 99;
        const std::string output = host.run(&exitCode);
        EXPECT_EQ(exitCode, 0u) << c.version << "\n" << output;
        EXPECT_EQ(occurrences(output, c.chosen), 2) << c.version << "\n" << output;
        EXPECT_THAT(output, Not(HasSubstr(c.notChosen))) << c.version;
        EXPECT_EQ(occurrences(output, windowsTen), std::string(c.version) == "win10" ? 1 : 0) << c.version;
    }
}

struct ConfigCase {
    const char* name;
    const char* config; // nullptr: no configuration file
    bool errorLines;
    bool traceLines;
};

// Level 2 lets error lines through but not trace lines, and level 6 lets both through. A value
// that is not a number, or a section without the loglevel key, acts like a missing file: the
// output must be entirely empty.
TEST(DllEntry, ConfigurationFileSetsTheLevel)
{
    const ConfigCase cases[] = {
        {"noconfig", nullptr, false, false},
        {"level2", "[DEBUG]\nloglevel=2\n", true, false},
        {"level6", "[DEBUG]\nloglevel=6\n", true, true},
        {"levelx", "[DEBUG]\nloglevel=x\n", false, false},
        {"otherkey", "[DEBUG]\nlevel=6\n", false, false},
    };
    for (const ConfigCase& c : cases) {
        HostFolder host(std::string("config_") + c.name, "win10");
        if (c.config != nullptr)
            host.writeConfig(c.config);
        const std::string output = host.run();
        EXPECT_EQ(output.find(nullWindowError) != std::string::npos, c.errorLines) << c.name << "\n" << output;
        EXPECT_EQ(output.find(d3d11Chosen) != std::string::npos, c.traceLines) << c.name << "\n" << output;
        if (!c.errorLines && !c.traceLines) {
            EXPECT_EQ(output, "") << c.name;
        }
    }
}

TEST(DllEntry, LinesCarryDateAndMillisecondsButNoThreadId)
{
    HostFolder host("header", "win10");
    host.writeConfig("[DEBUG]\nloglevel=6\n");
    const std::string output = host.run();
    // The pattern pins the place of the logging call, VideoRender.cpp:72, both in the header and
    // in the message, so moving that call within its source file means changing it here too. The
    // \r? accepts either kind of line ending.
    const std::regex chosenLine(R"(\[\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3} trace ZEPHRASDK VideoRender\.cpp:72\])"
                                R"(\[VideoRender\.cpp:72\] tid:\d+, TestWin10 :Create D3D11Render\.\r?\n)");
    EXPECT_TRUE(std::regex_search(output, chosenLine)) << output;
}

TEST(DllEntry, LinesGoToTheLogFileBesideTheHostWhenItsFolderExists)
{
    HostFolder host("logfile", "win10");
    host.writeConfig("[DEBUG]\nloglevel=6\n");
    // The folder has to be there before the host starts, as the case under test is a log folder
    // that already exists.
    host.createLogFolder();
    const std::string output = host.run();
    const std::string logged = host.readFile("zephrasdk_log\\Norvak.log");
    EXPECT_THAT(logged, HasSubstr(d3d11Chosen));
    EXPECT_THAT(logged, HasSubstr(nullWindowError));
    EXPECT_THAT(output, Not(HasSubstr("fopen faild")));
}

TEST(DllEntry, ALibraryLoadedAgainLogsAsConfigured)
{
    HostFolder host("reload", "win10");
    host.writeConfig("[DEBUG]\nloglevel=6\n");
    host.createLogFolder();
    DWORD exitCode = 99;
    const std::string output = host.run(&exitCode, "reload");
    EXPECT_EQ(exitCode, 0u) << output;
    // Each load opens two handles, and each open logs the renderer it chose.
    EXPECT_EQ(occurrences(output, d3d11Chosen), 4) << output;
    // The file holds the lines of both loads, so the second load must append to what the first one
    // wrote.
    EXPECT_EQ(occurrences(host.readFile("zephrasdk_log\\Norvak.log"), d3d11Chosen), 4);
}

// Returns -1 when the attributes cannot be read, for instance because the file is absent; both
// branches of the size test below then fail. The high half is widened before the shift, as a
// 32-bit value cannot be shifted by 32: halves 1 and 0 give 4294967296.
long long fileSize(const std::string& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data))
        return -1;
    return static_cast<long long>(data.nFileSizeHigh) << 32 | data.nFileSizeLow;
}

struct LogSizeCase {
    const char* name;
    long long size;
    bool kept;
};

// The library keeps its log file until it reaches 51200 KB; the first line it logs then empties it.
TEST(DllEntry, AnExistingLogFileIsEmptiedOnlyAtItsSizeLimit)
{
    // The limit is 52428800 bytes. The case below it starts 65536 bytes short, which leaves the
    // run room to append its lines without reaching the limit.
    const long long limit = 51200LL * 1024;
    const LogSizeCase cases[] = {
        {"8mb", 8LL << 20, true},
        {"below", limit - (64LL << 10), true},
        {"above", limit + (1LL << 20), false},
    };
    const std::string earlier = "a line of an earlier run\n";
    for (const LogSizeCase& c : cases) {
        HostFolder host(std::string("logsize_") + c.name, "win10");
        host.writeConfig("[DEBUG]\nloglevel=6\n");
        host.createLogFolder();
        const std::string log = host.path("zephrasdk_log\\Norvak.log");
        ASSERT_TRUE(makeSparseFile(log, c.size, {{0, earlier}})) << c.name;
        host.run();
        const long long size = fileSize(log);
        // A kept file must have grown and still begin with the earlier line. Only its first bytes
        // are read, as it can be about 50 MB long.
        if (c.kept) {
            EXPECT_GT(size, c.size) << c.name;
            EXPECT_EQ(readAt(log, 0, earlier.size()), earlier) << c.name;
        } else {
            // An emptied file holds just this run's lines, so it is small enough to read whole.
            EXPECT_GT(size, 0) << c.name;
            EXPECT_LT(size, 1 << 20) << c.name;
            const std::string logged = host.readFile("zephrasdk_log\\Norvak.log");
            EXPECT_THAT(logged, Not(HasSubstr(earlier))) << c.name;
            EXPECT_THAT(logged, HasSubstr(d3d11Chosen)) << c.name;
        }
    }
}

} // namespace
