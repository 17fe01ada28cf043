/*
 * Checks how the Direct3D 11 renderer gets over a lost device, and that other failures are not
 * taken for a loss. The tests arm a fault, draw or open until a gated call meets it, and then look
 * at the return values, the log text, the generation of the shared device and the picture in the
 * window. The shared device outlives the single tests, so they compare generations with a value
 * read beforehand. Fault objects are mostly declared before the renderers, which are then closed
 * while the faults are still in place.
 */
#include <string>

#include <gtest/gtest.h>

#include "DeviceFaults.h"
#include "PictureCheck.h"
#include "RendererFixture.h"
#include "render/d3d11/D3D11SharedDevice.h"

using namespace PictureCheck;
using TestSupport::TestWindow;
using Microsoft::WRL::ComPtr;

namespace {

// Both codes are DXGI_ERROR_DEVICE_REMOVED: first the result of the failed call, then the removed
// reason of the device.
const char lossLine[] = "device lost (hr:887a0005, reason:887a0005)";

class DeviceLoss : public RendererFixture {
protected:
    static ComPtr<ID3D11Device> sharedDevice()
    {
        // The context is asked for because the call hands out both. Its reference is dropped on
        // return, while the caller owns the one on the device.
        ComPtr<ID3D11Device> device;
        ComPtr<ID3D11DeviceContext> context;
        s_sharedDevice.GetDevice(device.GetAddressOf(), context.GetAddressOf());
        return device;
    }

    // Opens the renderer on the first window and draws, then loses the device at a present: that
    // frame fails.
    void drawUntilALossAtThePresent(InspectedRenderer& renderer, DeviceFaults& faults)
    {
        ASSERT_EQ(renderer.AddWindow(m_first.handle()), 0);
        ASSERT_EQ(renderer.Render(m_fields.info(), NULL), 1);
        // Armed after a good frame, so the loss hits a renderer that already has all it needs to
        // draw.
        faults.loseAt(D3D11Call::Present);
        EXPECT_EQ(renderer.Render(m_fields.info(), NULL), -1);
    }

    // Whether nothing but `holder` keeps the object alive; it lets go of it either way.
    template <typename T>
    static bool onlyHolder(ComPtr<T>& holder)
    {
        // Reset returns the reference count that is left, so 0 means this was the last reference.
        // An empty holder gives 0 too.
        return holder.Reset() == 0;
    }

