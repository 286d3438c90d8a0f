/*
 * Checks a round gauge by the triangles it emits, with no pixels rendered. Each gauge is drawn
 * into a recording context, and the tests then read back the total triangle area, the batches or
 * the vertices. Area alone can't tell which side is filled, so a separate test pins down the
 * position and texture coordinates of a quarter slice.
 */
#include "engine/scene/progress_timer.h"

#include <gtest/gtest.h>

#include "engine/render/texture_cache.h"
#include "support/engine_harness.h"
#include "support/recording_draw_context.h"
#include "support/scratch_folder.h"

namespace {

using engine::ProgressTimer;
using testing_support::RecordingDrawContext;

class ProgressTimerTest : public testing_support::EngineTest {
protected:
    testing_support::ScratchFolder folder;
};

// The share of the gauge's box that its drawing covers.
double coveredShare(ProgressTimer* gauge) {
    RecordingDrawContext context;
    testing_support::drawNode(gauge, context);
    const engine::Size& size = gauge->getContentSize();
    // Triangles that overlapped would be counted twice, so a correct share also means the slice is
    // built without overlap.
    return context.triangleArea() / (size.width * size.height);
}

TEST_F(ProgressTimerTest, CoversTheSliceOfItsPercentage) {
    ProgressTimer* square = ProgressTimer::create(folder.writePicture("square.ppm", 64, 64));
    ProgressTimer* wide = ProgressTimer::create(folder.writePicture("wide.ppm", 80, 40));
    ASSERT_NE(square, nullptr);
    ASSERT_NE(wide, nullptr);
    // For the last case, the 80 x 40 box has its centre 20 below the top edge, so the 45 degree
    // triangle has area 20 * 20 / 2 = 200, and 200 / 3200 = 0.0625.
    struct Case {
        ProgressTimer* gauge;
        double percentage;
        double share;
    } cases[] = {
        {square, 0, 0},      {square, 12.5, 0.125}, {square, 25, 0.25},  {square, 62.5, 0.625},
        {square, 100, 1},    {square, 150, 1},      {square, -10, 0},    {wide, 25, 0.25},
        {wide, 75, 0.75},
        // The slice's angle is the percentage: at 45 degrees the ray meets the
        // long box's top edge, a sixteenth of the box.
        {wide, 12.5, 0.0625},
    };
    for (const Case& c : cases) {
        c.gauge->setPercentage(c.percentage);
        // The getter must return 150 and -10 unchanged; only the drawn share is limited to 0 to 1.
        EXPECT_EQ(c.gauge->getPercentage(), c.percentage);
        EXPECT_NEAR(coveredShare(c.gauge), c.share, 1e-4) << c.percentage << "% of " << c.gauge->getContentSize().width;
    }
}

TEST_F(ProgressTimerTest, FillsClockwiseFromTwelveOClock) {
    ProgressTimer* gauge = ProgressTimer::create(folder.writePicture("square.ppm", 64, 64));
    gauge->setPosition(100, 100);  // box (68, 68) to (132, 132)
    gauge->setPercentage(25);
    RecordingDrawContext context;
    testing_support::drawNode(gauge, context);
    ASSERT_EQ(context.batches().size(), 1u);
    EXPECT_EQ(context.batches()[0].texture, gauge->getTexture());
    // A quarter: the top right one, showing the picture's top right quarter.
    for (const auto& v : context.vertices()) {
        EXPECT_GE(v.position.x, 100 - 1e-3);
        EXPECT_GE(v.position.y, 100 - 1e-3);
        EXPECT_NEAR(v.texCoord.x, (v.position.x - 68) / 64, 1e-5);
        // Texture y runs down while position y runs up: the top edge at 132 gives 0, the centre at
        // 100 gives 0.5.
        EXPECT_NEAR(v.texCoord.y, 1 - (v.position.y - 68) / 64, 1e-5);
    }
}

TEST_F(ProgressTimerTest, MissingPictureStillMakesAGaugeOnTheFallback) {
    ProgressTimer* gauge = ProgressTimer::create("pic/none.png");
    ASSERT_NE(gauge, nullptr);
    EXPECT_TRUE(gauge->getTexture()->isFallback());
    EXPECT_EQ(logs().lines().size(), 1u);
    // The cast picks the texture overload, since a bare nullptr could also match a string
    // parameter.
    EXPECT_EQ(ProgressTimer::create(static_cast<engine::Texture2D*>(nullptr)), nullptr);
}

}  // namespace
