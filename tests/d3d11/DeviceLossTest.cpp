#include <string>

#include <gtest/gtest.h>

#include "PictureCheck.h"
#include "RendererFixture.h"
#include "render/d3d11/D3D11SharedDevice.h"

using namespace PictureCheck;
using TestSupport::TestWindow;
using Microsoft::WRL::ComPtr;

// Wine's devices are never lost: a renderer whose presents fail with a chosen result stands in for
// one on a device that was removed or reset, or on a swap chain that can no longer present.
namespace {

class FailingPresents : public InspectedRenderer {
public:
    // S_OK: presents work again.
    void failPresentsWith(HRESULT failure) { m_failure = failure; }

protected:
    HRESULT PresentFrame() override { return FAILED(m_failure) ? m_failure : CD3D11Render::PresentFrame(); }

private:
    HRESULT m_failure = S_OK;
};

class DeviceLoss : public RendererFixture {
protected:
    // Whether nothing but `holder` keeps the object alive; it lets go of it either way.
    template <typename T>
    static bool onlyHolder(ComPtr<T>& holder)
    {
        return holder.Reset() == 0;
    }

    TestWindow m_first{320, 240};
    TestWindow m_second{320, 240, 400, 0};
};

TEST_F(DeviceLoss, FailingPresentsFailTheirFramesWithOneLineUntilOneWorks)
{
    FailingPresents renderer;
    ASSERT_EQ(renderer.AddWindow(m_first.handle()), 0);
    const unsigned int generation = s_sharedDevice.Generation();
    TestFrame frame(64, 48, flat(green));
    renderer.failPresentsWith(DXGI_ERROR_INVALID_CALL);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(renderer.Render(frame.info(), NULL), -1);
    EXPECT_EQ(occurrences("Present1 failed. hr:887a0001\n"), 1) << debugText();
    EXPECT_TRUE(logged(240, "Present1 failed. hr:887a0001")) << debugText();

    renderer.failPresentsWith(S_OK);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(renderer.Render(frame.info(), NULL), 1);
    EXPECT_EQ(occurrences("Present1 works again.\n"), 1) << debugText();
    EXPECT_TRUE(logged(241, "Present1 works again.")) << debugText();
    EXPECT_EQ(waitForPicture(m_first.handle(), flat(green), redrawOf(renderer, frame)), "");
    // Not a lost device: nothing was made anew.
    EXPECT_EQ(s_sharedDevice.Generation(), generation);
    EXPECT_EQ(occurrences("device lost"), 0) << debugText();
}

TEST_F(DeviceLoss, LostDeviceIsMadeAnewAndEveryRendererRebuildsOnItOnce)
{
    FailingPresents first;
    InspectedRenderer second;
    ASSERT_EQ(first.AddWindow(m_first.handle()), 0);
    ASSERT_EQ(second.AddWindow(m_second.handle()), 0);
    const RECT topLeft = {0, 0, 80, 60};
    TestFrame fields(160, 120, quadrants(red, green, blue, yellow));
    ASSERT_EQ(first.Render(fields.info(), &topLeft), 1);
    ASSERT_EQ(second.Render(fields.info(), NULL), 1);
    ComPtr<ID3D11Device> lost = first.device();
    ASSERT_EQ(second.device(), lost.Get());

    restartLog();
    first.failPresentsWith(DXGI_ERROR_DEVICE_REMOVED);
    EXPECT_EQ(first.Render(fields.info(), &topLeft), -1);
    EXPECT_TRUE(logged(100, "Direct3D 11 device lost (hr:887a0005, reason:0): a new one is made.")) << debugText();
    first.failPresentsWith(S_OK);

    // Each renderer rebuilds with its next frame, which is drawn, also with the rectangle it had.
    TestFrame blueFrame(64, 48, flat(blue));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(second.Render(blueFrame.info(), NULL), 1);
        EXPECT_EQ(first.Render(fields.info(), &topLeft), 1);
    }
    EXPECT_EQ(occurrences("CD3D11Render rebuilt on a new device.\n"), 2) << debugText();
    EXPECT_EQ(occurrences("device lost"), 1) << debugText();
    EXPECT_EQ(occurrences("Present1"), 0) << "a lost device is not a present failure: " << debugText();
    ASSERT_NE(first.device(), lost.Get());
    EXPECT_EQ(second.device(), first.device());
    EXPECT_EQ(waitForPicture(m_first.handle(), flat(red), redrawOf(first, fields, &topLeft)), "");
    EXPECT_EQ(waitForPicture(m_second.handle(), flat(blue), redrawOf(second, blueFrame)), "");

    // A renderer opened after the loss gets the new device.
    InspectedRenderer third;
    TestWindow thirdWindow(320, 240, 0, 300);
    ASSERT_EQ(third.AddWindow(thirdWindow.handle()), 0);
    EXPECT_EQ(third.device(), first.device());
    TestFrame yellowFrame(64, 48, flat(yellow));
    ASSERT_EQ(third.Render(yellowFrame.info(), NULL), 1);
    EXPECT_EQ(waitForPicture(thirdWindow.handle(), flat(yellow), redrawOf(third, yellowFrame)), "");

    // A late report of the old device's loss changes nothing.
    const unsigned int generation = s_sharedDevice.Generation();
    s_sharedDevice.GiveUpLost(lost.Get(), DXGI_ERROR_DEVICE_REMOVED);
    EXPECT_EQ(s_sharedDevice.Generation(), generation);
    EXPECT_EQ(occurrences("device lost"), 1) << debugText();
    EXPECT_TRUE(onlyHolder(lost)) << "something still holds the lost device";
}

// After a loss a host goes on opening and closing handles as before.
TEST_F(DeviceLoss, OpenDrawCloseCyclesAfterALossWork)
{
    FailingPresents steady;
    ASSERT_EQ(steady.AddWindow(m_second.handle()), 0);
    TestFrame frame(64, 48, flat(white));
    steady.failPresentsWith(DXGI_ERROR_DEVICE_RESET);
    EXPECT_EQ(steady.Render(frame.info(), NULL), -1);
    steady.failPresentsWith(S_OK);

    int failures = 0;
    TestFrame cycled(80, 60, flat(red));
    for (int cycle = 0; cycle < 200; ++cycle) {
        CD3D11Render renderer;
        failures += renderer.AddWindow(m_first.handle()) != 0;
        failures += renderer.Render(cycled.info(), NULL) != 1;
        failures += steady.Render(frame.info(), NULL) != 1;
        renderer.Close();
        TestSupport::pumpMessages();
    }
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(waitForPicture(m_second.handle(), flat(white), redrawOf(steady, frame)), "");
}

} // namespace