    TestWindow m_first{320, 240};
    TestWindow m_second{320, 240, 400, 0};
    // The rectangle {0, 0, 80, 60} used by the tests is exactly the red quadrant of this 160x120
    // frame, so a window that shows it must be plain red.
    const TestFrame m_fields{160, 120, quadrants(red, green, blue, yellow)};
    const Pattern m_fieldsPattern = quadrants(red, green, blue, yellow);
};

// When the renderer meets the loss: while it opens, or in a frame that makes nothing new, comes
// after a resize, brings a new frame size or a new rectangle.
enum class Moment { Open, Frame, Resize, NewFrameSize, NewRectangle };

// One row of the table: the gated call that loses the device, and the moment that tells the test
// how to bring the renderer to make that call. The name appears in failure traces and in the line
// of the hang guard.
struct LossPlace {
    const char* name;
    D3D11Call call;
    Moment moment;
};

const LossPlace lossPlaces[] = {
    {"the swap chain at the open", D3D11Call::CreateSwapChain, Moment::Open},
    {"the swap chain at a resize", D3D11Call::CreateSwapChain, Moment::Resize},
    {"the render target view at a resize", D3D11Call::CreateTargetView, Moment::Resize},
    {"the frame's back-buffer surface", D3D11Call::FrameSurface, Moment::Frame},
    {"a plane texture at a new frame size", D3D11Call::CreateTexture, Moment::NewFrameSize},
    {"a texture view at a new frame size", D3D11Call::CreateTextureView, Moment::NewFrameSize},
    {"the quad at a new rectangle", D3D11Call::CreateQuad, Moment::NewRectangle},
    {"the vertex shader", D3D11Call::CreateVertexShader, Moment::Open},
    {"the pixel shader", D3D11Call::CreatePixelShader, Moment::Open},
    {"the input layout", D3D11Call::CreateInputLayout, Moment::Open},
    {"the present", D3D11Call::Present, Moment::Frame},
};

// Wherever the loss is met, the frame that meets it fails (an open draws on a new device at once),
// the loss is logged once, and the next frame draws on one new device.
TEST_F(DeviceLoss, EveryPlaceThatMeetsALossRecoversOnOneNewDevice)
{
    const RECT topLeft = {0, 0, 80, 60};
    const TestFrame smaller(80, 60, m_fieldsPattern);
    for (const LossPlace& place : lossPlaces) {
        SCOPED_TRACE(place.name);
        // Made anew for each place, so the time limit covers one place and the line names it.
        // Being the first object here it is destroyed last, and so also covers the closing of the
        // renderer.
        HangGuard guard(place.name);
        restartLog();
        DeviceFaults faults;
        // Keeps a reference, so the address cannot be given to the new device and the comparison
        // of pointers below means something.
        const ComPtr<ID3D11Device> lost = sharedDevice();
        const unsigned int generation = s_sharedDevice.Generation();
        InspectedRenderer renderer;
        if (place.moment == Moment::Open) {
            // Armed before the open. AddWindow is expected to meet the loss, change to a new
            // device and still return 0.
            faults.loseAt(place.call);
            // Goes on with the next place instead of ending the test, so one failed open does not
            // hide the results of the others.
            if (renderer.AddWindow(m_first.handle()) != 0) {
                ADD_FAILURE() << "the open failed: " << debugText();
                continue;
            }
            EXPECT_EQ(occurrences("AddWindow failed"), 0) << debugText();
        } else {
            ASSERT_EQ(renderer.AddWindow(m_first.handle()), 0) << debugText();
            ASSERT_EQ(renderer.Render(m_fields.info(), NULL), 1);
            // Armed after the first frame, so what that frame makes cannot use up the fault. The
            // call has to come from the resize, the new size or the new rectangle.
            faults.loseAt(place.call);
            if (place.moment == Moment::Resize)
                m_first.resizeClient(400, 300);
        }
        // The smaller frame carries the same quadrants at 80x60, so the expected picture stays the
        // same while the textures have to change.
        const TestFrame& frame = place.moment == Moment::NewFrameSize ? smaller : m_fields;
        const RECT* rect = place.moment == Moment::NewRectangle ? &topLeft : NULL;
        if (place.moment != Moment::Open) {
            EXPECT_EQ(renderer.Render(frame.info(), rect), -1);
        }
        // If the renderer never makes the armed call, the fault stays unspent and this count is 0.
        // Without the check such a place could pass untested.
        EXPECT_EQ(faults.lostDevices(), 1) << "the loss was not met";
        EXPECT_EQ(occurrences(lossLine), 1) << debugText();

        EXPECT_EQ(renderer.Render(frame.info(), rect), 1) << debugText();
        EXPECT_NE(renderer.device(), lost.Get());
        EXPECT_EQ(renderer.device(), sharedDevice().Get());
        // Exactly one step: a loss that is handled twice would make a second device and raise the
        // generation by 2.
        EXPECT_EQ(s_sharedDevice.Generation(), generation + 1);
        // Searches for less text than lossLine, so a second report with other codes would be
        // counted as well.
        EXPECT_EQ(occurrences("device lost"), 1) << debugText();
        EXPECT_EQ(waitForPicture(m_first.handle(), rect != NULL ? flat(red) : m_fieldsPattern,
                                 redrawOf(renderer, frame, rect)),
                  "");
        // The window belongs to the fixture and serves the whole loop, so the next place must find
        // its starting size again.
        m_first.resizeClient(320, 240);
    }
}

TEST_F(DeviceLoss, EveryRendererRebuildsOnceAndALateReportChangesNothing)
{
    // The renderers and the pointer live outside the block that holds the faults. At the end of
    // the block the reference held by the faults is gone while both renderers are still open, and
    // the last check relies on that.
    InspectedRenderer first;
    InspectedRenderer second;
    ComPtr<ID3D11Device> lost;
    {
        DeviceFaults faults;
        ASSERT_EQ(first.AddWindow(m_first.handle()), 0);
        ASSERT_EQ(second.AddWindow(m_second.handle()), 0);
        const RECT topLeft = {0, 0, 80, 60};
        ASSERT_EQ(first.Render(m_fields.info(), &topLeft), 1);
        ASSERT_EQ(second.Render(m_fields.info(), NULL), 1);
        lost = first.device();

        restartLog();
        faults.loseAt(D3D11Call::Present);
        // Only the first renderer sees a failed frame. The second learns of the loss when it draws
        // next.
        EXPECT_EQ(first.Render(m_fields.info(), &topLeft), -1);
        // Each renderer rebuilds with its next frame, which is drawn, also with the rectangle it had.
        TestFrame blueFrame(64, 48, flat(blue));
        // Three rounds for two renderers: a renderer that rebuilt with every frame would leave six
        // rebuild lines instead of the two expected below.
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(second.Render(blueFrame.info(), NULL), 1);
            EXPECT_EQ(first.Render(m_fields.info(), &topLeft), 1);
        }
        EXPECT_EQ(occurrences("CD3D11Render rebuilt on a new device.\n"), 2) << debugText();
        EXPECT_EQ(occurrences("device lost"), 1) << debugText();
        EXPECT_EQ(occurrences("Present1"), 0) << "a lost device is not a present failure: " << debugText();
        EXPECT_EQ(second.device(), first.device());
        EXPECT_EQ(waitForPicture(m_first.handle(), flat(red), redrawOf(first, m_fields, &topLeft)), "");
        EXPECT_EQ(waitForPicture(m_second.handle(), flat(blue), redrawOf(second, blueFrame)), "");

        const unsigned int generation = s_sharedDevice.Generation();
        // Reports the old device again after it has been replaced. The new device must stay, so
        // the generation does not move and no second loss line appears.
        s_sharedDevice.GiveUpLost(lost.Get(), DXGI_ERROR_DEVICE_REMOVED);
        EXPECT_EQ(s_sharedDevice.Generation(), generation);
        EXPECT_EQ(occurrences("device lost"), 1) << debugText();
    }
    // Has to follow the block, since the fault object keeps its own reference to a lost device
    // until it ends.
    EXPECT_TRUE(onlyHolder(lost)) << "something still holds the lost device";
}

