/*
 * Binds fresh renderers to one window while the shader compiler library cannot be loaded, then
 * checks their results and the debug text they leave.
 */
#include <gtest/gtest.h>

#include "PictureCheck.h"
#include "RendererFixture.h"
#include "render/d3d11/D3D11Render.h"

namespace {

class WithoutCompiler : public RendererFixture {};

// The load is tried again by every renderer, and each one fails.
TEST_F(WithoutCompiler, EveryAddWindowReportsTheMissingLibrary)
{
    TestSupport::TestWindow window(320, 240);
    for (int attempt = 0; attempt < 2; ++attempt) {
        CD3D11Render renderer;
        EXPECT_EQ(renderer.AddWindow(window.handle()), -1) << attempt;
    }
    std::string text = debugText();
    const std::string missing = rendererLine(482, "Load d3dcompiler_47 library failed.");
    size_t first = text.find(missing);
    ASSERT_NE(first, std::string::npos) << text;
    // The search resumes past the end of the first match, so a single logged line cannot satisfy
    // both checks.
    EXPECT_NE(text.find(missing, first + missing.size()), std::string::npos) << text;
    EXPECT_TRUE(logged(669, "CD3D11Render AddWindow failed.")) << text;
}

} // namespace
