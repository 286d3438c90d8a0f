#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "engine/ui/helper.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/loading_bar.h"
#include "support/offscreen_test.h"
#include "support/pictures.h"
#include "ui_test.h"

using namespace engine;
using testing_support::colorNear;

// dialog.json drawn offscreen at (600, 300) of the 1200 x 600 design: its
// 700 x 460 panel has its bottom-left corner at (250, 70).
class DialogScreenshot : public testing_support::OffscreenTest {
protected:
    void SetUp() override {
        OffscreenTest::SetUp();
        if (IsSkipped()) return;
        Scene* scene = Scene::create();
        dialog = ui::LayoutReader::createNode("dialog.json");
        dialog->setPosition(600, 300);
        scene->addChild(dialog);
        runScene(scene);
        advance();
    }

    // A point of the panel's own space.
    Color4B panelPixel(float x, float y) { return pixelAt(Point(250 + x, 70 + y)); }

    SampleLayouts samples;
    Node* dialog = nullptr;
};

TEST_F(DialogScreenshot, ShowsEveryWidgetOfTheLayout) {
    const Color4B panel(30, 40, 120, 255);
    EXPECT_TRUE(colorNear(pixelAt({100, 100}), Color4B(0, 0, 0, 255)));  // outside the panel
    EXPECT_TRUE(colorNear(panelPixel(650, 40), panel));
    // The nine-sliced frame (200 x 100 around (150, 300)) keeps its 4-unit border.
    EXPECT_TRUE(colorNear(panelPixel(52, 300), Color4B(255, 0, 255, 255)));
    EXPECT_TRUE(colorNear(panelPixel(150, 348), Color4B(255, 0, 255, 255)));
    EXPECT_TRUE(colorNear(panelPixel(150, 300), Color4B(255, 255, 255, 255)));
    // The number label's "3": the fourth cell, grey 100.
    EXPECT_TRUE(colorNear(panelPixel(550, 300), Color4B(100, 100, 100, 255)));
    // The bar (400 wide around x 350) is filled to half.
    EXPECT_TRUE(colorNear(panelPixel(250, 120), Color4B(255, 255, 0, 255)));
    EXPECT_TRUE(colorNear(panelPixel(450, 120), panel));
    EXPECT_TRUE(colorNear(panelPixel(350, 220), Color4B(255, 0, 0, 255)));
    // Somewhere in the title's box the text is drawn white.
    int white = 0;
    for (float x = 250; x <= 450; x += 2) {
        for (float y = 380; y <= 420; y += 2) white += colorNear(panelPixel(x, y), Color4B(255, 255, 255, 255), 30);
    }
    EXPECT_GT(white, 20);
}

TEST_F(DialogScreenshot, APressedButtonAndAChangedBarShowAtOnce) {
    auto* bar = static_cast<ui::LoadingBar*>(ui::Helper::seekWidgetByName(dialog, "bar"));
    bar->setPercent(100);
    touchDown({250 + 350, 70 + 220});
    EXPECT_TRUE(colorNear(panelPixel(350, 220), Color4B(0, 255, 0, 255)));
    EXPECT_TRUE(colorNear(panelPixel(540, 120), Color4B(255, 255, 0, 255)));
    touchUp({250 + 350, 70 + 220});
    EXPECT_TRUE(colorNear(panelPixel(350, 220), Color4B(255, 0, 0, 255)));
}
