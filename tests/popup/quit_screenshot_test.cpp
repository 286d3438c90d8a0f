/*
 * Draws the quit confirmation offscreen at two window widths and compares single pixels with the
 * colours expected there. Points on the card are given from the middle of the visible width, so
 * the same probes fit both windows. The scene is first checked undimmed, then again once the card
 * has come to rest.
 */
#include <gtest/gtest.h>

#include "engine/runtime/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "popup/quit.h"
#include "support/fresh_storage.h"
#include "support/offscreen_test.h"
#include "support/pictures.h"

namespace {

using engine::Color4B;
using engine::Point;
using testing_support::colorNear;

const Color4B kBackdrop(240, 200, 60, 255);
// The mask picture's navy over the backdrop at opacity 127.
Color4B dimmed(const Color4B& below) {
    const Color4B navy(0x16, 0x13, 0x34, 255);
    // The 0.5 rounds to the nearest value in the cast. For the backdrop's red, 240 * 0.502 + 22 *
    // 0.498 is about 131.4 and gives 131; the whole colour comes to 131, 110, 56.
    const float a = 127 / 255.0f;
    auto mix = [a](int under, int over) { return static_cast<unsigned char>(under * (1 - a) + over * a + 0.5f); };
    return Color4B(mix(below.r, navy.r), mix(below.g, navy.g), mix(below.b, navy.b), 255);
}

// The quit confirmation over a plain scene on the 2208 x 1242 design, drawn at
// half size, in a 16:9 window (2208 wide) and in the desktop's 1300 x 621
// (2600 wide).
class QuitScreenshot : public testing_support::OffscreenTest, public ::testing::WithParamInterface<int> {
protected:
    QuitScreenshot() : OffscreenTest(GetParam(), 621, 2208, 1242) {}

    void SetUp() override {
        OffscreenTest::SetUp();
        // A skip in the base SetUp returns only from that function, so this one has to stop by
        // itself before it builds a scene.
        if (IsSkipped()) return;
        scene = engine::Scene::create();
        scene->addChild(engine::LayerColor::create(kBackdrop));
        runScene(scene);
        advance();
    }

    testing_support::FreshStorage storage;
    engine::Scene* scene = nullptr;
};

TEST_P(QuitScreenshot, TheCardSlidesDownOverTheDimmedSceneCentredOnTheScreen) {
    const float middle = engine::Director::getInstance()->getVisibleSize().width / 2;
    const Point body(middle - 430, 660);
    scene->addChild(popup::Quit::create(), 10, "quit");
    advance();
    EXPECT_TRUE(colorNear(pixelAt(body), kBackdrop)) << "first frame: the card is above, the mask clear";

    // With the frame above this makes 31, a whole slide.
    advance(30);
    EXPECT_TRUE(colorNear(pixelAt({60, 60}), dimmed(kBackdrop), 6));
    EXPECT_TRUE(colorNear(pixelAt({middle * 2 - 60, 1180}), dimmed(kBackdrop), 6));
    const struct {
        const char* what;
        Point at;
        Color4B colour;
        int tolerance;
    } probes[] = {
        {"card body", body, Color4B(255, 240, 218, 255), 16},
        {"header band", {middle - 380, 930}, Color4B(248, 100, 160, 255), 40},
        {"outside the card, beside it", {middle - 500, 715}, dimmed(kBackdrop), 6},
    };
    for (const auto& probe : probes) {
        const Color4B got = pixelAt(probe.at);
        EXPECT_TRUE(colorNear(got, probe.colour, probe.tolerance))
            << probe.what;
    }
    // "no" on the left is green, "yes" on the right red, wherever the screen's middle is.
    const Color4B no = pixelAt({middle - 204 - 120, 560});
    const Color4B yes = pixelAt({middle + 204 + 120, 560});
    // Compared by the lead of one channel over the others, so shading on the button does not
    // matter as long as the hue is clear.
    EXPECT_GT(no.g, no.r + 60);
    EXPECT_GT(no.g, no.b + 60);
    EXPECT_GT(yes.r, yes.g + 60);
    EXPECT_GT(yes.r, yes.b + 60);
}

INSTANTIATE_TEST_SUITE_P(Widths, QuitScreenshot, ::testing::Values(1104, 1300));

}  // namespace
