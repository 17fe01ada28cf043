/*
 * Raises the log level around each test and searches the captured debugger output for the
 * renderer's lines. rendererLine builds the complete expected text, logged looks for it and
 * occurrences counts matches, both in the part written since the last restartLog. The texture
 * limit check builds on these.
 */
#include "RendererFixture.h"

#include <cstdio>

#include "PictureCheck.h"
#include "direr/direr3/PrintLog.h"
#include "direr/direr3/Thread.h"
#include "render/d3d11/D3D11SharedDevice.h"

void RendererFixture::SetUp()
{
    // Saved before it is changed, so that TearDown can put the level back for the tests that
    // follow.
    m_savedLevel = Ormix::Direr::getLogLevel();
    Ormix::Direr::setLogLevel(Ormix::Direr::logLevelDebug);
}

void RendererFixture::TearDown()
{
    Ormix::Direr::setLogLevel(m_savedLevel);
}

// The line number, the thread and the closing newline all take part in the match. A message logged
// from another source line or thread is not found, nor is one that merely begins with the same
// words.
std::string RendererFixture::rendererLine(int line, const std::string& message)
{
    char prefix[80];
    snprintf(prefix, sizeof(prefix), "[D3DX11Render.cpp:%d] tid:%d, ", line,
             static_cast<int>(Ormix::Direr::CThread::queryCurrentThreadId()));
    return prefix + message + "\n";
}

bool RendererFixture::logged(int line, const std::string& message) const
{
    return debugText().find(rendererLine(line, message)) != std::string::npos;
}

int RendererFixture::occurrences(const std::string& text) const
{
    const std::string log = debugText();
    int count = 0;
    // Moves on by one character, so overlapping matches count: "aa" occurs twice in "aaa".
    for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1))
        ++count;
    return count;
}

// Tries each side at the limit and two pixels beyond it, with the other side at 2, the smallest
// size that still has a chroma sample.
void RendererFixture::expectFramesUpToTheTextureLimit(ISFVideoRender& renderer, unsigned int limit)
{
    const unsigned int sizes[][2] = {{limit, 2}, {limit + 2, 2}, {2, limit}, {2, limit + 2}};
    for (const auto& size : sizes) {
        // Text printed by a failure then belongs to this size alone.
        restartLog();
        const bool beyond = size[0] > limit || size[1] > limit;
        PictureCheck::TestFrame frame(size[0], size[1], PictureCheck::flat(PictureCheck::white));
        EXPECT_EQ(renderer.Render(frame.info(), NULL), beyond ? -1 : 1) << size[0] << "x" << size[1];
        const std::string refusal = "Frame refused: " + std::to_string(size[0]) + "x" + std::to_string(size[1]) +
                                    " is beyond the device's texture limit of " + std::to_string(limit) + ".";
        // Works both ways: a frame within the limit must not log a refusal.
        EXPECT_EQ(logged(340, refusal), beyond) << debugText();
    }
}

Microsoft::WRL::ComPtr<ID3D11DeviceContext> RendererFixture::sharedContext()
{
    Microsoft::WRL::ComPtr<ID3D11Device> device;
    Microsoft::WRL::ComPtr<ID3D11DeviceContext> context;
    // The device is only needed to make the call; its reference is released on return and the
    // context's goes to the caller.
    CD3D11SharedDevice::GetInstance()->GetDevice(device.GetAddressOf(), context.GetAddressOf());
    return context;
}

SIZE InspectedRenderer::backBufferSize() const
{
    DXGI_SWAP_CHAIN_DESC1 description = {};
    // Also answers 0 x 0 when the description cannot be read, so a size comparison fails normally.
    if (!m_pSwapChain || FAILED(m_pSwapChain->GetDesc1(&description)))
        return {0, 0};
    return {static_cast<LONG>(description.Width), static_cast<LONG>(description.Height)};
}
