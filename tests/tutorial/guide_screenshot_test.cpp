/*
 * Draws the slideshow's second step offscreen at two screen widths, saves pictures of it, and
 * samples single pixels to see that the main parts are where they belong. The skip confirmation is
 * then opened over the same scene and checked the same way. The colour checks compare channels
 * with a margin instead of exact values.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/platform/audio_engine.h"
#include "engine/runtime/director.h"
#include "engine/scene/scene.h"
#include "support/fresh_storage.h"
#include "support/offscreen_test.h"
#include "support/pictures.h"
#include "tutorial/guide.h"
#include "tutorial/skip.h"

namespace {

using engine::Color4B;
using engine::Point;

// The slideshow's chain step drawn at half size, on a 16:9 screen (2208 wide)
// and on the desktop window's 2600.
class GuideScreenshotTest : public testing_support::OffscreenTest, public ::testing::WithParamInterface<int> {
protected:
    // The picture is half the design size each way: 1104 x 621 for a width of 2208, 1300 x 621 for
    // 2600.
    GuideScreenshotTest() : OffscreenTest(GetParam() / 2, 621, 2208, 1242) {}

    void SetUp() override {
        OffscreenTest::SetUp();
        // A skip in the base's SetUp only returns from that function, so this one has to stop by
        // itself before it builds a scene.
        if (IsSkipped()) return;
        engine::AudioEngine::getInstance()->resetForTests();
        runScene(Guide::createScene(2));
        advance();
    }
    void TearDown() override {
        engine::AudioEngine::getInstance()->resetForTests();
        OffscreenTest::TearDown();
    }

    Point centre() const { return {GetParam() / 2.0f, 621}; }

    void save(const std::string& name) {
        std::filesystem::create_directories(ZORVI_SCREENSHOT_DIR);
        // The width in the name keeps the two runs apart, as in guide_step2_2208.png and
        // guide_step2_2600.png.
        EXPECT_TRUE(renderer().saveScreenshot(std::string(ZORVI_SCREENSHOT_DIR) + "/" + name + "_" +
                                              std::to_string(GetParam()) + ".png"));
    }

    testing_support::FreshStorage storage;
};

TEST_P(GuideScreenshotTest, TheChainStepShowsItsCandiesCardAndButtons) {
    // The opening, then the finger halfway along the demonstration.
    advance(40 + 70);
    save("guide_step2");
    const Point c = centre();
    const Color4B candy = pixelAt(c + Point(-420, 60));
    EXPECT_GT(candy.r, candy.g + 60) << "a red candy on the left";
    // The card's left margin, clear of its text at any raster size.
    const Color4B card = pixelAt(c + Point(-704, -319));
    EXPECT_GT(card.r, 200);
    EXPECT_GT(card.g, 200) << "the cream instruction card";
    // The button's centre is 71 in from the right and the top: at width 2208 that is (2137, 1171),
    // and the sample is taken at (2107, 1171).
    const Color4B skip = pixelAt(Point(GetParam() - 71, 1242 - 71) + Point(-30, 0));
    EXPECT_GT(skip.b, skip.r + 60) << "the blue skip button in the top-right corner";
    const Color4B backdrop = pixelAt({40, 40});
    EXPECT_GT(backdrop.b, backdrop.g) << "the lavender dusk";

    // The skip confirmation over it.
    auto* guide = dynamic_cast<Guide*>(engine::Director::getInstance()->getRunningScene()->getChildren().front());
    ASSERT_NE(guide, nullptr);
    // Calls the handler directly, with no touch on the button; the frames after it let the dialog
    // slide in.
    guide->skip(nullptr, engine::ui::Widget::TouchEventType::Ended);
    advance(35);
    save("guide_skip");
    // At width 2208 the two samples are (774, 441) and (1434, 441), 330 to either side of the
    // middle.
    const Color4B no = pixelAt(c + Point(-210 - 120, -300 + 120 + 0));
    const Color4B yes = pixelAt(c + Point(210 + 120, -300 + 120));
    EXPECT_GT(no.g, no.r + 40) << "green \"no\" on the left";
    EXPECT_GT(yes.r, yes.g + 40) << "red \"yes\" on the right";
}

INSTANTIATE_TEST_SUITE_P(Widths, GuideScreenshotTest, ::testing::Values(2208, 2600));

}  // namespace
