#ifndef NORVAK_TESTS_DIRER_LOGGERFIXTURE_H
#define NORVAK_TESTS_DIRER_LOGGERFIXTURE_H

#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "direr/direr3/PrintLog.h"

#include "LogSettings.h"
#include "PrintInternal.h"

// Gives each case the logger's load-time settings and puts back what it changed.
class LoggerFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        using namespace Ormix::Direr;
        m_level = logLevel.load();
        m_switch = logSwitch.load();
        m_filterOn = moduleFilterOn.load();
        m_stored = storedPrintOptions;
        m_block = *getPrintOption();
        memset(&storedPrintOptions, 0, sizeof(storedPrintOptions));
        memset(getPrintOption(), 0, sizeof(PrintOptionBlock));
        // Colours off: the console is not what these cases look at.
        setOption(1, 1);
        logLevel = logLevelInfo;
        logSwitch = logSwitchAll;
        moduleFilterOn = 0;
        atLineStart = 1;
    }

    void TearDown() override
    {
        using namespace Ormix::Direr;
        logLevel = m_level;
        logSwitch = m_switch;
        moduleFilterOn = m_filterOn;
        storedPrintOptions = m_stored;
        *getPrintOption() = m_block;
        atLineStart = 1;
    }

    // Sets one option byte in both copies, as the option setters do.
    static void setOption(int index, unsigned char value)
    {
        using namespace Ormix::Direr;
        reinterpret_cast<unsigned char*>(&storedPrintOptions)[index] = value;
        getPrintOption()->flags[index] = value;
    }

private:
    int m_level = 0;
    int m_switch = 0;
    unsigned char m_filterOn = 0;
    Ormix::Direr::PrintOptions m_stored{};
    Ormix::Direr::PrintOptionBlock m_block{};
};

#endif
