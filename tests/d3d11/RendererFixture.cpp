#include "RendererFixture.h"

#include <cstdio>

#include "direr/direr3/PrintLog.h"
#include "direr/direr3/Thread.h"
#include "render/d3d11/D3D11SharedDevice.h"

void RendererFixture::SetUp()
{
    m_savedLevel = Ormix::Direr::getLogLevel();
    Ormix::Direr::setLogLevel(Ormix::Direr::logLevelDebug);
}

void RendererFixture::TearDown()
{
    Ormix::Direr::setLogLevel(m_savedLevel);
}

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

int RendererFixture::loggedLines() const
{
    const std::string text = debugText();
    int count = 0;
    for (size_t at = text.find("] tid:"); at != std::string::npos; at = text.find("] tid:", at + 1))
        ++count;
    return count;
}

Microsoft::WRL::ComPtr<ID3D11DeviceContext> RendererFixture::sharedContext()
{
    Microsoft::WRL::ComPtr<ID3D11Device> device;
    Microsoft::WRL::ComPtr<ID3D11DeviceContext> context;
    CD3D11SharedDevice::GetInstance()->GetDevice(device.GetAddressOf(), context.GetAddressOf());
    return context;
}

SIZE InspectedRenderer::backBufferSize() const
{
    DXGI_SWAP_CHAIN_DESC1 description = {};
    if (!m_pSwapChain || FAILED(m_pSwapChain->GetDesc1(&description)))
        return {0, 0};
    return {static_cast<LONG>(description.Width), static_cast<LONG>(description.Height)};
}
