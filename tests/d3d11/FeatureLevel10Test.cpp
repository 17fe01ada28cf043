/*
 * Runs the renderer on a device of feature level 10_1 and checks that it draws, that shaders above
 * that level fail the open with their log lines, and that frames up to the smaller texture limit
 * work. The fixture first makes sure of the level, because on a stronger device these tests would
 * prove nothing.
 */
#include <gtest/gtest.h>

#include "PictureCheck.h"
#include "RendererFixture.h"
#include "render/d3d11/D3D11Render.h"
#include "render/d3d11/D3D11SharedDevice.h"

using namespace PictureCheck;
using TestSupport::TestWindow;
using Microsoft::WRL::ComPtr;

// This program's device is one of feature level 10_1, as on Direct3D 10 class graphics and the display
// adapters of several virtual machines.
namespace {

class FeatureLevel10 : public RendererFixture {
protected:
    void SetUp() override
    {
        RendererFixture::SetUp();
        ComPtr<ID3D11Device> device;
        ComPtr<ID3D11DeviceContext> context;
        // Asks the shared device, the one the renderers draw with. A failed ASSERT in SetUp keeps
        // the test body from running.
        ASSERT_EQ(CD3D11SharedDevice::GetInstance()->GetDevice(device.GetAddressOf(), context.GetAddressOf()), 0);
        ASSERT_EQ(device->GetFeatureLevel(), D3D_FEATURE_LEVEL_10_1) << "the program's shader model is not capped";
    }

    TestWindow m_window{320, 240};
};

TEST_F(FeatureLevel10, FramesAreOnTheScreen)
{
    CD3D11Render renderer;
    ASSERT_EQ(renderer.AddWindow(m_window.handle()), 0) << debugText();
    TestFrame bars(160, 120, colourBars());
    ASSERT_EQ(renderer.Render(bars.info(), NULL), 1);
    EXPECT_EQ(waitForPicture(m_window.handle(), colourBars(), redrawOf(renderer, bars)), "");
    // A quarter of the 160x120 frame, exactly its red quadrant, so the whole window turns red.
    const RECT topLeft = {0, 0, 80, 60};
    TestFrame fields(160, 120, quadrants(red, green, blue, yellow));
    ASSERT_EQ(renderer.Render(fields.info(), &topLeft), 1);
    EXPECT_EQ(waitForPicture(m_window.handle(), flat(red), redrawOf(renderer, fields, &topLeft)), "");
}

// Byte code of the 5.0 profiles, which such a device refuses.
class ShaderModel5Renderer : public CD3D11Render {
protected:
    // Shader model 5.0 needs feature level 11_0, so making the vertex shader fails with
    // E_INVALIDARG, the 80070057 in the expected line.
    ShaderTargets GetShaderTargets() const override { return {"vs_5_0", "ps_5_0"}; }
};

TEST_F(FeatureLevel10, ShaderTheDeviceRefusesFailsTheOpenWithItsLine)
{
    ShaderModel5Renderer renderer;
    EXPECT_EQ(renderer.AddWindow(m_window.handle()), -1);
    EXPECT_TRUE(logged(556, "CreateVertexShader failed. hr:80070057")) << debugText();
    EXPECT_TRUE(logged(669, "CD3D11Render AddWindow failed.")) << debugText();
    // Without this line in the log, the open is known to have stopped within the shader setup and
    // not at a later step.
    EXPECT_FALSE(logged(638, "CD3D11Render ShaderInit Success.")) << debugText();
}

TEST_F(FeatureLevel10, FramesUpToTheDevicesTextureLimitAreDrawn)
{
    CD3D11Render renderer;
    ASSERT_EQ(renderer.AddWindow(m_window.handle()), 0) << debugText();
    // 8192 is the largest side of a 2D texture at feature levels 10_0 and 10_1.
    expectFramesUpToTheTextureLimit(renderer, 8192);
}

} // namespace