// A device found removed when a renderer opens, before any frame met the loss.
TEST_F(DeviceLoss, OpenFindingTheDeviceRemovedGetsANewOneAndOthersRebuild)
{
    HangGuard guard("an open on a removed device");
    DeviceFaults faults;
    InspectedRenderer drawing;
    ASSERT_EQ(drawing.AddWindow(m_first.handle()), 0);
    ASSERT_EQ(drawing.Render(m_fields.info(), NULL), 1);
    const ComPtr<ID3D11Device> lost = drawing.device();
    const unsigned int generation = s_sharedDevice.Generation();

    restartLog();
    // Marks the device as removed without a failing call, so the drawing renderer does not know
    // yet and the open is the first to find out.
    faults.loseNow(lost.Get());
    InspectedRenderer opened;
    ASSERT_EQ(opened.AddWindow(m_second.handle()), 0);
    EXPECT_NE(opened.device(), lost.Get());
    EXPECT_EQ(s_sharedDevice.Generation(), generation + 1);
    // The loss line alone: nothing of the open was tried on the removed device.
    EXPECT_EQ(loggedLines(), occurrences("ShaderInit Success") + 1) << debugText();
    EXPECT_EQ(occurrences(lossLine), 1) << debugText();

    TestFrame blueFrame(64, 48, flat(blue));
    EXPECT_EQ(opened.Render(blueFrame.info(), NULL), 1);
    // This renderer still has its objects on the removed device. It must rebuild within this frame
    // and draw it, with no failed frame in between.
    EXPECT_EQ(drawing.Render(m_fields.info(), NULL), 1) << debugText();
    EXPECT_EQ(drawing.device(), opened.device());
    EXPECT_EQ(occurrences("device lost"), 1) << debugText();
    EXPECT_EQ(waitForPicture(m_first.handle(), m_fieldsPattern, redrawOf(drawing, m_fields)), "");
    EXPECT_EQ(waitForPicture(m_second.handle(), flat(blue), redrawOf(opened, blueFrame)), "");
}

// While a driver resets, no device can be made for a while.
TEST_F(DeviceLoss, NoDeviceDuringRecoveryFailsFramesAndOpensUntilOneIsMade)
{
    HangGuard guard("recovery without a device");
    DeviceFaults faults;
    InspectedRenderer renderer;
    // An ASSERT inside the helper only leaves the helper. The wrapper ends the test as well, so it
    // does not go on without a drawn frame.
    ASSERT_NO_FATAL_FAILURE(drawUntilALossAtThePresent(renderer, faults));

    // The four failures are meant for two frames, one open and one more frame, each trying once to
    // make a device. The fifth try, in the frame after those, gets one.
    faults.failAt(D3D11Call::CreateDevice, DXGI_ERROR_NOT_CURRENTLY_AVAILABLE, 4);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(renderer.Render(m_fields.info(), NULL), -1);
    InspectedRenderer opened;
    // An open during this time has to fail and return, not wait for a device.
    EXPECT_EQ(opened.AddWindow(m_second.handle()), -1);
    EXPECT_EQ(renderer.Render(m_fields.info(), NULL), -1);

    EXPECT_EQ(renderer.Render(m_fields.info(), NULL), 1) << debugText();
    EXPECT_EQ(waitForPicture(m_first.handle(), m_fieldsPattern, redrawOf(renderer, m_fields)), "");
    EXPECT_EQ(occurrences("device lost"), 1) << debugText();
}

