#ifndef NORVAK_TESTS_DIRER_LOGFILEFIXTURE_H
#define NORVAK_TESTS_DIRER_LOGFILEFIXTURE_H

#include <string>
#include <vector>

#include "FileTestSupport.h"
#include "LogConfigFixture.h"
#include "LogFile.h"

// A log path in a fresh folder, the logger's settings put back afterwards. The core's own log-file
// stage is switched off (noLogFile), so only the writer under test touches the folder.
class LogFileFixture : public LogConfigFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Points the log settings at folder\name, as "-logpath" does.
    void usePath(const std::string& folder, const std::string& name = "app.log");
    // "-logsavesetting none" with a limit in bytes.
    static void singleFile(int32_t limit);
    // The rotating modes.
    static void rotating(int32_t limit, bool byDay, int32_t maxFiles);

    static Ormix::Direr::CTime day(int year, int month, int dayOfMonth);
    // Writes text through the writer under test with the stamp.
    int write(const std::string& text, const Ormix::Direr::CTime& stamp);

    // The file's text as written: the log file is a text-mode stream, so line ends are stored as CR LF.
    static std::string textOf(const std::string& path);
    std::string logPath() const;
    // Names in the folder, sorted.
    std::vector<std::string> names() const;

    FileTest::TempDirectory dir;
    Ormix::Direr::LogFileWriter writer;
};

#endif
