#include <gtest/gtest.h>

#include "engine/render/renderer.h"
#include "engine/render/scene_visitor.h"
#include "menu_test.h"
#include "support/recording_draw_context.h"

namespace {

class MenuDrawing : public MenuTest {
protected:
    // The scene's draws as the window's renderer makes them: cut to the
    // screen and the clips, a pixel (two design units) of margin.
    size_t draws() const {
        engine::Director* director = engine::Director::getInstance();
        testing_support::RecordingDrawContext context;
        engine::SceneVisitor::visit(scene, context, {director->getVisibleOrigin(), director->getVisibleSize()}, 2);
        return context.batches().size();
    }
};

TEST_F(MenuDrawing, TheSettingsPanelParkedOffScreenCostsNoDraw) {
    openAndEnter();
    const size_t shown = draws();
    ASSERT_GT(shown, 0u);
    setting()->setVisible(false);
    EXPECT_EQ(draws(), shown);
}

TEST_F(MenuDrawing, TheIdleMenuIsDrawnOnceAndThenPresentsNothingUntilTouched) {
    auto renderer = engine::Renderer::createOffscreen(1300, 621);
    if (!renderer) GTEST_SKIP() << "offscreen rendering is not available on this machine";
    engine::Director::getInstance()->setRenderer(renderer.get());
    openAndEnter();
    // Past everything the entrance started.
    advance(120);
    const unsigned long before = renderer->getDrawnFrameCount();
    advance(600);
    EXPECT_EQ(renderer->getDrawnFrameCount() - before, 0u) << "ten idle seconds";

    // The settings button starts the panels' switch: drawn while it moves.
    tapCorner("settingBtn");
    advance(kSwitchFrames);
    EXPECT_GT(renderer->getDrawnFrameCount() - before, 60u);
    engine::Director::getInstance()->setRenderer(nullptr);
}

}  // namespace
