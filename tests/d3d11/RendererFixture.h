#ifndef NORVAK_TESTS_D3D11_RENDERERFIXTURE_H
#define NORVAK_TESTS_D3D11_RENDERERFIXTURE_H

#include <string>

#include <d3d11.h>
#include <wrl/client.h>

#include <gtest/gtest.h>

#include "OutputCapture.h"
#include "render/d3d11/D3D11Render.h"

// Gives a test the renderer's debug lines and the line texts to look for in them.
class RendererFixture : public ::testing::Test {
public:
    // The process's shared immediate context.
    static Microsoft::WRL::ComPtr<ID3D11DeviceContext> sharedContext();

protected:
    void SetUp() override;
    void TearDown() override;

    // The message of a Direct3D 11 renderer line from the calling thread.
    static std::string rendererLine(int line, const std::string& message);
    bool logged(int line, const std::string& message) const;
    // The debugger output since the test began or since restartLog.
    std::string debugText() const { return m_debug.text().substr(m_logStart); }
    void restartLog() { m_logStart = m_debug.text().size(); }
    // How many times debugText holds the text.
    int occurrences(const std::string& text) const;
    // How many renderer lines debugText holds.
    int loggedLines() const { return occurrences("] tid:"); }
    // Frames of `limit` pixels on a side are drawn; one of limit + 2 is refused with its line.
    void expectFramesUpToTheTextureLimit(ISFVideoRender& renderer, unsigned int limit);

private:
    int m_savedLevel = 0;
    TestSupport::DebugOutputCapture m_debug;
    size_t m_logStart = 0;
};

// A renderer that shows its device, its swap chain and the factory that made it.
class InspectedRenderer : public CD3D11Render {
public:
    ID3D11Device* device() const { return m_pD3D11Device.Get(); }
    IDXGISwapChain1* swapChain() const { return m_pSwapChain.Get(); }
    IDXGIFactory2* swapChainFactory() const { return m_pDXGIFactory.Get(); }
    // The size of the swap chain's back buffer; 0 x 0 without a swap chain.
    SIZE backBufferSize() const;
};

#endif
