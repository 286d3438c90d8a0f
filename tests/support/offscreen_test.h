#pragma once

#include <memory>

#include "engine/base/geometry.h"
#include "engine/render/renderer.h"
#include "support/engine_harness.h"

namespace testing_support {

// Engine tests that look at pixels: by default an offscreen renderer of 600 x
// 300 pixels under a 1200 x 600 design (half a pixel per unit, as a small
// window would show it). Skipped, saying why, on a machine that cannot render
// offscreen.
class OffscreenTest : public EngineTest {
protected:
    static constexpr int kPixelsWide = 600;
    static constexpr int kPixelsHigh = 300;
    static constexpr float kDesignWide = 1200;
    static constexpr float kDesignHigh = 600;

    OffscreenTest() = default;
    // Another output size and design resolution (fixed height).
    OffscreenTest(int pixelsWide, int pixelsHigh, float designWide, float designHigh)
        : pixelsWide_(pixelsWide), pixelsHigh_(pixelsHigh), designWide_(designWide), designHigh_(designHigh) {}

    // Draw as into a window, on SDL's offscreen video driver (no display
    // needed); a fixture's constructor asks for it.
    void drawAsWindow() { asWindow_ = true; }
    // Draw on SDL's software renderer, the fallback where OpenGL cannot start.
    void drawInSoftware() { inSoftware_ = true; }

    void SetUp() override;
    void TearDown() override;

    engine::Renderer& renderer() { return *renderer_; }
    // Drops the renderer (the director no longer draws).
    void destroyRenderer();
    // The last frame's colour at a point in design coordinates.
    engine::Color4B pixelAt(const engine::Point& design);

private:
    int pixelsWide_ = kPixelsWide;
    int pixelsHigh_ = kPixelsHigh;
    float designWide_ = kDesignWide;
    float designHigh_ = kDesignHigh;
    bool asWindow_ = false;
    bool inSoftware_ = false;
    std::unique_ptr<engine::Renderer> renderer_;
};

}  // namespace testing_support
