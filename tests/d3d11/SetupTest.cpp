#include <memory>

#include <gtest/gtest.h>

#include "PictureCheck.h"
#include "RendererFixture.h"
#include "render/d3d11/D3D11Render.h"
#include "render/d3d11/D3D11SharedDevice.h"
#include "render/d3d11/D3DCompilerLoader.h"
#include "render/d3d11/YuvShader.h"

using namespace PictureCheck;
using TestSupport::TestWindow;
using Microsoft::WRL::ComPtr;

namespace {

class Setup : public RendererFixture {};

TEST_F(Setup, AddWindowWithoutAWindowFailsWithBothLines)
{
    CD3D11Render renderer;
    EXPECT_EQ(renderer.AddWindow(NULL), -1);
    EXPECT_TRUE(logged(646, "m_hWnd is NULL in Create.")) << debugText();
    EXPECT_TRUE(logged(669, "CD3D11Render AddWindow failed.")) << debugText();
}

TEST_F(Setup, UnboundAndClosedRenderersAreHarmless)
{
    std::unique_ptr<ISFVideoRender> unbound(new CD3D11Render);
    EXPECT_EQ(unbound->Init(), 1);
    EXPECT_EQ(unbound->Close(), 0);
    EXPECT_EQ(unbound->Close(), 0);

    TestWindow window(320, 240);
    std::unique_ptr<ISFVideoRender> bound(new CD3D11Render);
    ASSERT_EQ(bound->AddWindow(window.handle()), 0);
    EXPECT_TRUE(logged(638, "CD3D11Render ShaderInit Success.")) << debugText();
    EXPECT_EQ(bound->SetParam(7), 0);
    EXPECT_EQ(bound->SetRenderCallback(NULL, NULL), 0);
    EXPECT_EQ(bound->Close(), 0);
    // The handle's close path: Close, then the destructor closes again.
}

ComPtr<ID3D11Device> deviceOfBoundViews()
{
    ComPtr<ID3D11ShaderResourceView> view;
    RendererFixture::sharedContext()->PSGetShaderResources(0, 1, view.GetAddressOf());
    ComPtr<ID3D11Device> viewDevice;
    if (view)
        view->GetDevice(viewDevice.GetAddressOf());
    return viewDevice;
}

TEST_F(Setup, RenderersShareOneDeviceAndOutliveEachOther)
{
    ComPtr<ID3D11Device> shared;
    ComPtr<ID3D11DeviceContext> context;
    ASSERT_EQ(CD3D11SharedDevice::GetInstance()->GetDevice(shared.GetAddressOf(), context.GetAddressOf()), 0);

    TestWindow firstWindow(320, 240);
    TestWindow secondWindow(320, 240, 400, 0);
    CD3D11Render first;
    std::unique_ptr<CD3D11Render> second(new CD3D11Render);
    ASSERT_EQ(first.AddWindow(firstWindow.handle()), 0);
    ASSERT_EQ(second->AddWindow(secondWindow.handle()), 0);

    TestFrame whiteFrame(64, 48, flat(white));
    TestFrame blueFrame(64, 48, flat(blue));
    ASSERT_EQ(first.Render(whiteFrame.info(), NULL), 1);
    EXPECT_EQ(deviceOfBoundViews().Get(), shared.Get());
    ASSERT_EQ(second->Render(blueFrame.info(), NULL), 1);
    EXPECT_EQ(deviceOfBoundViews().Get(), shared.Get());
    EXPECT_EQ(waitForPicture(firstWindow.handle(), flat(white), redrawOf(first, whiteFrame)), "");
    EXPECT_EQ(waitForPicture(secondWindow.handle(), flat(blue), redrawOf(*second, blueFrame)), "");

    second->Close();
    second.reset();
    TestFrame greenFrame(64, 48, flat(green));
    ASSERT_EQ(first.Render(greenFrame.info(), NULL), 1);
    EXPECT_EQ(waitForPicture(firstWindow.handle(), flat(green), redrawOf(first, greenFrame)), "");
}

// What the shared context holds in the slots a frame binds.
struct BoundFrameObjects {
    ComPtr<ID3D11RenderTargetView> target;
    ComPtr<ID3D11ShaderResourceView> views[3];
    ComPtr<ID3D11Buffer> quad;

    static BoundFrameObjects now()
    {
        ComPtr<ID3D11DeviceContext> context = RendererFixture::sharedContext();
        BoundFrameObjects bound;
        context->OMGetRenderTargets(1, bound.target.GetAddressOf(), NULL);
        ID3D11ShaderResourceView* views[3] = {NULL, NULL, NULL};
        context->PSGetShaderResources(0, 3, views);
        for (int i = 0; i < 3; ++i)
            bound.views[i].Attach(views[i]);
        UINT stride = 0;
        UINT offset = 0;
        context->IAGetVertexBuffers(0, 1, bound.quad.GetAddressOf(), &stride, &offset);
        return bound;
    }

