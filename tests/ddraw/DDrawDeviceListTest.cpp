/*
 * Compares a device list's window and monitor queries with what Win32 itself reports.
 */
#include <gtest/gtest.h>

#include "TestWindow.h"
#include "render/ddraw/DDrawDeviceList.h"

namespace {

TEST(DDrawDeviceListTest, GivesTheClientAreaOnScreenAndTheNearestMonitor)
{
    TestSupport::TestWindow window(200, 100, 30, 20);
    const CDDrawDeviceList devices;

    RECT client;
    devices.GetWindowScreenRect(window.handle(), &client);
    POINT origin = {0, 0};
    ClientToScreen(window.handle(), &origin);
    EXPECT_EQ(origin.x, client.left);
    EXPECT_EQ(origin.y, client.top);
    EXPECT_EQ(200, client.right - client.left);
    EXPECT_EQ(100, client.bottom - client.top);

    // These starting values differ from the expected ones, so outputs left unwritten fail below.
    int x = -1, y = -1, width = 0, height = 0;
    ASSERT_TRUE(devices.GetMonitorOrigin(window.handle(), &x, &y));
    ASSERT_TRUE(devices.GetMonitorSize(window.handle(), &width, &height));
    // The primary monitor's origin is (0, 0) and SM_CXSCREEN and SM_CYSCREEN give its size, so the
    // window must be nearest to that monitor.
    EXPECT_EQ(0, x);
    EXPECT_EQ(0, y);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), width);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), height);
}

} // namespace
