// The nodes that draw, seen through the real offscreen renderer.
#include <string>

#include "engine/scene/label.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/progress_timer.h"
#include "engine/scene/scene.h"
#include "support/offscreen_test.h"
#include "support/pictures.h"
#include "support/scratch_folder.h"

namespace {

using engine::Color4B;
using engine::Point;
using testing_support::colorNear;

using testing_support::kBlack;
using testing_support::kRed;

// Asks for all three channels, so pure red does not count as lit, while the softened edge of a
// white stroke still can.
bool isLit(const Color4B& c) { return c.r > 128 && c.g > 128 && c.b > 128; }

class DrawingNodesPixelTest : public testing_support::OffscreenTest {
protected:
    engine::Scene* startScene() {
        engine::Scene* scene = engine::Scene::create();
        runScene(scene);
        return scene;
    }
    // In design units, like the coordinates the tests hand to pixelAt.
    const Point center{kDesignWide / 2, kDesignHigh / 2};
};

TEST_F(DrawingNodesPixelTest, ALabelDrawsItsTextWhereItsContentSizeSays) {
    engine::Scene* scene = startScene();
    auto* label = engine::Label::createWithSystemFont("11", "Arial", 400, engine::Size(0, 0),
                                                      engine::TextHAlignment::Center, engine::TextVAlignment::Top);
    label->setPosition(center);
    scene->addChild(label);
    advance();
    engine::Size size = label->getContentSize();
    // Sets a floor for the scan below: at one probe every 2 units, a width above 100 gives at
    // least 50 probes, of which more than 10 must hit a stroke.
    ASSERT_GT(size.width, 100);
    // Somewhere along the middle row of the text a stroke of a "1" is lit ...
    int lit = 0;
    // The label's position is taken as the middle of its box, so the scan runs half a width to
    // either side.
    for (float x = center.x - size.width / 2; x < center.x + size.width / 2; x += 2) {
        if (isLit(pixelAt({x, center.y}))) ++lit;
    }
    EXPECT_GT(lit, 10);
    // ... and outside the label's box nothing is.
    EXPECT_TRUE(colorNear(pixelAt({center.x - size.width / 2 - 20, center.y}), kBlack));
    // The probes sit 20 units beyond the box, so a soft edge or a rounded size cannot reach them.
    EXPECT_TRUE(colorNear(pixelAt({center.x + size.width / 2 + 20, center.y}), kBlack));
}

TEST_F(DrawingNodesPixelTest, AGaugeFillsClockwiseFromTwelveAndClampsAboveAHundred) {
    engine::Scene* scene = startScene();
    auto* gauge = engine::ProgressTimer::create(testing_support::makeSolidTexture(200, 200, kRed));
    gauge->setPosition(center);
    scene->addChild(gauge);
    // Quadrant probes, 50 units from the centre: top-right, bottom-right,
    // bottom-left, top-left.
    const Point probes[] = {center + Point(50, 50), center + Point(50, -50), center + Point(-50, -50),
                            center + Point(-50, 50)};
    struct Case {
        double percent;
        bool lit[4];
    };
    // At 25 percent the fill ends at three o'clock and covers just the top right probe. The probes
    // lie on the diagonals, as far as possible from the edges at 0, 25, 50 and 75 percent. 150 has
    // to look like 100, not wrap round to 50.
    const Case cases[] = {
        {0, {false, false, false, false}},
        {25, {true, false, false, false}},
        {50, {true, true, false, false}},
        {100, {true, true, true, true}},
        {150, {true, true, true, true}},
    };
    for (const Case& c : cases) {
        // One gauge serves all the cases, so a new percentage must show in the very next frame,
        // also after an earlier one was drawn.
        gauge->setPercentage(c.percent);
        advance();
        for (int q = 0; q < 4; ++q) {
            EXPECT_TRUE(colorNear(pixelAt(probes[q]), c.lit[q] ? kRed : kBlack)) << c.percent << "% quadrant " << q;
        }
    }
}

TEST_F(DrawingNodesPixelTest, AParticleSystemEmitsAtItsPosition) {
    testing_support::ScratchFolder folder;
    // Speed 0 keeps the particles where they are born, and a life of 5 s is meant to outlast the
    // frames drawn here. A start size of 60 reaches about 30 units from the centre, far short of
    // the dark probe at 200.
    std::string file = folder.write("glow.plist",
                                    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                                    "<key>maxParticles</key><integer>50</integer>"
                                    "<key>emissionRate</key><real>60</real>"
                                    "<key>life</key><real>5</real>"
                                    "<key>speed</key><real>0</real>"
                                    "<key>startSize</key><real>60</real>"
                                    "<key>startColor</key><array><real>1</real><real>1</real><real>1</real><real>1</real></array>"
                                    "</dict></plist>");
    engine::Scene* scene = startScene();
    auto* system = engine::ParticleSystem::create(file);
    system->setPosition(center);
    scene->addChild(system);
    advance(10);
    // Checked before the pixels, so that a failure tells an emitter that made nothing from one
    // that drew in the wrong place.
    EXPECT_GT(system->getParticleCount(), 0u);
    EXPECT_TRUE(isLit(pixelAt(center)));
    EXPECT_TRUE(colorNear(pixelAt(center + Point(200, 0)), kBlack));
}

}  // namespace
