#include "engine/scene/motion_streak.h"

#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "support/engine_harness.h"
#include "support/recording_draw_context.h"

namespace {

using engine::Color3B;
using engine::MotionStreak;
using engine::Point;
using testing_support::RecordingDrawContext;

class MotionStreakTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Scene* scene = engine::Scene::create();
        field = engine::Node::create();
        field->setPosition(100, 50);
        scene->addChild(field);
        streak = MotionStreak::create(0.2f, 10, 20, Color3B(255, 200, 100), "");
        field->addChild(streak);
        runScene(scene);
    }

    std::vector<engine::DrawVertex> drawn() {
        RecordingDrawContext context;
        testing_support::drawNode(streak, context);
        return context.vertices();
    }

    engine::Node* field = nullptr;
    MotionStreak* streak = nullptr;
};

TEST_F(MotionStreakTest, AddsPointsOnlyPastTheMinimumSegment) {
    advance();  // the first point, where the streak stands
    streak->setPosition(6, 8);  // 10 away: not farther than the minimum segment
    advance();
    EXPECT_TRUE(drawn().empty());

    streak->setPosition(15, 0);
    advance();
    auto v = drawn();
    ASSERT_EQ(v.size(), 4u);
    // In world space, a strip 20 wide across a horizontal run.
    EXPECT_FLOAT_EQ(v[0].position.x, 100);
    EXPECT_FLOAT_EQ(v[2].position.x, 115);
    EXPECT_FLOAT_EQ(std::abs(v[0].position.y - v[1].position.y), 20);
    EXPECT_FLOAT_EQ((v[0].position.y + v[1].position.y) / 2, 50);
    // Tinted by the streak's colour; the older end has faded more.
    EXPECT_EQ(v[2].color.g, 200);
    EXPECT_LT(v[0].color.a, v[2].color.a);

    streak->setPosition(40, 0);
    advance();
    EXPECT_EQ(drawn().size(), 6u);
}

TEST_F(MotionStreakTest, DropsFadedPoints) {
    advance();
    advance(6);
    streak->setPosition(20, 0);
    advance();
    streak->setPosition(40, 0);
    advance();
    EXPECT_EQ(drawn().size(), 6u);
    // Standing still adds nothing; the first point is gone after its 0.2 s,
    // then the rest of the trail.
    advance(6);
    EXPECT_EQ(drawn().size(), 4u);
    advanceSeconds(0.2f);
    EXPECT_TRUE(drawn().empty());
    advance(30);
    EXPECT_TRUE(drawn().empty());
}

TEST_F(MotionStreakTest, ResetStartsANewTrailWhereTheStreakIs) {
    advance();
    streak->setPosition(50, 0);
    advance();
    EXPECT_EQ(drawn().size(), 4u);
    streak->reset();
    EXPECT_TRUE(drawn().empty());
    streak->setPosition(52, 0);
    advance();
    streak->setPosition(70, 0);
    advance();
    auto v = drawn();
    ASSERT_EQ(v.size(), 4u);
    EXPECT_FLOAT_EQ(v[0].position.x, 152);
}

}  // namespace
