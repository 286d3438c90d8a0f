/*
 * Checks one candy at a time: its looks, physics body, hops, entrances, pressing and release,
 * freezing, and death. Most tests place a candy on a board, call one of its mode methods and step
 * time in 1/60-second frames, then read the body's velocity, the scheduled keys or the look's
 * nodes. Random choices are made predictable by seeding the shared generator, taking the expected
 * draws, then seeding it again just before the candy takes them. Such tests depend on the exact
 * order of draws, so an extra draw in the candy shifts everything after it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/base/random.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_scene.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/audio_engine.h"
#include "engine/render/texture_2d.h"
#include "engine/scene/layer.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "game/fish.h"
#include "support/sound_test.h"

namespace {

using engine::Point;
using engine::Vec2;

constexpr double kPi = 3.14159265358979323846;

// What a look shows, told from its layout's nodes.
std::string lookOf(engine::Node* look) {
    const std::string& name = look->getName();
    // A missing parent, child or texture gives "?", so a wrong look fails as a readable string
    // mismatch and not as a null access.
    auto picture = [](engine::Node* parent, const char* child) {
        auto* sprite = dynamic_cast<engine::Sprite*>(parent ? parent->getChildByName(child) : nullptr);
        return sprite && sprite->getTexture() ? sprite->getTexture()->getPath() : std::string("?");
    };
    if (name == "candy_blue_normal") {
        // Every colour uses this layout, whatever its name says. A transparent overlay means the
        // normal look; otherwise the sparkle's scale tells whether the change to the bright look
        // has got far enough to show it.
        engine::Node* overlay = look->getChildByName("candy_blue_mh");
        if (overlay->getOpacity() == 0) return "normal " + picture(look, "candy_blue");
        return (look->getChildByName("sparkle")->getScale() > 0 ? "bright " : "brightening ") +
               picture(look, "candy_blue_mh");
    }
    if (name == "candy_eye_cap" && picture(look, "bq") == "pic/public/candy_bq06.png") {
        return "frozen " + picture(look, "candy");
    }
    // The frozen look shares the candy_eye_cap layout and differs in its face picture, so it had
    // to be ruled out before this point. The green layout keeps its candy one level deeper than
    // the other pressed ones.
    if (name == "candy_green_cap") return "pressed " + picture(look->getChildByName("candy_green_cap_in"), "candy");
    if (name == "candy_eye_cap" || name == "candy_red_cap") return "pressed " + picture(look, "candy");
    return name;
}

// A candy's board: a field layer in a running scene, a plain one (the body's
// velocity is only what the candy sets) or one with a zero-gravity world.
class FishTest : public testing_support::SoundTest {
protected:
    // Each call replaces the running scene, so a test that loops over cases can start every case
    // on an empty board.
    engine::Layer* board(bool physics = false) {
        engine::Scene* scene = physics ? engine::PhysicsScene::create() : engine::Scene::create();
        runScene(scene);
        field_ = engine::Layer::create();
        scene->addChild(field_);
        return field_;
    }

    // The constructor takes whole coordinates, so fractions in the point are cut off; a test that
    // needs them sets the position afterwards.
    Fish* candy(int kind, Point at, const std::string& letter = "", int id = 1) {
        auto* fish = new Fish(id, kind, static_cast<int>(at.x), static_cast<int>(at.y), letter);
        if (field_) field_->addChild(fish);
        return fish;
    }

    static Vec2 velocity(Fish* fish) { return fish->getPhysicsBody()->getVelocity(); }

    size_t effectsPlayed(const std::string& path) const {
        size_t n = 0;
        for (const auto& call : engine::AudioEngine::getInstance()->recordedCalls()) {
            if (call.kind == engine::AudioEngine::Call::Kind::Effect && call.path == path) ++n;
        }
        return n;
    }

    // Seconds between the kicks of a candy on a plain board: each frame its
    // velocity is set to a mark, and a kick is a frame that changed it.
    std::vector<float> kickIntervals(Fish* fish, float seconds) {
        const Vec2 mark(1234, 0);
        std::vector<float> kicks;
        int frames = static_cast<int>(seconds * 60);
        for (int frame = 1; frame <= frames; ++frame) {
            fish->getPhysicsBody()->setVelocity(mark);
            advance();
            if (velocity(fish) != mark) kicks.push_back(static_cast<float>(frame) / 60);
        }
        std::vector<float> intervals;
        // The first kick is just the starting mark: kicks at 1, 3 and 5 seconds give the two
        // intervals 2 and 2.
        for (size_t i = 1; i < kicks.size(); ++i) intervals.push_back(kicks[i] - kicks[i - 1]);
        return intervals;
    }

    engine::Layer* field_ = nullptr;
};

TEST_F(FishTest, ANewCandyWearsItsNormalLookAndABodyAndWaitsForItsEntrance) {
    board();
    Fish* fish = candy(3, {700, 500}, "K", 9);
    EXPECT_EQ(lookOf(fish->getLook()), "normal pic/candy/candy_red.png");
    EXPECT_EQ(fish->getLook()->getLocalZOrder(), 0);
    ASSERT_NE(fish->getLetterPicture(), nullptr);
    EXPECT_EQ(fish->getLetterPicture()->getLocalZOrder(), 1);
    EXPECT_EQ(static_cast<engine::Sprite*>(fish->getLetterPicture())->getTexture()->getPath(), "pic/public/KI_K.png");
    EXPECT_EQ(fish->getPosition(), Point(700, 500));
    EXPECT_EQ(fish->getAnchorPoint(), Point(0.5f, 0.5f));

    engine::PhysicsBody* body = fish->getPhysicsBody();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->isDynamic());
    EXPECT_TRUE(body->isRotationEnabled());
    EXPECT_FLOAT_EQ(body->getMass(), 1.0f);

    FishDataTag data = fish->getFishData();
    EXPECT_EQ(data.id, 9);
    EXPECT_EQ(data.type, 3);
    EXPECT_EQ(data.status, 0);
    EXPECT_EQ(data.award, "K");
    EXPECT_EQ(fish->getState(), 0);
    EXPECT_FALSE(fish->isBomb());
    // The area is 260 by 180 around the candy's centre: 700 - 130 = 570 and 500 - 90 = 410.
    EXPECT_EQ(fish->getCollision(), engine::Rectangle(570, 410, 260, 180));
    // No hop until an entrance ends.
    EXPECT_FALSE(fish->isScheduled(Fish::HOP_KEY));
    EXPECT_TRUE(fish->isScheduled(Fish::CHANGE_BODY_KEY));
    // Longer than a whole 2-second hop interval, so a hop scheduled by mistake would have shown as
    // a velocity.
    advanceSeconds(2.5f);
    EXPECT_EQ(velocity(fish), Vec2());
}

TEST_F(FishTest, ALetterWithoutAPictureLeavesTheCandyWithoutOverlay) {
    board();
    Fish* fish = candy(0, {700, 500}, "Q");
    EXPECT_EQ(fish->getLetterPicture(), nullptr);
    EXPECT_EQ(logs().count("KI_Q.png"), 1u);
    EXPECT_EQ(fish->getAward(), "Q");
    // The mode changes run with no letter overlay at all, so each has to cope with its being null.
    fish->rage();
    fish->normal();
    fish->move();
    advanceSeconds(1);
    // The slowest kick is 1800 x 5 / 10 = 900, and on a board without a physics world nothing
    // brakes it.
    EXPECT_GT(velocity(fish).length(), 800);
}

TEST_F(FishTest, StatusesAndTheirBodies) {
    board();
    struct Case {
        void (Fish::*call)();
        int status;
        bool bodyEnabled;
    } cases[] = {
        {&Fish::beRound, 2, true},
        {&Fish::beCapture, 3, false},
        {&Fish::beBomb, 4, true},
        {&Fish::beRage, 5, false},
    };
    for (const Case& c : cases) {
        Fish* fish = candy(2, {700, 500});
        (fish->*c.call)();
        EXPECT_EQ(fish->getFishData().status, c.status);
        EXPECT_EQ(fish->getPhysicsBody()->isEnabled(), c.bodyEnabled) << c.status;
        // The status in the candy's data and its state are separate values: these four calls
        // change the first and leave the second at 0.
        EXPECT_EQ(fish->getState(), 0);
    }
}

// The hop: k = rand() % 4, steered at the edges; then, a quarter interval
// later, the speed 1800 x (rand() % 5 + 5) / 10 along k x 90 degrees + R.
TEST_F(FishTest, HopsAlongTheDrawnAxisOrTheOnePointingToTheCentre) {
    board();
    struct Case {
        const char* where;
        Point at;
        float rotation;
        bool steered;
        // Steered: the axis taken. Not steered: the axis steering would take
        // (the draw must differ, so the case tells the two apart), or -1.
        int quarter;
    } cases[] = {
        {"middle", {1104, 621}, 0, false, -1},
        {"middle, turned", {1000, 700}, 37.5f, false, -1},
        {"on the central rectangle's left border", {368, 621}, 0, false, 0},
        {"on its top right corner", {1840, 1035}, 0, false, 2},
        {"just left of it", {367, 621}, 0, true, 0},
        {"right edge", {2100, 621}, 0, true, 2},
        {"bottom edge", {1104, 100}, 0, true, 1},
        {"top edge", {1104, 1200}, 0, true, 3},
        {"bottom left corner", {100, 100}, 0, true, 0},
        {"top right corner", {2100, 1200}, 0, true, 2},
        {"left edge, turned 30", {100, 621}, 30, true, 0},
        {"right edge, turned -100", {2100, 621}, -100, true, 3},
        {"left edge, turned 370.9", {100, 621}, 370.9f, true, 0},
        // 355 degrees to the centre, axes at 10, 100, 190 and 280: no wrap-around, so 280.
        {"left edge above the middle, turned 10", {100, 709}, 10, true, 3},
        // Exactly between the axes 0 and 90: the lower wins.
        {"bottom left, 45 degrees to the centre", {604, 121}, 0, true, 0},
    };
    long seed = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        // Created before the generator is seeded, because a new candy takes a draw of its own for
        // its look timer.
        Fish* fish = candy(0, c.at);
        fish->setRotation(c.rotation);
        // The draws this hop must take, in order.
        long drawsFrom;
        int drawn;
        // For the cases on the border of the central rectangle, seeds are tried until the draw
        // differs from the axis steering would choose. Without that, a hop steered by mistake
        // could pass by luck. The other cases accept the first seed.
        do {
            drawsFrom = ++seed;
            srand48(drawsFrom);
            drawn = static_cast<int>(lrand48() % 4);
        } while (!c.steered && drawn == c.quarter);
        // The second draw of the same sequence, giving one of 900, 1080, 1260, 1440 or 1620. A
        // remainder of 2 gives 1800 x 7 / 10 = 1260.
        float speed = 1800.0f * static_cast<float>(lrand48() % 5 + 5) / 10;
        int k = c.steered ? c.quarter : drawn;
        // Rewinds the generator so that the hop takes the very draws just predicted.
        srand48(drawsFrom);
        fish->move();
        // A quarter of the 2-second interval is 0.5 seconds; the kick belongs to the frame after
        // it.
        advanceSeconds(0.5f);
        EXPECT_EQ(velocity(fish), Vec2()) << "no kick before a quarter interval";
        advance();
        // The candy's own rotation is added to the axis. At the right edge, turned -100, axis 3
        // gives 270 - 100 = 170 degrees, 10 away from the 180 that lead to the centre.
        Vec2 expected = Vec2(speed, 0).rotateByAngle(static_cast<float>((k * 90 + c.rotation) * kPi / 180));
        EXPECT_NEAR(velocity(fish).x, expected.x, 0.05f);
        EXPECT_NEAR(velocity(fish).y, expected.y, 0.05f);
        // Removed so that its later hops and look changes cannot take draws from the next case's
        // sequence.
        fish->removeFromParent();
    }
}

TEST_F(FishTest, EachHopSquashesTheLookAroundTheKick) {
    board();
    Fish* fish = candy(1, {1104, 621});
    srand48(3);
    // Peeks at the axis the hop will draw, as the direction of the squash depends on whether it is
    // even or odd. Seeding again lets the candy draw the same number.
    int k = static_cast<int>(lrand48() % 4);
    srand48(3);
    fish->move();
    advanceSeconds(0.5f);
    advance();
    engine::Node* look = fish->getLook();
    // The squash peaks at the kick: (0.9, 1.1) for an even axis, (1.1, 0.9) for an odd one.
    EXPECT_NEAR(look->getScaleX(), k % 2 == 0 ? 0.9f : 1.1f, 0.01f);
    EXPECT_NEAR(look->getScaleY(), k % 2 == 0 ? 1.1f : 0.9f, 0.01f);
    advanceSeconds(0.25f);
    // A quarter of a second after the kick the look is stretched the other way, and 0.6 seconds
    // later it is back to its plain size, well before the next hop.
    EXPECT_NEAR(look->getScaleX(), k % 2 == 0 ? 1.2f : 1.0f, 0.01f);
    EXPECT_NEAR(look->getScaleY(), k % 2 == 0 ? 1.0f : 1.2f, 0.01f);
    advanceSeconds(0.6f);
    EXPECT_FLOAT_EQ(look->getScaleX(), 1);
    EXPECT_FLOAT_EQ(look->getScaleY(), 1);
}

TEST_F(FishTest, BrakesEveryHopToRest) {
    board(true);
    Fish* fish = candy(4, {1104, 621});
    fish->move();
    advanceSeconds(0.5f);
    advance();
    float kick = velocity(fish).length();
    // The slowest hop, braked over the frame that followed it.
    ASSERT_GE(kick, 900 * std::exp(-2.5f / 60));
    // With no next hop, the drag of 2.5 times the velocity stops it.
    fish->shock();
    advanceSeconds(1);
    // The drag is exponential, so the ratio does not depend on which speed was drawn: after one
    // second about 8.2 percent of the kick is left.
    EXPECT_NEAR(velocity(fish).length() / kick, std::exp(-2.5f), 0.01f);
    // Four seconds after the fastest kick the decay alone would leave 1620 x exp(-10), about 0.07.
    // The exact zero expected below needs the cut-off at the rest speed.
    advanceSeconds(3);
    EXPECT_EQ(velocity(fish), Vec2());
    Point rest = fish->getPosition();
    advanceSeconds(1);
    EXPECT_EQ(fish->getPosition(), rest);
}

TEST_F(FishTest, BrakesAHopTheSameWayAtAnyFrameLengthAndWorldSpeed) {
    for (float speed : {1.0f, 2.0f, 4.0f}) {
        for (float dt : {1.0f / 60, 0.1f, 0.2f, 0.25f}) {
            SCOPED_TRACE(testing::Message() << "speed " << speed << ", frame " << dt);
            board(true);
            static_cast<engine::PhysicsScene*>(field_->getParent())->getPhysicsWorld()->setSpeed(speed);
            Fish* fish = candy(4, {1104, 621});
            advance();
            // A hop as fast as they come, with no next hop to follow it.
            fish->getPhysicsBody()->setVelocity({1620, 0});
            double t = 0;
            // From 1620 the speed falls to 1 after ln(1620) / 2.5, about 2.96 world seconds. That
            // is some 178 frames at the shortest frame and speed 1, so 200 are enough.
            for (int frame = 0; frame < 200 && velocity(fish) != Vec2(); ++frame) {
                advance(1, dt);
                // The decay runs in world time: at speed 4 a frame of 0.25 seconds counts as a
                // full second.
                t += static_cast<double>(speed) * dt;
                const double exact = 1620 * std::exp(-2.5 * t);
                // Never turned back nor sped up: the exact decay, down to the
                // rest speed, under which the next frame stops it.
                if (exact >= 1.01) {
                    EXPECT_NEAR(velocity(fish).x, exact, exact * 1e-3) << "after " << t << " s";
                } else {
                    EXPECT_LT(velocity(fish).length(), 1.0f) << "after " << t << " s";
                }
                // Subtracting 2.5 x velocity x time in one go would turn the candy round on long
                // steps: over one world second it would leave -1.5 times the velocity.
                EXPECT_GE(velocity(fish).x, 0);
            }
            EXPECT_EQ(velocity(fish), Vec2());
            // At rest where the whole decay takes it, 1620 / 2.5 units on, to
            // within what the world's step length makes of it.
            EXPECT_NEAR(fish->getPositionX() - 1104, 1620 / 2.5, 1620 / 2.5 * 0.03) << "travelled";
        }
    }
}

TEST_F(FishTest, TheLookAndLetterStayUprightWhileTheBodyTurns) {
    board(true);
    Fish* fish = candy(5, {1104, 621}, "R");
    fish->setRotation(40);
    // The looks are turned back by the frame's update, not by setRotation, so one frame has to
    // pass. Their -40 cancels the body's 40.
    advance();
    EXPECT_FLOAT_EQ(fish->getLook()->getRotation(), -40);
    EXPECT_FLOAT_EQ(fish->getLetterPicture()->getRotation(), -40);
}

TEST_F(FishTest, HopIntervalsByMode) {
    board();
    // Called after the mode is set, move() takes 2 seconds for normal, 1 for shining and 0.5 for
    // rage, and halves that for kind -1. A mode call made after move() sets the interval without
    // halving it, so a raging shine candy hops every 0.25 seconds in one order and every 0.5 in
    // the other.
    struct Case {
        const char* what;
        int kind;
        void (*setUp)(Fish*);
        float interval;
    } cases[] = {
        {"move", 0, [](Fish* f) { f->move(); }, 2.0f},
        {"shine candy, move", -1, [](Fish* f) { f->move(); }, 1.0f},
        {"shine candy, shining then move", -1, [](Fish* f) { f->shining(); f->move(); }, 0.5f},
        {"shine candy, rage then move", -1, [](Fish* f) { f->rage(); f->move(); }, 0.25f},
        {"rage then move", 6, [](Fish* f) { f->rage(); f->move(); }, 0.5f},
        {"shining then move", 6, [](Fish* f) { f->shining(); f->move(); }, 1.0f},
        {"shine candy, normal", -1, [](Fish* f) { f->move(); f->normal(); }, 2.0f},
        {"shine candy, rage", -1, [](Fish* f) { f->move(); f->rage(); }, 0.5f},
        {"shine candy, shining", -1, [](Fish* f) { f->move(); f->shining(); }, 1.0f},
        {"rage, then normal", 7, [](Fish* f) { f->rage(); f->normal(); }, 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fish* fish = candy(c.kind, {1104, 621});
        // A look swap would drop a hop in progress with the old look.
        fish->unschedule(Fish::CHANGE_BODY_KEY);
        c.setUp(fish);
        // Past the first, possibly shortened, interval after a re-schedule.
        advanceSeconds(2.5f);
        std::vector<float> intervals = kickIntervals(fish, 6);
        // Guards the loop below, which would pass without checking anything if no kicks had been
        // seen.
        ASSERT_GE(intervals.size(), 2u);
        // Kicks are noticed at frame ends, so an interval may be off by about a frame.
        for (float interval : intervals) EXPECT_NEAR(interval, c.interval, 1.5f / 60);
        fish->removeFromParent();
    }
}

TEST_F(FishTest, TheLookTimerSwapsLooksOnItsDrawsAndEndsWhenPressed) {
    board();
    srand48(77);
    // The draws in the order the candy takes them: 3 to 6 seconds until the first swap, the face,
    // 8 to 20 seconds until the swap back, then 3 to 6 until the next swap.
    int first = static_cast<int>(lrand48() % 4 + 3);
    lrand48();  // the alternative look's face
    int back = static_cast<int>(lrand48() % 13 + 8);
    int second = static_cast<int>(lrand48() % 4 + 3);
    srand48(77);
    // Must directly follow the seeding, since the constructor takes the first draw.
    Fish* fish = candy(3, {1104, 621});

    advanceSeconds(static_cast<float>(first) - 0.05f);
    EXPECT_EQ(lookOf(fish->getLook()), "normal pic/candy/candy_red.png");
    EXPECT_FALSE(fish->isChanged());
    advanceSeconds(0.1f);
    EXPECT_TRUE(fish->isChanged());
    EXPECT_EQ(lookOf(fish->getLook()), "brightening pic/candy/candy_red_mh.png");
    advanceSeconds(1);
    EXPECT_EQ(lookOf(fish->getLook()), "bright pic/candy/candy_red_mh.png");

    // The clock stands 1.05 seconds past the swap, so this stops 0.05 before the swap back and the
    // next step ends 0.05 after it.
    advanceSeconds(static_cast<float>(back) - 1.1f);
    EXPECT_TRUE(fish->isChanged());
    advanceSeconds(0.1f);
    EXPECT_FALSE(fish->isChanged());
    EXPECT_EQ(lookOf(fish->getLook()), "normal pic/candy/candy_red.png");

    // Pressed when the next call comes: it sets the flag and the chain ends.
    fish->stop();
    advanceSeconds(static_cast<float>(second) + 0.1f);
    EXPECT_TRUE(fish->isChanged());
    EXPECT_EQ(fish->getState(), 1);
    EXPECT_FALSE(fish->isScheduled(Fish::CHANGE_BODY_KEY));
    EXPECT_FALSE(fish->isScheduled(Fish::CHANGE_NORMAL_KEY));
    // Released, it shows the smile look, and no timer starts again.
    fish->pull({1000, 621});
    advance();
    EXPECT_EQ(lookOf(fish->getLook()), "bright pic/candy/candy_red_mh.png");
    // Longer than the longest wait of 20 seconds for a swap back, so a timer still running would
    // have cleared the flag by now.
    advanceSeconds(30);
    EXPECT_TRUE(fish->isChanged());
}

TEST_F(FishTest, ALookTimerEndingInRageClearsTheFlagForGood) {
    board();
    srand48(5);
    int first = static_cast<int>(lrand48() % 4 + 3);
    lrand48();
    int back = static_cast<int>(lrand48() % 13 + 8);
    srand48(5);
    Fish* fish = candy(1, {1104, 621});
    advanceSeconds(static_cast<float>(first) + 0.1f);
    ASSERT_TRUE(fish->isChanged());
    fish->rage();
    EXPECT_EQ(lookOf(fish->getLook()), "rage");
    // Counted from 0.1 seconds after the swap, so it ends just past the time of the swap back.
    // That call clears the flag but, finding the candy in rage, schedules no further swap.
    advanceSeconds(static_cast<float>(back));
    EXPECT_FALSE(fish->isChanged());
    EXPECT_FALSE(fish->isScheduled(Fish::CHANGE_BODY_KEY));
    fish->normal();
    EXPECT_EQ(lookOf(fish->getLook()), "normal pic/candy/candy_green.png");
}

TEST_F(FishTest, AFrozenCandyKeepsItsFrozenLookWhileItsLookTimerRunsOn) {
    srand48(5);
    const int first = static_cast<int>(lrand48() % 4 + 3);
    // Frozen, the swap draws no face: the next draw is the swap back's delay.
    const int back = static_cast<int>(lrand48() % 13 + 8);
    struct Case {
        const char* what;
        // Seconds frozen, from just before the first swap.
        float frozen;
        bool changedAfter;
        const char* thawed;
    } cases[] = {
        {"the swap to the alternative look falls in the freeze", 0.5f, true, "bright pic/candy/candy_green_mh.png"},
        {"the swap and the swap back fall in it", static_cast<float>(back) + 0.5f, false,
         "normal pic/candy/candy_green.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new board for each case, made before the seeding below so that the candy's constructor
        // takes the first draw.
        board();
        srand48(5);
        Fish* fish = candy(1, {1104, 621});
        // Stops 0.2 seconds before the first swap. Freezing for 0.5 seconds then passes the swap
        // by 0.3; freezing for back + 0.5 passes the swap back by 0.3 as well, with the next swap
        // at least 3 seconds off.
        advanceSeconds(static_cast<float>(first) - 0.2f);
        fish->shock();
        advanceSeconds(c.frozen);
        EXPECT_EQ(lookOf(fish->getLook()), "frozen pic/candy/candy_green_mh.png");
        EXPECT_EQ(fish->isChanged(), c.changedAfter);
        // The timer chain goes on.
        EXPECT_TRUE(fish->isScheduled(Fish::CHANGE_BODY_KEY) || fish->isScheduled(Fish::CHANGE_NORMAL_KEY));
        // Nothing but the thaw ends the freeze.
        fish->normal();
        EXPECT_EQ(lookOf(fish->getLook()), "frozen pic/candy/candy_green_mh.png");
        // With false as its first argument the thaw returns to the look the flag calls for; with
        // true, as other tests use it, the candy comes out in rage.
        fish->thaw(false, false);
        advanceSeconds(0.2f);
        EXPECT_EQ(lookOf(fish->getLook()), c.thawed);
    }
}

TEST_F(FishTest, TheShineCandyHasNoLookTimer) {
    board();
    Fish* fish = candy(-1, {1104, 621});
    EXPECT_TRUE(fish->isBomb());
    EXPECT_EQ(lookOf(fish->getLook()), "candy_disco_normal");
    // Past the longest first wait of 6 seconds, by which a timed candy would have changed its
    // look.
    advanceSeconds(7);
    EXPECT_FALSE(fish->isChanged());
    EXPECT_EQ(lookOf(fish->getLook()), "candy_disco_normal");
    EXPECT_FALSE(fish->isScheduled(Fish::CHANGE_NORMAL_KEY));
    fish->stop();
    EXPECT_EQ(lookOf(fish->getLook()), "candy_disco_cap");
    // Freezing a pressed shine candy leaves the pressed look in place.
    fish->shock();
    EXPECT_EQ(lookOf(fish->getLook()), "candy_disco_cap");
    fish->thaw(true, false);
    EXPECT_EQ(lookOf(fish->getLook()), "rage");
    fish->pull({0, 0});
    EXPECT_EQ(lookOf(fish->getLook()), "candy_disco_normal");
}

TEST_F(FishTest, ItemLooks) {
    board();
    Fish* fish = candy(7, {1104, 621}, "P");
    fish->move();
    fish->shock();
    EXPECT_EQ(lookOf(fish->getLook()), "frozen pic/candy/candy_brown_mh.png");
    EXPECT_FALSE(fish->isScheduled(Fish::HOP_KEY));
    // A frozen candy stops hopping but stays a body in the world, unlike a pressed one, whose body
    // is disabled.
    EXPECT_TRUE(fish->getPhysicsBody()->isEnabled());

    // Whatever begins or ends under the freeze, the candy stays frozen until the thaw.
    for (void (Fish::*mode)() : {&Fish::rage, &Fish::shining, &Fish::normal, &Fish::move}) {
        (fish->*mode)();
        EXPECT_EQ(lookOf(fish->getLook()), "frozen pic/candy/candy_brown_mh.png");
        EXPECT_FALSE(fish->isScheduled(Fish::HOP_KEY));
    }
    fish->pull({1000, 600});
    EXPECT_EQ(lookOf(fish->getLook()), "frozen pic/candy/candy_brown_mh.png");
    // A released candy returns to hopping after 2 seconds. That moment passes here without a hop
    // being scheduled, because the freeze still holds.
    advanceSeconds(2.1f);
    EXPECT_FALSE(fish->isScheduled(Fish::HOP_KEY)) << "back from the throw, still frozen";

    fish->thaw(true, false);
    EXPECT_EQ(lookOf(fish->getLook()), "rage");
    // Rage hides the letter without removing it, so normal() below can show it again.
    EXPECT_FALSE(fish->getLetterPicture()->isVisible());
    EXPECT_TRUE(fish->isScheduled(Fish::HOP_KEY));

    fish->normal();
    EXPECT_EQ(lookOf(fish->getLook()), "normal pic/candy/candy_brown.png");
    EXPECT_TRUE(fish->getLetterPicture()->isVisible());

    engine::Node* before = fish->getLook();
    fish->shining();
    // Compares the node itself: shining must keep the existing look, not build an equal one.
    EXPECT_EQ(fish->getLook(), before);
}

TEST_F(FishTest, GrowsInThenHops) {
    board();
    Fish* fish = new Fish(1, 2, 800, 400, "");
    fish->into(true);
    EXPECT_FALSE(fish->getPhysicsBody()->isEnabled());
    EXPECT_FLOAT_EQ(fish->getLook()->getScale(), 0.1f);
    // Entering the running scene, the engine's resume enables the body again.
    field_->addChild(fish);
    EXPECT_TRUE(fish->getPhysicsBody()->isEnabled());
    advanceSeconds(0.5f);
    // Sine-in: 0.1 + 0.9 (1 - cos(pi / 4)).
    EXPECT_NEAR(fish->getLook()->getScale(), 0.1f + 0.9f * (1 - std::cos(kPi / 4)), 0.03f);
    EXPECT_FALSE(fish->isScheduled(Fish::HOP_KEY));
    // The entrance lasts one second, so at 1.05 seconds it is over and has started the hops.
    advanceSeconds(0.55f);
    EXPECT_TRUE(fish->isScheduled(Fish::HOP_KEY));
    EXPECT_EQ(fish->getState(), 0);
}

TEST_F(FishTest, ACandyOfABoardBuiltOffTheSceneGetsItsBodyWhenTheBoardEnters) {
    board();
    engine::Layer* offstage = engine::Layer::create();
    auto* fish = new Fish(1, 2, 800, 400, "");
    offstage->addChild(fish);
    // Called while the candy has a parent that is not in a running scene. The body stays disabled
    // until the whole layer enters, when the resume reaches the candy too.
    fish->into(true);
    EXPECT_FALSE(fish->getPhysicsBody()->isEnabled());
    field_->addChild(offstage);
    EXPECT_TRUE(fish->getPhysicsBody()->isEnabled());
}

TEST_F(FishTest, SlidesInFromTheNearestEdgeOfThePlayArea) {
    board();
    // The screen widened by 100 on each side, from -100 to 2308 and from -100 to 1342. A candy
    // starts 50 inside the chosen edge, hence the -50, 2258 and 1292 in the cases.
    const engine::Rectangle area(-100, -100, 2208 + 200, 1242 + 200);
    struct Case {
        Point spot;
        Point start;
    } cases[] = {
        {{300, 600}, {-50, 600}},     // left lower, nearer the left edge
        {{1000, 100}, {1000, -50}},   // left lower, nearer the bottom
        {{2000, 1100}, {2000, 1292}}, // right upper, nearer the top
        {{2100, 900}, {2258, 900}},   // right upper, nearer the right edge
        {{200, 200}, {-50, 200}},     // equally near: the side
        {{200.6f, 200.2f}, {-50, 200.2f}},  // distances compared in whole units: equal
        {{1104, 621}, {1104, 1292}},  // the middle counts as right and upper
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.spot.x) + ", " + std::to_string(c.spot.y));
        Fish* fish = candy(0, {0, 0});
        // Set separately because the constructor takes whole numbers and one case needs the spot
        // (200.6, 200.2).
        fish->setPosition(c.spot);
        fish->into(area);
        EXPECT_FALSE(fish->getPhysicsBody()->isEnabled());
        EXPECT_EQ(fish->getPosition(), c.start);
        advanceSeconds(0.5f);
        // Sine-out: past the middle of the way at half time.
        float done = fish->getPosition().getDistance(c.start) / c.spot.getDistance(c.start);
        // The share of the way covered, about 0.707. In the first case, 350 units long, that is
        // some 247 units, so the candy is near x = 197.
        EXPECT_NEAR(done, std::sin(kPi / 4), 0.03f);
        EXPECT_FALSE(fish->isScheduled(Fish::HOP_KEY));
        advanceSeconds(0.55f);
        EXPECT_NEAR(fish->getPositionX(), c.spot.x, 0.01f);
        EXPECT_NEAR(fish->getPositionY(), c.spot.y, 0.01f);
        EXPECT_TRUE(fish->isScheduled(Fish::HOP_KEY));
        EXPECT_TRUE(fish->getPhysicsBody()->isEnabled());
        fish->removeFromParent();
    }
}

TEST_F(FishTest, PressingStopsTheEntranceAndTheHopsAndPlaysTheCandySound) {
    board();
    Fish* fish = candy(4, {900, 600});
    fish->into(true);
    advanceSeconds(0.3f);
    fish->stop();
    EXPECT_EQ(fish->getState(), 1);
    EXPECT_EQ(fish->getFishData().status, 1);
    EXPECT_FALSE(fish->getPhysicsBody()->isEnabled());
    EXPECT_EQ(lookOf(fish->getLook()), "pressed pic/candy/candy_pink_mh.png");
    EXPECT_EQ(effectsPlayed("music/pressfish.wav"), 1u);
    EXPECT_FALSE(fish->isCanCatch());
    EXPECT_FALSE(fish->isCanRound());
    // Waits beyond the moment the interrupted entrance would have ended, as its end would
    // otherwise start the hops.
    advanceSeconds(2);
    EXPECT_FALSE(fish->isScheduled(Fish::HOP_KEY));
    EXPECT_EQ(fish->getState(), 1);
}

TEST_F(FishTest, PressedLooksTakeTheFaceThenTheLayoutAtRandom) {
    board();
    for (long seed = 1; seed <= 12; ++seed) {
        srand48(seed);
        lrand48();  // the new candy's look timer
        // The face is drawn before the layout. Swapping the two draws in the candy would break
        // this prediction even though both choices stayed random.
        const char* face = lrand48() % 2 == 0 ? "pic/public/candy_bq04.png" : "pic/public/candy_bq05.png";
        const char* layouts[] = {"candy_eye_cap", "candy_red_cap", "candy_green_cap"};
        const char* layout = layouts[lrand48() % 3];
        // Seeded again before the candy is created, so that its look timer takes the draw thrown
        // away above and stop() takes the next two.
        srand48(seed);
        Fish* fish = candy(0, {900, 600});
        fish->stop();
        engine::Node* look = fish->getLook();
        EXPECT_EQ(look->getName(), layout);
        engine::Node* holder = look->getName() == "candy_green_cap" ? look->getChildByName("candy_green_cap_in") : look;
        auto* bq = static_cast<engine::Sprite*>(holder->getChildByName("bq"));
        EXPECT_EQ(bq->getTexture()->getPath(), face) << seed;
        fish->removeFromParent();
    }
}

TEST_F(FishTest, ASingleReleasedCandyIsPushedFromTheReleasePointAndHopsTwoSecondsLater) {
    board(true);
    Fish* fish = candy(0, {1000, 600});
    fish->stop();
    fish->pull({900, 650});
    EXPECT_EQ(fish->getState(), 0);
    EXPECT_EQ(fish->getFishData().status, 0);
    EXPECT_TRUE(fish->getPhysicsBody()->isEnabled());
    // The push is the candy's position less the release point: (1000 - 900, 600 - 650) = (100,
    // -50), away from where it was let go.
    EXPECT_EQ(velocity(fish), Vec2(100, -50));
    EXPECT_EQ(lookOf(fish->getLook()), "normal pic/candy/candy_blue.png");
    advance();
    EXPECT_GT(fish->getPositionX(), 1000);
    EXPECT_LT(fish->getPositionY(), 600);
    // With the single frame before it this comes to about 1.92 seconds, just short of the 2-second
    // return; the next 0.15 go past it.
    advanceSeconds(1.9f);
    EXPECT_FALSE(fish->isScheduled(Fish::HOP_KEY));
    advanceSeconds(0.15f);
    EXPECT_TRUE(fish->isScheduled(Fish::HOP_KEY));
}

TEST_F(FishTest, PressingAgainCancelsAPendingReturnToHopping) {
    board();
    Fish* fish = candy(0, {1000, 600});
    fish->stop();
    fish->pull({900, 650});
    advanceSeconds(1);
    fish->stop();
    // Two more seconds go past the time when the first release would have restarted the hops, so a
    // return left pending would show here.
    advanceSeconds(2);
    EXPECT_EQ(fish->getState(), 1);
    EXPECT_FALSE(fish->isScheduled(Fish::HOP_KEY));
}

TEST_F(FishTest, DiesOnceWithOneBurstAndOneSound) {
    board();
    Fish* fish = candy(5, {640, 480});
    fish->dead(0.2f);
    // The first call settles the delay; the later ones must neither restart it nor add a second
    // burst or sound.
    fish->dead(0.5f);
    fish->dead();
    EXPECT_EQ(fish->getState(), 4);
    EXPECT_FALSE(fish->isCanCatch());
    // The burst is looked for on the field's parent, not on the candy or the field, so it can
    // outlive the candy's removal.
    engine::Node* holder = field_->getParent();
    auto bursts = [holder] {
        std::vector<engine::ParticleSystem*> out;
        for (engine::Node* child : holder->getChildren()) {
            if (auto* p = dynamic_cast<engine::ParticleSystem*>(child)) out.push_back(p);
        }
        return out;
    };
    advanceSeconds(0.15f);
    EXPECT_TRUE(bursts().empty());
    EXPECT_EQ(effectsPlayed("music/pressfish.wav"), 0u);
    advanceSeconds(0.1f);
    ASSERT_EQ(bursts().size(), 1u);
    engine::ParticleSystem* burst = bursts()[0];
    EXPECT_EQ(burst->getPosition(), Point(640, 480));
    EXPECT_FLOAT_EQ(burst->getScale(), 2.0f);
    EXPECT_EQ(burst->getAnchorPoint(), Point(0.5f, 0.5f));
    EXPECT_TRUE(burst->isAutoRemoveOnFinish());
    EXPECT_EQ(effectsPlayed("music/pressfish.wav"), 1u);
    // The candy stays on the field for a short while after its burst and is gone 0.55 seconds
    // after the first call.
    EXPECT_EQ(fish->getParent(), field_);
    advanceSeconds(0.3f);
    EXPECT_EQ(field_->getChildrenCount(), 0u);
    // Past every delay passed to dead() and past the life of the burst, which removes itself when
    // finished.
    advanceSeconds(2);
    EXPECT_EQ(effectsPlayed("music/pressfish.wav"), 1u);
    EXPECT_TRUE(bursts().empty());
}

TEST_F(FishTest, PauseAndResumeHoldTheBodyTheHopsAndTheLook) {
    board(true);
    Fish* fish = candy(0, {1104, 621});
    fish->move();
    fish->pause();
    EXPECT_FALSE(fish->getPhysicsBody()->isEnabled());
    EXPECT_TRUE(fish->getLook()->isPausedByEngine());
    // Far beyond the 0.5 seconds to the first kick, which shows that the hop timer stands still
    // during the pause.
    advanceSeconds(3);
    EXPECT_EQ(velocity(fish), Vec2());
    fish->resume();
    EXPECT_TRUE(fish->getPhysicsBody()->isEnabled());
    EXPECT_FALSE(fish->getLook()->isPausedByEngine());
    advanceSeconds(0.55f);
    // The wait for the kick starts counting after the resume. Even the slowest kick of 900, braked
    // for about 0.05 seconds, is still near 800.
    EXPECT_GT(velocity(fish).length(), 700);

    // Leaving the scene pauses it; entering again resumes it.
    fish->retain();
    // Without cleanup the candy keeps its timers and actions. The reference taken above keeps it
    // alive while it has no parent, and is given back once the field holds it again.
    fish->removeFromParentAndCleanup(false);
    EXPECT_FALSE(fish->getPhysicsBody()->isEnabled());
    field_->addChild(fish);
    fish->release();
    EXPECT_TRUE(fish->getPhysicsBody()->isEnabled());
    EXPECT_NE(fish->getPhysicsBody()->getWorld(), nullptr);
}

}  // namespace
