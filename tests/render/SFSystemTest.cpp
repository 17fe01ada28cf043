/*
 * Exercises the static helpers of CSFSystem and the module-relative loading of CLoadDependLibrary
 * against values taken from the Windows API or fixed tables. The tests are independent of each
 * other except for the module handle of CLoadDependLibrary, which is static and is therefore set
 * back to null by the test that changes it.
 */
#include "render/SFSystem.h"

#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "render/LoadDependLibrary.h"

namespace {

struct FolderCase {
    const char* modulePath;
    const char* folder;
};

TEST(CSFSystem, KeepsTheFolderOfAModulePath)
{
    // The last separator of either kind ends the folder. A bare file name leaves an empty string,
    // while an empty path becomes "./".
    const FolderCase cases[] = {
        {"D:\\dir\\host.exe", "D:\\dir\\"},
        {"D:/dir/sub/host.exe", "D:/dir/sub/"},
        {"D:/dir\\mixed.exe", "D:/dir\\"},
        {"host.exe", ""},
        {"", "./"},
    };
    for (const FolderCase& c : cases) {
        char buffer[64];
        // Filling with 'x' exposes bytes that are left untouched. For "D:\\dir\\host.exe" the
        // folder takes 7 characters, so bytes 7 to 63 must all be zero.
        memset(buffer, 'x', sizeof(buffer));
        strcpy(buffer, c.modulePath);
        keepModuleFolder(buffer, sizeof(buffer));
        EXPECT_STREQ(buffer, c.folder) << c.modulePath;
        for (size_t i = strlen(c.folder); i < sizeof(buffer); ++i)
            ASSERT_EQ(buffer[i], '\0') << c.modulePath << " byte " << i;
    }
}

TEST(CSFSystem, ModulePathOfTheHostIsItsFolder)
{
    char expected[1024];
    GetModuleFileNameA(NULL, expected, sizeof(expected));
    *(strrchr(expected, '\\') + 1) = '\0';
    char folder[1024];
    CSFSystem::GetModulePath(NULL, folder, sizeof(folder));
    EXPECT_STREQ(folder, expected);
}

TEST(CSFSystem, LoadsOnlyPathsEndingInLowerCaseDll)
{
    EXPECT_EQ(CSFSystem::LoadDll(NULL), nullptr);
    // The ending has to be ".dll" in lower case at the very end; "dll" fails for lack of the dot.
    for (const char* refused : {"KERNEL32.DLL", "kernel32.dll.bak", "dll", ""})
        EXPECT_EQ(CSFSystem::LoadDll(refused), nullptr) << refused;
    // kernel32.dll is already loaded in the process, so loading it again yields the same module
    // handle.
    EXPECT_EQ(CSFSystem::LoadDll("kernel32.dll"), GetModuleHandleA("kernel32.dll"));
}

TEST(CSFSystem, ComparesUnsignedBytes)
{
    struct Case {
        const char* a;
        const char* b;
        int result;
    };
    // "\x80" is 128 as an unsigned byte and sorts after 'a' (97); as a signed char it would be
    // -128 and sort before it. The results are exactly -1, 0 or 1.
    const Case cases[] = {
        {"\x80", "a", 1}, {"a", "\x80", -1}, {"ab", "abc", -1}, {"abc", "ab", 1},
        {"abc", "abc", 0}, {"", "", 0},      {"abd", "abc", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CSFSystem::StrCmp(c.a, c.b), c.result) << c.a << " vs " << c.b;
}

TEST(CSFSystem, CpuCountIsCappedByTheLimit)
{
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    const int processors = static_cast<int>(info.dwNumberOfProcessors);
    // The result is the smaller of limit and processor count: with 8 processors the limits 16, 8
    // and 1 give 8, 8 and 1.
    EXPECT_EQ(CSFSystem::GetCpuCount(processors + 8), processors);
    EXPECT_EQ(CSFSystem::GetCpuCount(processors), processors);
    EXPECT_EQ(CSFSystem::GetCpuCount(1), 1);
}

TEST(CSFSystem, StrDupCopiesAndTerminates)
{
    EXPECT_EQ(CSFSystem::StrDup(NULL, 3), nullptr);
    EXPECT_EQ(CSFSystem::StrDup("abc", 0), nullptr);
    // Copies 3 of the 6 characters and adds the terminator; the caller owns the array and frees it
    // with delete[].
    char* copy = CSFSystem::StrDup("abcdef", 3);
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy, "abc");
    delete[] copy;
}

// Against the tick count read around the same interval: a clock in another unit (milliseconds,
// 100-nanosecond ticks) falls outside the bounds, while a slow, loaded machine only widens both.
TEST(CSFSystem, MicrosecondsAdvance)
{
    const ULONGLONG ticksBefore = GetTickCount64();
    const long long first = CSFSystem::GetMicroseconds();
    Sleep(20);
    const long long elapsed = CSFSystem::GetMicroseconds() - first;
    const long long tickMilliseconds = static_cast<long long>(GetTickCount64() - ticksBefore);
    // The tick count advances in steps of up to 16 ms.
    const long long tickStep = 16;
    EXPECT_GT(first, 0);
    // The lower bound leaves 5 ms for a Sleep that returns early. If 31 ms of ticks pass, the
    // upper bound is (31 + 16) * 1000 = 47000.
    EXPECT_GE(elapsed, 15000);
    EXPECT_LE(elapsed, (tickMilliseconds + tickStep) * 1000) << tickMilliseconds << " ms of ticks";
}

TEST(CLoadDependLibrary, LoadsNothingBeforeTheModuleIsKnown)
{
    ASSERT_EQ(CLoadDependLibrary::s_hModule, nullptr);
    EXPECT_EQ(CLoadDependLibrary::Load("kernel32.dll"), nullptr);
    EXPECT_EQ(CLoadDependLibrary::SetModuleHandle(GetModuleHandleA(NULL)), 1);
    // Only the host's own folder is searched, and kernel32.dll does not lie there.
    EXPECT_EQ(CLoadDependLibrary::Load("kernel32.dll"), nullptr);
    CLoadDependLibrary::SetModuleHandle(NULL);
}

} // namespace
