/*
 * Builds a renderer of the kind the fixture asked for and connects it, with a view, to the
 * director that EngineTest resets. The fixture owns the renderer while the director gets a bare
 * pointer, so the director has to let go first.
 */
#include "support/offscreen_test.h"

#include <SDL.h>

#include <cmath>

#include "engine/runtime/director.h"
#include "engine/runtime/gl_view.h"

namespace testing_support {

void OffscreenTest::SetUp() {
    EngineTest::SetUp();
    if (asWindow_) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        renderer_ = engine::Renderer::createWindow("test", pixelsWide_, pixelsHigh_);
        SDL_SetHint(SDL_HINT_VIDEODRIVER, nullptr);
    } else if (inSoftware_) {
        renderer_ = engine::Renderer::createSoftware(pixelsWide_, pixelsHigh_);
    } else {
        renderer_ = engine::Renderer::createOffscreen(pixelsWide_, pixelsHigh_);
    }
    // The skip returns from SetUp, so the director gets no view or renderer; TearDown still runs.
    if (!renderer_) GTEST_SKIP() << "offscreen rendering is not available on this machine";
    engine::GLView* view = engine::GLView::create("test");
    view->setFrameSize(static_cast<float>(pixelsWide_), static_cast<float>(pixelsHigh_));
    view->setDesignResolutionSize(designWide_, designHigh_, engine::ResolutionPolicy::FixedHeight);
    auto* director = engine::Director::getInstance();
    director->setOpenGLView(view);
    director->setRenderer(renderer_.get());
}

void OffscreenTest::TearDown() {
    // Resets the director while the renderer it points to still exists.
    EngineTest::TearDown();
    renderer_.reset();
}

void OffscreenTest::destroyRenderer() {
    engine::Director::getInstance()->setRenderer(nullptr);
    renderer_.reset();
}

engine::Color4B OffscreenTest::pixelAt(const engine::Point& design) {
    // Design y runs up and pixel rows run down. At 300 pixels for 600 units the scale is 0.5, so
    // (100, 200) reads column 50, row 300 - 100 = 200.
    float scale = static_cast<float>(pixelsHigh_) / designHigh_;
    return renderer_->readPixel(static_cast<int>(std::floor(design.x * scale)),
                                static_cast<int>(std::floor(static_cast<float>(pixelsHigh_) - design.y * scale)));
}

}  // namespace testing_support