// A rebuild that fails for another reason than the loss is tried again by the next frame.
TEST_F(DeviceLoss, RebuildThatFailsOnceIsDoneByTheNextFrame)
{
    HangGuard guard("a rebuild that fails once");
    DeviceFaults faults;
    InspectedRenderer renderer;
    ASSERT_NO_FATAL_FAILURE(drawUntilALossAtThePresent(renderer, faults));

    // Fails one call and loses nothing: a device can be made, but the first rebuild on it stops at
    // the pixel shader. The next frame must not take that half-done rebuild for a finished one.
    faults.failAt(D3D11Call::CreatePixelShader, E_OUTOFMEMORY);
    EXPECT_EQ(renderer.Render(m_fields.info(), NULL), -1);
    EXPECT_EQ(renderer.Render(m_fields.info(), NULL), 1) << debugText();
    EXPECT_EQ(waitForPicture(m_first.handle(), m_fieldsPattern, redrawOf(renderer, m_fields)), "");
}

TEST_F(DeviceLoss, ShaderThatCannotBeMadeFailsTheOpenWithItsLine)
{
    // The numbers are the source line numbers that the log entries must carry, so they have to
    // follow when the renderer's log calls move. The hr in the texts is E_INVALIDARG, the failure
    // armed below.
    const struct {
        D3D11Call call;
        int line;
        const char* text;
    } shaders[] = {
        {D3D11Call::CreateVertexShader, 556, "CreateVertexShader failed. hr:80070057"},
        {D3D11Call::CreatePixelShader, 560, "CreatePixelShader failed. hr:80070057"},
    };
    for (const auto& shader : shaders) {
        SCOPED_TRACE(shader.text);
        restartLog();
        DeviceFaults faults;
        faults.failAt(shader.call, E_INVALIDARG);
        CD3D11Render renderer;
        EXPECT_EQ(renderer.AddWindow(m_first.handle()), -1);
        EXPECT_TRUE(logged(shader.line, shader.text)) << debugText();
        EXPECT_TRUE(logged(669, "CD3D11Render AddWindow failed.")) << debugText();
        // A plain failure must not be reported as a loss, otherwise the open would try again on a
        // new device.
        EXPECT_EQ(occurrences("device lost"), 0) << debugText();
    }
}

TEST_F(DeviceLoss, FailingPresentsFailTheirFramesWithOneLineUntilOneWorks)
{
    InspectedRenderer renderer;
    ASSERT_EQ(renderer.AddWindow(m_first.handle()), 0);
    const unsigned int generation = s_sharedDevice.Generation();
    TestFrame frame(64, 48, flat(green));
    {
        DeviceFaults faults;
        // The code appears in the log as 887a0001. Three presents fail one after the other, yet a
        // single line is expected for the whole series.
        faults.failAt(D3D11Call::Present, DXGI_ERROR_INVALID_CALL, 3);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(renderer.Render(frame.info(), NULL), -1);
    }
    EXPECT_EQ(occurrences("Present1 failed. hr:887a0001\n"), 1) << debugText();
    EXPECT_TRUE(logged(240, "Present1 failed. hr:887a0001")) << debugText();

    // Two good frames, so that the line about working again is also shown not to come back with
    // the second one.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(renderer.Render(frame.info(), NULL), 1);
    EXPECT_EQ(occurrences("Present1 works again.\n"), 1) << debugText();
    EXPECT_TRUE(logged(241, "Present1 works again.")) << debugText();
    EXPECT_EQ(waitForPicture(m_first.handle(), flat(green), redrawOf(renderer, frame)), "");
    // Not a lost device: nothing was made anew.
    EXPECT_EQ(s_sharedDevice.Generation(), generation);
    EXPECT_EQ(occurrences("device lost"), 0) << debugText();
}

// After a loss a host goes on opening and closing handles as before.
TEST_F(DeviceLoss, OpenDrawCloseCyclesAfterALossWork)
{
    // Stays open through the whole test, meets the loss itself and then draws in between the
    // handles that come and go.
    InspectedRenderer steady;
    ASSERT_EQ(steady.AddWindow(m_second.handle()), 0);
    TestFrame frame(64, 48, flat(white));
    {
        DeviceFaults faults;
        faults.loseAt(D3D11Call::Present);
        EXPECT_EQ(steady.Render(frame.info(), NULL), -1);
    }

    // Adds up the failed checks of 200 cycles with three calls each, so a broken cycle gives one
    // number instead of hundreds of messages.
    int failures = 0;
    TestFrame cycled(80, 60, flat(red));
    for (int cycle = 0; cycle < 200; ++cycle) {
        CD3D11Render renderer;
        // In the first cycle this open comes before the steady renderer has drawn again, so it is
        // the first to need a working device after the loss.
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