    int count() const { return !!target + !!views[0] + !!views[1] + !!views[2] + !!quad; }
};

// Left bound, the target view would keep the swap chain and the window's back buffer alive until
// another renderer binds its own; under Wine that late release of the swap chain took the host down.
TEST_F(Setup, CloseLeavesNothingOfTheRendererBoundOrAlive)
{
    TestWindow window(320, 240);
    InspectedRenderer renderer;
    ASSERT_EQ(renderer.AddWindow(window.handle()), 0);
    TestFrame frame(64, 48, flat(white));
    ASSERT_EQ(renderer.Render(frame.info(), NULL), 1);
    ASSERT_EQ(BoundFrameObjects::now().count(), 5);
    IDXGISwapChain1* swapChain = renderer.swapChain();
    swapChain->AddRef();

    EXPECT_EQ(renderer.Close(), 0);
    EXPECT_EQ(BoundFrameObjects::now().count(), 0);
    EXPECT_EQ(swapChain->Release(), 0u) << "the swap chain outlived the close";
}

// Under Wine a swap chain keeps a bare pointer into the outputs of the factory that made it and reads
// it when it goes: only the device's own factory, which lives as long as the shared device, is sure
// to outlive every swap chain of a host that opens and closes windows over and over.
TEST_F(Setup, SwapChainIsMadeWithTheDevicesOwnFactory)
{
    TestWindow window(320, 240);
    InspectedRenderer renderer;
    ASSERT_EQ(renderer.AddWindow(window.handle()), 0);
    // Wine's swap chains name the device's factory as their parent, whichever made them, so the
    // renderer's own record of the factory it made the swap chain with is what tells.
    IDXGIFactory2* swapChainFactory = renderer.swapChainFactory();
    ASSERT_NE(swapChainFactory, nullptr);

    ComPtr<ID3D11Device> device;
    ComPtr<ID3D11DeviceContext> context;
    ASSERT_EQ(CD3D11SharedDevice::GetInstance()->GetDevice(device.GetAddressOf(), context.GetAddressOf()), 0);
    ComPtr<IDXGIDevice> dxgiDevice;
    ASSERT_HRESULT_SUCCEEDED(device.As(&dxgiDevice));
    ComPtr<IDXGIAdapter> adapter;
    ASSERT_HRESULT_SUCCEEDED(dxgiDevice->GetAdapter(adapter.GetAddressOf()));
    ComPtr<IDXGIFactory2> deviceFactory;
    ASSERT_HRESULT_SUCCEEDED(
        adapter->GetParent(__uuidof(IDXGIFactory2), reinterpret_cast<void**>(deviceFactory.GetAddressOf())));
    EXPECT_EQ(swapChainFactory, deviceFactory.Get());
}

// Direct3D 10 class devices (levels 10_0 and 10_1) run the 4.0 profiles and nothing above them.
TEST_F(Setup, EachFeatureLevelGetsShaderProfilesItsDevicesRun)
{
    const struct {
        D3D_FEATURE_LEVEL level;
        const char* vertex;
        const char* pixel;
    } levels[] = {
        {D3D_FEATURE_LEVEL_10_0, "vs_4_0", "ps_4_0"},
        {D3D_FEATURE_LEVEL_10_1, "vs_4_0", "ps_4_0"},
        {D3D_FEATURE_LEVEL_11_0, "vs_5_0", "ps_5_0"},
    };
    ASSERT_TRUE(LoadD3dcompiler());
    for (const auto& expected : levels) {
        SCOPED_TRACE(expected.vertex);
        const ShaderTargets targets = shaderTargetsFor(expected.level);
        EXPECT_STREQ(targets.vertex, expected.vertex);
        EXPECT_STREQ(targets.pixel, expected.pixel);

        // A device of exactly that level makes both shaders of those profiles.
        ComPtr<ID3D11Device> device;
        D3D_FEATURE_LEVEL made = D3D_FEATURE_LEVEL_9_1;
        ASSERT_HRESULT_SUCCEEDED(D3D11CreateDevice(NULL, D3D_DRIVER_TYPE_HARDWARE, NULL, 0, &expected.level, 1,
                                                   D3D11_SDK_VERSION, device.GetAddressOf(), &made, NULL));
        ASSERT_EQ(made, expected.level);
        ComPtr<ID3DBlob> vertexCode;
        ComPtr<ID3DBlob> pixelCode;
        ASSERT_HRESULT_SUCCEEDED(s_pfnD3DCompile(s_yuvShaderSource, s_yuvShaderSourceSize, NULL, NULL, NULL, "VS",
                                                 targets.vertex, 0, 0, vertexCode.GetAddressOf(), NULL));
        ASSERT_HRESULT_SUCCEEDED(s_pfnD3DCompile(s_yuvShaderSource, s_yuvShaderSourceSize, NULL, NULL, NULL, "PS",
                                                 targets.pixel, 0, 0, pixelCode.GetAddressOf(), NULL));
        ComPtr<ID3D11VertexShader> vertexShader;
        ComPtr<ID3D11PixelShader> pixelShader;
        EXPECT_HRESULT_SUCCEEDED(device->CreateVertexShader(vertexCode->GetBufferPointer(),
                                                            vertexCode->GetBufferSize(), NULL,
                                                            vertexShader.GetAddressOf()));
        EXPECT_HRESULT_SUCCEEDED(device->CreatePixelShader(pixelCode->GetBufferPointer(), pixelCode->GetBufferSize(),
                                                           NULL, pixelShader.GetAddressOf()));
    }
}

} // namespace
