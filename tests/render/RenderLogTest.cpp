/*
 * Checks RENDER_LOG by what arrives in the debug output and on standard output while a capture is
 * alive. The log level is shared by the whole process, so the fixture saves it before each test
 * and puts it back afterwards.
 */
#include "render/RenderLog.h"

#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "OutputCapture.h"
#include "direr/direr3/PrintLog.h"
#include "direr/direr3/Thread.h"

namespace {

class RenderLog : public ::testing::Test {
protected:
    void TearDown() override { Ormix::Direr::setLogLevel(m_savedLevel); }

    // Initialised when the fixture is built, before the test body changes the level.
    int m_savedLevel = Ormix::Direr::getLogLevel();
};

TEST_F(RenderLog, LineCarriesSourceLineAndThreadId)
{
    Ormix::Direr::setLogLevel(Ormix::Direr::logLevelDebug);
    TestSupport::DebugOutputCapture debug;
    RENDER_LOG(Ormix::Direr::logLevelError, "D3DX11Render", "CD3D11Render::AddWindow", 669, "failed: %x", 0x80004005u);

    char expected[128];
    snprintf(expected, sizeof(expected), "[D3DX11Render.cpp:669] tid:%d, failed: 80004005\n",
             static_cast<int>(Ormix::Direr::CThread::queryCurrentThreadId()));
    std::string text = debug.text();
    // Keeps the subtraction below from wrapping around when the text is shorter than the expected
    // ending. Only the ending is compared, because other text, such as the tag looked for last,
    // may stand before it.
    ASSERT_GE(text.size(), strlen(expected)) << text;
    EXPECT_EQ(text.substr(text.size() - strlen(expected)), expected);
    EXPECT_NE(text.find("ZEPHRASDK"), std::string::npos) << text;
}

TEST_F(RenderLog, NothingIsPrintedBelowTheProcessLevel)
{
    Ormix::Direr::setLogLevel(Ormix::Direr::logLevelFatal);
    TestSupport::DebugOutputCapture debug;
    TestSupport::StreamCapture out(1);
    RENDER_LOG(Ormix::Direr::logLevelError, "D3DX11Render", "CD3D11Render::Render", 100, "hidden");
    RENDER_LOG(Ormix::Direr::logLevelDebug, "D3DX11Render", "CD3D11Render::Render", 101, "hidden");
    EXPECT_EQ(debug.text(), "");
    EXPECT_EQ(out.text(), "");
}

} // namespace
