/*
 * Finds the table row whose name equals the EXPECTED_WINDOWS_VERSION macro and compares its major
 * and minor numbers with those ntdll.dll reports to this process.
 */
#include <cstring>

#include <gtest/gtest.h>
#include <windows.h>

namespace {

struct WindowsVersion {
    const char* name;
    DWORD major;
    DWORD minor;
};

const WindowsVersion knownVersions[] = {
    {"win10", 10, 0},
    {"win81", 6, 3},
    {"win7", 6, 1},
};

typedef void(WINAPI* RtlGetNtVersionNumbersFunc)(DWORD*, DWORD*, DWORD*);

TEST(WindowsVersion, ReportsTheVersionGivenToThisExecutable)
{
    const WindowsVersion* expected = nullptr;
    for (const WindowsVersion& version : knownVersions) {
        if (strcmp(version.name, EXPECTED_WINDOWS_VERSION) == 0)
            expected = &version;
    }
    // A macro value with no row in the table ends the test here, before expected is dereferenced.
    ASSERT_NE(expected, nullptr);
    auto query = reinterpret_cast<RtlGetNtVersionNumbersFunc>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "RtlGetNtVersionNumbers")));
    ASSERT_NE(query, nullptr);
    DWORD major = 0, minor = 0, build = 0;
    // The build number is fetched because the call fills three values, but it is not compared.
    query(&major, &minor, &build);
    EXPECT_EQ(major, expected->major);
    EXPECT_EQ(minor, expected->minor);
}

} // namespace
