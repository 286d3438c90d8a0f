#include <gtest/gtest.h>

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

}  // namespace
