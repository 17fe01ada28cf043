#ifndef NORVAK_TESTS_DIRER_LOGCONFIGFIXTURE_H
#define NORVAK_TESTS_DIRER_LOGCONFIGFIXTURE_H

#include <map>
#include <string>

#include "direr/direr3/LogConfig.h"
#include "direr/direr3/PrintHook.h"

#include "LogFileSettings.h"
#include "LogStages.h"
#include "LoggerFixture.h"

// The logger fixture, and also the settings that commands change: the module table, the log file's
// settings, the statistics switch and the primary hook are put back after each case.
class LogConfigFixture : public LoggerFixture {
protected:
    void SetUp() override
    {
        using namespace Ormix::Direr;
        LoggerFixture::SetUp();
        m_modules = moduleSwitchMap();
        m_path = logFilePath();
        m_pattern = logFindPattern();
        m_sizeLimit = logSizeLimit;
        m_maxFiles = logMaxFiles;
        m_byDay = logByDay;
        m_saveOld = logSaveOldMode;
        m_statistics = moduleStatisticsOn;
    }

    void TearDown() override
    {
        using namespace Ormix::Direr;
        setPrintHook(PrintHook());
        moduleSwitchMap() = m_modules;
        logFilePath() = m_path;
        logFindPattern() = m_pattern;
        logSizeLimit = m_sizeLimit;
        logMaxFiles = m_maxFiles;
        logByDay = m_byDay;
        logSaveOldMode = m_saveOld;
        moduleStatisticsOn = m_statistics;
        LoggerFixture::TearDown();
    }

    // Everything but the brackets hidden: each header is "[ ]".
    static void useBareHeader()
    {
        using namespace Ormix::Direr;
        for (int option : {optHideTime, optHideModule, optHideLevel, optHideThreadId, optHideVersion, optHideFile,
                           optHideLine, optNoLogFile})
            setOption(option, 1);
    }

private:
    std::map<std::string, bool> m_modules;
    std::string m_path;
    std::string m_pattern;
    int32_t m_sizeLimit = 0;
    int32_t m_maxFiles = 0;
    bool m_byDay = false;
    bool m_saveOld = true;
    bool m_statistics = false;
};

#endif
