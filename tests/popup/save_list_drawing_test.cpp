#include <gtest/gtest.h>

#include "engine/render/scene_visitor.h"
#include "engine/runtime/director.h"
#include "popup/load_save.h"
#include "save_test.h"
#include "support/recording_draw_context.h"

namespace {

engine::Rectangle worldBox(const engine::Node* node) {
    const engine::Size& size = node->getContentSize();
    return node->getNodeToWorldTransform().applyToRect({0, 0, size.width, size.height});
}

class SaveListDrawing : public SaveTest {
protected:
    // The scene's draws as the window's renderer makes them: cut to the
    // screen and the clips, a pixel (two design units) of margin.
    static size_t draws() {
        engine::Director* director = engine::Director::getInstance();
        testing_support::RecordingDrawContext context;
        engine::SceneVisitor::visit(director->getRunningScene(), context,
                                    {director->getVisibleOrigin(), director->getVisibleSize()}, 2);
        return context.batches().size();
    }
};

TEST_F(SaveListDrawing, RowsScrolledOutOfTheListCostNoDraw) {
    storeSaves(10);
    auto* load = popup::LoadSave::create();
    stack->addTopPop(load);
    slide();
    engine::ui::ListView* list = listOf(load);
    ASSERT_EQ(list->getItems().size(), 10u);
    const size_t all = draws();

    // Hiding the rows that lie wholly outside the list's box changes nothing.
    const engine::Rectangle box = worldBox(list);
    int outside = 0;
    for (engine::ui::Widget* row : list->getItems()) {
        engine::Rectangle r = worldBox(row);
        if (r.getMaxY() < box.getMinY() || r.getMinY() > box.getMaxY()) {
            row->setVisible(false);
            ++outside;
        }
    }
    ASSERT_GT(outside, 0) << "ten rows overflow the list";
    EXPECT_EQ(draws(), all);
}

}  // namespace
