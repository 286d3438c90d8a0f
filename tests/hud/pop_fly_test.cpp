/*
 * Checks the candy that flies to the score: its start size, its flight time and its state on
 * arrival. The fixture listens globally for SCOREUISHOCK, whose payload here is the PopFly that
 * has landed, and stores a snapshot of its first child for each arrival. Tests compare these
 * snapshots with the frames in which the flights began.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/sprite.h"
#include "hud/pop_fly.h"
#include "hud/score_ui.h"
#include "hud_test.h"

namespace {

using engine::Point;

class PopFlyTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        shocks = global()->addCustomEventListener(ScoreUI::SCOREUISHOCK, [this](engine::EventCustom* event) {
            auto* fly = static_cast<PopFly*>(event->getUserData());
            auto* candy = static_cast<engine::Sprite*>(fly->getChildren().at(0));
            // Values are copied here because the node has already left its parent and may not
            // outlive the event.
            arrivals.push_back({fly->getParent() == nullptr, candy->getPosition(), candy->getScale(),
                                engine::Director::getInstance()->getTotalFrames()});
        });
    }
    void TearDown() override {
        // The listener captures the fixture, so it is removed before the fixture goes away.
        engine::EventDispatcher::removeListener(shocks);
        HudTest::TearDown();
    }

    size_t flying() const {
        size_t n = 0;
        // The comparison adds 1 for a PopFly and 0 for other children, such as the "fly" layer.
        for (engine::Node* child : game->getChildren()) n += dynamic_cast<PopFly*>(child) != nullptr;
        return n;
    }

    struct Arrival {
        bool detached;
        Point at;
        float scale;
        unsigned long frame;
    };
    std::vector<Arrival> arrivals;
    engine::ListenerHandle shocks;
};

TEST_F(PopFlyTest, FiveCandiesStartedATenthApartArriveOneSecondEachAfterItsStart) {
    const Point to(2000, 1150);
    std::vector<unsigned long> starts;
    // With the first start at frame S, starts run to S+24 and arrivals from S+61 to S+85. The loop
    // and the wait below reach about S+102.
    for (int i = 0; i < 5; ++i) {
        game->addChild(PopFly::create({400.0f + 100 * i, 500}, to, i % 2 == 0), 98);
        starts.push_back(engine::Director::getInstance()->getTotalFrames());
        advance(6);
    }
    advanceSeconds(1.2f);
    ASSERT_EQ(arrivals.size(), 5u);
    for (size_t i = 0; i < arrivals.size(); ++i) {
        SCOPED_TRACE(i);
        // 60 frames of flight, the first of which starts the action.
        EXPECT_EQ(arrivals[i].frame - starts[i], 61u);
        EXPECT_TRUE(arrivals[i].detached);
        EXPECT_EQ(arrivals[i].at, to);
        // Big and small candies alternate, yet both shrink to the same final scale.
        EXPECT_FLOAT_EQ(arrivals[i].scale, 0.5f);
    }
    EXPECT_EQ(flying(), 0u);
}

TEST_F(PopFlyTest, BigCandiesStartAtFullSizeAndSmallOnesAtSevenTenths) {
    auto* big = PopFly::create({100, 100}, {900, 900}, true);
    auto* small = PopFly::create({100, 100}, {900, 900}, false);
    EXPECT_FLOAT_EQ(big->getChildren().at(0)->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(small->getChildren().at(0)->getScale(), 0.7f);
    EXPECT_EQ(small->getChildren().at(0)->getPosition(), Point(100, 100));
    EXPECT_EQ(static_cast<engine::Sprite*>(big->getChildren().at(0))->getTexture()->getPath().find("candy_tm.png") !=
                  std::string::npos,
              true);
}

}  // namespace
