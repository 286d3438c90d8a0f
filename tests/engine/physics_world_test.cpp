/*
 * Runs physics scenes frame by frame and checks how bodies move, collide, take forces and stay in
 * step with the nodes that carry them. The fixture builds a scene with its world, and its helpers
 * attach a body to a node, place it and add it to a parent. A test then sets velocities, forces or
 * world speed, calls advance for a number of frames, and compares positions and velocities with
 * values worked out by hand. With no length given, a frame is 1/60 s, so 60 frames at speed 1 are
 * one simulated second. Gravity stays zero while bodies move, so a body changes velocity only
 * through contacts, forces, damping or a direct call.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/action/interval_actions.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_scene.h"
#include "engine/physics/physics_world.h"
#include "engine/runtime/director.h"
#include "engine/scene/node.h"
#include "support/engine_harness.h"

namespace {

using engine::Node;
using engine::PhysicsBody;
using engine::PhysicsMaterial;
using engine::Point;
using engine::Size;
using engine::Vec2;

// The second value is restitution and the third friction, as the collision tests below use them.
// Two candies therefore part at 0.5 * 0.5 = 0.25 of their approach speed.
const PhysicsMaterial kCandy(0.5f, 0.5f, 0.5f);
const PhysicsMaterial kWall(0, 0.5f, 0);

// A running physics scene in zero gravity, and helpers that place bodies in it.
class PhysicsWorldTest : public testing_support::EngineTest {
protected:
    // The base set-up comes first, before the scene is created and run. The world belongs to this
    // scene, and both are held as plain pointers, so neither outlives it through the fixture.
    void SetUp() override {
        EngineTest::SetUp();
        scene_ = engine::PhysicsScene::create();
        world_ = scene_->getPhysicsWorld();
        runScene(scene_);
    }

    // The body is attached and the position set before addChild, so the body enters the world
    // already in its final place. Velocity or a disabled state set on the body beforehand is in
    // force from the first frame.
    static Node* withBody(PhysicsBody* body, const Point& at, Node* parent) {
        Node* node = Node::create();
        node->setAnchorPoint({0.5f, 0.5f});
        node->setPhysicsBody(body);
        node->setPosition(at);
        parent->addChild(node);
        return node;
    }

    // The mass is set to 1 after creation, so radius and density don't affect it: a candy of
    // radius 75 weighs the same as a circle of radius 50. Tests can then treat collisions as
    // between equal masses unless they set another mass. A null parent means the scene itself.
    Node* addCircle(const Point& at, const Vec2& velocity, float radius = 50,
                    const PhysicsMaterial& material = PhysicsMaterial(1, 0.5f, 0), Node* parent = nullptr) {
        PhysicsBody* body = PhysicsBody::createCircle(radius, material);
        body->setMass(1);
        body->setVelocity(velocity);
        return withBody(body, at, parent ? parent : scene_);
    }

    // Rotation is in degrees, clockwise. It is set after the node has joined the scene, so the
    // turn reaches the body through the node. Turning off setRotationEnable doesn't block this, as
    // AStaticBodyFollowsItsNodesRotation checks.
    Node* addStaticBox(const Point& at, const Size& size, float rotation = 0,
                       const PhysicsMaterial& material = PhysicsMaterial(0.1f, 0.5f, 0.5f)) {
        PhysicsBody* body = PhysicsBody::createBox(size, material);
        body->setDynamic(false);
        body->setRotationEnable(false);
        Node* node = withBody(body, at, scene_);
        node->setRotation(rotation);
        return node;
    }

    // The play field's walls: an edge box 100 units outside the visible area.
    Node* addWalls() {
        PhysicsBody* body = PhysicsBody::createEdgeBox(playArea().size, kWall, 3);
        body->setDynamic(false);
        body->setRotationEnable(false);
        return withBody(body, {visible().width / 2, visible().height / 2}, scene_);
    }

    static Size visible() { return engine::Director::getInstance()->getVisibleSize(); }
    static engine::Rectangle playArea() { return {-100, -100, visible().width + 200, visible().height + 200}; }

    static Vec2 velocityOf(Node* node) { return node->getPhysicsBody()->getVelocity(); }

    engine::PhysicsScene* scene_ = nullptr;
    engine::PhysicsWorld* world_ = nullptr;
};

// The tests below rely on these defaults: SetUp sets neither gravity nor speed.
TEST_F(PhysicsWorldTest, ANewWorldHasNoGravityAndNormalSpeed) {
    EXPECT_EQ(world_->getGravity(), Vec2(0, 0));
    EXPECT_EQ(world_->getSpeed(), 1);
    world_->setGravity({0, -98});
    EXPECT_EQ(world_->getGravity(), Vec2(0, -98));
}

struct Restitution {
    float first;
    float second;
    float bounce;  // separation speed over approach speed
};

class RestitutionTest : public PhysicsWorldTest, public testing::WithParamInterface<Restitution> {};

// The gap between the edges is 400 - 100 = 300 units and closes at 600 units/s, so the circles
// meet after about 30 frames and have 30 more to part. Equal masses swap directions: with
// restitutions 0.5 and 0.5, each leaves at 300 * 0.25 = 75 units/s.
TEST_P(RestitutionTest, TwoCirclesMeetAndPartWithTheProductOfTheirRestitutions) {
    const Restitution& c = GetParam();
    Node* left = addCircle({700, 600}, {300, 0}, 50, PhysicsMaterial(1, c.first, 0));
    Node* right = addCircle({1100, 600}, {-300, 0}, 50, PhysicsMaterial(1, c.second, 0));
    advance(60);

    EXPECT_NEAR(velocityOf(left).x, -300 * c.bounce, 3);
    EXPECT_NEAR(velocityOf(right).x, 300 * c.bounce, 3);
    EXPECT_NEAR(velocityOf(left).y, 0, 1e-3);
    // With a zero product the circles stay together after contact, so their centres end about 100
    // apart; 99 leaves one unit for overlap.
    EXPECT_GE(right->getPositionX() - left->getPositionX(), 99);
    // Head on, equal masses, no friction: nothing turns.
    EXPECT_NEAR(left->getRotation(), 0, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Pairs, RestitutionTest,
                         testing::Values(Restitution{1, 1, 1}, Restitution{0.5f, 1, 0.5f},
                                         Restitution{0.5f, 0.5f, 0.25f}, Restitution{0, 1, 0}));

class SpeedTest : public PhysicsWorldTest, public testing::WithParamInterface<float> {};

TEST_P(SpeedTest, TheWorldAdvancesSpeedTimesFrameTime) {
    const float speed = GetParam();
    world_->setSpeed(speed);
    Node* node = addCircle({500, 600}, {120, 0});
    advance(30);

    // 30 frames are 0.5 s, so 120 units/s covers 60 units at speed 1 and 240 at speed 4. Speed 0
    // must leave the node where it was.
    EXPECT_NEAR(node->getPositionX() - 500, 60 * speed, 1e-2);
    EXPECT_NEAR(node->getPhysicsBody()->getPosition().x, node->getPositionX(), 1e-3);
    EXPECT_FLOAT_EQ(node->getPositionY(), 600);
}

INSTANTIATE_TEST_SUITE_P(Speeds, SpeedTest, testing::Values(0.0f, 1.0f, 2.0f, 4.0f));

TEST_F(PhysicsWorldTest, AFrozenWorldKeepsVelocitiesSetMeanwhileForWhenItRunsAgain) {
    world_->setSpeed(0);
    Node* mover = addCircle({500, 600}, {0, 0});
    Node* target = addCircle({800, 600}, {0, 0});
    mover->getPhysicsBody()->setVelocity({600, 0});
    mover->getPhysicsBody()->applyForce({1000, 0});
    advance(60);
    EXPECT_EQ(mover->getPosition(), Point(500, 600));
    EXPECT_EQ(target->getPosition(), Point(800, 600));

    // The force is still on the body after the freeze. Unless cleared, it would accelerate the
    // mover once the world runs, and the distance would no longer be 600 * 10 / 60 = 100 units.
    mover->getPhysicsBody()->resetForces();
    world_->setSpeed(1);
    advance(10);
    EXPECT_NEAR(mover->getPositionX(), 600, 1e-2);
}

TEST_F(PhysicsWorldTest, ADisabledBodyNeitherMovesNorCollidesAndKeepsItsVelocity) {
    // Disabled before its node joins the world.
    PhysicsBody* ghostBody = PhysicsBody::createCircle(50, PhysicsMaterial(1, 0.5f, 0));
    ghostBody->setVelocity({0, 60});
    ghostBody->setEnabled(false);
    Node* ghost = withBody(ghostBody, {800, 600}, scene_);
    Node* mover = addCircle({500, 600}, {300, 0});
    // In two seconds the mover covers 600 units, straight through the ghost's place at 800. A
    // collision would show in its final position or its speed.
    advance(120);

    EXPECT_EQ(ghost->getPosition(), Point(800, 600));
    EXPECT_NEAR(mover->getPositionX(), 1100, 1e-2);
    EXPECT_NEAR(velocityOf(mover).x, 300, 1e-3);

    ghostBody->setEnabled(true);
    advance(60);
    EXPECT_NEAR(ghost->getPositionY(), 660, 1e-2);
}

TEST_F(PhysicsWorldTest, ANodeLeavingTheSceneTakesItsBodyOutOfTheWorldAndBackInOnReturn) {
    // Removal ends the parent's hold on the node, so the test keeps its own reference until it
    // adds the obstacle back.
    engine::RefPtr<Node> obstacle = addCircle({800, 600}, {0, 0});
    Node* mover = addCircle({500, 600}, {300, 0});
    obstacle->removeFromParentAndCleanup(false);
    EXPECT_EQ(world_->getAllBodies().size(), 1u);
    EXPECT_EQ(obstacle->getPhysicsBody()->getWorld(), nullptr);
    advance(120);
    EXPECT_NEAR(mover->getPositionX(), 1100, 1e-2);

    // Placed while away: the body takes the node's place on return.
    obstacle->setPosition({1400, 600});
    scene_->addChild(obstacle.get());
    EXPECT_EQ(world_->getAllBodies().size(), 2u);
    // The mover starts this run near 1100 and touches the obstacle when 100 units away from 1400.
    // With a restitution product of 0.25 and equal masses, it keeps about 112 of its 300 units/s
    // and passes about 188 to the obstacle.
    advance(120);
    EXPECT_LT(velocityOf(mover).x, 200);
    EXPECT_GT(obstacle->getPositionX(), 1400);
}

TEST_F(PhysicsWorldTest, ABodyTakenOffItsNodeLeavesTheWorld) {
    Node* node = addCircle({800, 600}, {0, 0});
    // The reference keeps the body alive once the node lets go of it, so it can be given to
    // another node below.
    engine::RefPtr<PhysicsBody> body = node->getPhysicsBody();
    node->setPhysicsBody(nullptr);
    EXPECT_TRUE(world_->getAllBodies().empty());
    EXPECT_EQ(body->getNode(), nullptr);

    // A body serves one node at a time.
    Node* other = addCircle({300, 300}, {0, 0});
    // The circle's own body comes off first, leaving the node empty for the reused one. Since that
    // node is in the scene, attaching the body puts it straight into the world.
    other->setPhysicsBody(nullptr);
    other->setPhysicsBody(body.get());
    EXPECT_EQ(body->getWorld(), world_);
    Node* third = Node::create();
    third->setPhysicsBody(body.get());
    EXPECT_EQ(third->getPhysicsBody(), nullptr);
    EXPECT_TRUE(logs().contains("already belongs to another node"));
}

TEST_F(PhysicsWorldTest, ForcesActOverEverySubStepUntilReset) {
    struct Case {
        float speed;
        float startSpeed;  // fast enough to need more sub-steps than the time alone asks
    };
    for (const Case& c : {Case{1, 0}, Case{2, 0}, Case{4, 0}, Case{4, 3000}}) {
        SCOPED_TRACE(testing::Message() << "speed " << c.speed << ", start " << c.startSpeed);
        world_->setSpeed(c.speed);
        // The start speed is along y and the force along x, so the x velocity shows only what the
        // force added. At 3000 units/s and speed 4 the circle travels 200 units in one frame.
        Node* node = addCircle({1000, 600}, {0, c.startSpeed});
        PhysicsBody* body = node->getPhysicsBody();
        body->setMass(2);
        body->applyForce({120, 0});

        advance(1);  // 60 units/s^2 over speed/60 s of simulated time
        EXPECT_NEAR(body->getVelocity().x, c.speed, 1e-3);
        advance(1);
        EXPECT_NEAR(body->getVelocity().x, 2 * c.speed, 1e-3);
        body->resetForces();
        advance(1);
        EXPECT_NEAR(body->getVelocity().x, 2 * c.speed, 1e-3);
        // The cases share one world and one starting point, so a circle left behind would collide
        // with the next.
        node->removeFromParent();
    }
}

TEST_F(PhysicsWorldTest, DampingDecaysExactlyOverTheWorldsTimeWhateverTheFrameLength) {
    for (float speed : {1.0f, 2.0f, 4.0f}) {
        for (float dt : {1.0f / 60, 0.1f, 0.2f, 0.25f}) {
            SCOPED_TRACE(testing::Message() << "speed " << speed << ", frame " << dt);
            world_->setSpeed(speed);
            // Fast enough that the sub-steps follow the travel, not the time alone.
            Node* node = addCircle({1000, 600}, {3000, -4000});
            PhysicsBody* body = node->getPhysicsBody();
            body->setLinearDamping(2.5f);
            // Rounding up covers at least half a second: frames of 0.2 s give ceil(2.5) = 3, or
            // 0.6 s.
            const int frames = static_cast<int>(std::ceil(0.5f / dt));
            for (int i = 1; i <= frames; ++i) {
                advance(1, dt);
                // The decay is compounded from the start rather than from the previous frame, so
                // errors that build up are caught. At speed 4 with 0.25 s frames, one frame leaves
                // exp(-2.5), about 8% of the velocity. The tolerance shrinks with the expected
                // value, so it stays equally strict late in the run.
                const double decay = std::exp(-2.5 * speed * dt * i);
                EXPECT_NEAR(body->getVelocity().x, 3000 * decay, 3000 * decay * 1e-4) << "frame " << i;
                EXPECT_NEAR(body->getVelocity().y, -4000 * decay, 4000 * decay * 1e-4) << "frame " << i;
            }
            node->removeFromParent();
        }
    }
    // No damping, or a rate that makes no sense: the velocity holds.
    for (float rate : {0.0f, -1.0f, NAN}) {
        Node* node = addCircle({1000, 600}, {100, 0});
        node->getPhysicsBody()->setLinearDamping(rate);
        EXPECT_EQ(node->getPhysicsBody()->getLinearDamping(), 0);
        advance(10);
        EXPECT_NEAR(node->getPhysicsBody()->getVelocity().x, 100, 1e-3) << rate;
        node->removeFromParent();
    }
}

TEST_F(PhysicsWorldTest, AStaticBoxStopsACircleAtAnySpeed) {
    struct Case {
        float worldSpeed;
        float rotation;  // the box's, clockwise; the circle comes at it square on
    };
    for (const Case& c : {Case{1, 0}, Case{4, 0}, Case{4, 90}, Case{4, 30}}) {
        SCOPED_TRACE(testing::Message() << "world speed " << c.worldSpeed << ", rotation " << c.rotation);
        world_->setSpeed(c.worldSpeed);
        const Point centre(1100, 600);
        Node* box = addStaticBox(centre, {400, 20}, c.rotation);
        // The box's normal, turned clockwise with it.
        float radians = c.rotation * 3.14159265f / 180;
        Point normal(std::sin(radians), std::cos(radians));
        // At speed 4 the circle covers 1620 * 4 / 60 = 108 units per frame, far more than the
        // box's thickness of 20. Moved in one step per frame, it could pass from one side to the
        // other without ever being found in contact.
        Node* circle = addCircle(centre + normal * 300, normal * -1620, 75, kCandy);

        for (int frame = 0; frame < 60; ++frame) {
            advance(1);
            // Contact may begin on a frame's last sub-step, at most 25 units deep.
            ASSERT_GT((circle->getPosition() - centre).dot(normal), 10 + 75 - 25) << "frame " << frame;
        }
        EXPECT_GT(velocityOf(circle).dot(normal), 0);
        EXPECT_EQ(box->getPosition(), centre);
        box->removeFromParent();
        circle->removeFromParent();
    }
}

TEST_F(PhysicsWorldTest, MovingANodeMovesItsBodyInTheScenesSpace) {
    Node* parent = Node::create();
    parent->setPosition({100, 50});
    scene_->addChild(parent);
    Node* node = addCircle({400, 300}, {0, 0}, 50, PhysicsMaterial(1, 0.5f, 0), parent);
    PhysicsBody* body = node->getPhysicsBody();
    // The parent's offset is added: 100 + 400 = 500 and 50 + 300 = 350. The body has this position
    // at once, before any frame runs.
    EXPECT_EQ(body->getPosition(), Point(500, 350));

    node->setPosition({700, 300});
    node->setRotation(30);
    EXPECT_EQ(body->getPosition(), Point(800, 350));
    EXPECT_NEAR(body->getRotation(), 30, 1e-4);

    // And the body moves the node back in its parent's space.
    body->setVelocity({60, 0});
    advance(60);
    EXPECT_NEAR(node->getPositionX(), 760, 1e-2);
    EXPECT_NEAR(body->getPosition().x, 860, 1e-2);
    EXPECT_NEAR(node->getRotation(), 30, 1e-4);
}

TEST_F(PhysicsWorldTest, AStaticBodyFollowsItsNodesRotation) {
    Node* box = addStaticBox({1000, 600}, {400, 20});
    box->setRotation(90);
    EXPECT_NEAR(box->getPhysicsBody()->getRotation(), 90, 1e-4);
    // Upright now: a circle passing just beside where the box lay flat meets nothing...
    Node* passing = addCircle({1150, 900}, {0, -600});
    // ...one coming from the side is stopped.
    Node* stopped = addCircle({700, 600}, {600, 0});
    advance(60);
    EXPECT_LT(passing->getPositionY(), 400);
    EXPECT_LT(stopped->getPositionX(), 1000 - 10 - 50 + 1);
    EXPECT_LT(velocityOf(stopped).x, 0);
}

TEST_F(PhysicsWorldTest, ANodeSlidingInByAnActionPushesTheBodiesInItsWay) {
    Node* resting = addCircle({1000, 600}, {0, 0}, 75, kCandy);
    Node* sliding = addCircle({600, 600}, {0, 0}, 75, kCandy);
    // The action moves the node, not the body's velocity. Its path from 600 towards 1400 runs
    // through the resting circle at 1000. The loop's ten frames beyond the action's one second let
    // the overlap be resolved before the last check.
    sliding->runAction(engine::MoveBy::create(1.0f, {800, 0}));
    float closest = 1e9f;
    for (int frame = 0; frame < 70; ++frame) {
        advance(1);
        closest = std::min(closest, resting->getPosition().getDistance(sliding->getPosition()));
    }

    EXPECT_GT(resting->getPositionX(), 1200);
    EXPECT_GT(closest, 150 - 25);
    EXPECT_GT(resting->getPosition().getDistance(sliding->getPosition()), 149);
}

TEST_F(PhysicsWorldTest, ScalingANodeNeverScalesItsBody) {
    // A chain link: a 200 x 20 box drawn five times as long and a little thinner.
    Node* link = addStaticBox({1000, 600}, {200, 20});
    link->setScale(5, 0.8f);
    // Over the drawn part but beyond the box: passes.
    Node* passing = addCircle({1300, 900}, {0, -600});
    // Over the box: stopped 10 + 50 above its middle.
    Node* stopped = addCircle({1000, 900}, {0, -600});
    // A circle drawn three times its size touches others at its own radius.
    Node* big = addCircle({300, 300}, {0, 0});
    big->setScale(3);
    Node* toward = addCircle({600, 300}, {-300, 0});
    float closest = 1e9f;
    for (int frame = 0; frame < 60; ++frame) {
        advance(1);
        closest = std::min(closest, big->getPosition().getDistance(toward->getPosition()));
    }

    EXPECT_LT(passing->getPositionY(), 400);
    EXPECT_GT(stopped->getPositionY(), 600 + 10 + 50 - 6);
    EXPECT_GT(velocityOf(stopped).y, 0);
    // Two circles of radius 50 touch at 100 units. Had the scale reached the body, contact would
    // come at 150 + 50 = 200.
    EXPECT_NEAR(closest, 100, 6);
}

TEST_F(PhysicsWorldTest, ABodyTurnsItsNodeClockwiseAsItRollsRightUnlessRotationIsOff) {
    for (bool rotation : {true, false}) {
        SCOPED_TRACE(rotation ? "rotation enabled" : "rotation disabled");
        Node* floor = addStaticBox({1000, 500}, {1600, 20}, 0, PhysicsMaterial(0, 0, 1));
        // The ball starts 10 units above the floor's top at 510. Without gravity, only its
        // downward velocity presses it on the floor, and friction at that contact is what turns
        // it. Zero restitution keeps it from bouncing off.
        Node* ball = addCircle({600, 570}, {400, -400}, 50, PhysicsMaterial(1, 0, 1));
        ball->getPhysicsBody()->setRotationEnable(rotation);
        advance(30);

        if (rotation) {
            EXPECT_GT(ball->getRotation(), 10);
        } else {
            EXPECT_EQ(ball->getRotation(), 0);
        }
        EXPECT_NEAR(ball->getPhysicsBody()->getRotation(), ball->getRotation(), 1e-3);
        floor->removeFromParent();
        ball->removeFromParent();
    }
}

// The play field at rage speed: 20 candies braking on every step and hopping
// every half second at 900 to 1620 units/s, inside the walls.
TEST_F(PhysicsWorldTest, TwentyCandiesHoppingAtSpeedFourStayInsideTheWallsAndApart) {
    world_->setSpeed(4);
    addWalls();
    std::vector<Node*> candies;
    for (int i = 0; i < 20; ++i) {
        // The candies start in a grid of five columns and four rows; i / 5 is an integer division
        // that gives the row.
        float x = visible().width * (i % 5 + 1) / 6;
        float y = visible().height * (i / 5 + 1) / 5;
        candies.push_back(addCircle({x, y}, {0, 0}, 75, kCandy));
        candies.back()->getPhysicsBody()->setLinearDamping(2.5f);
    }
    const engine::Rectangle area = playArea();
    float nearestWall = 1e9f;
    for (int frame = 0; frame < 10000; ++frame) {
        for (Node* candy : candies) {
            PhysicsBody* body = candy->getPhysicsBody();
            Vec2 v = body->getVelocity();
            body->resetForces();
            if (frame % 30 == 0) {
                float s = 1800.0f * static_cast<float>(lrand48() % 5 + 5) / 10;
                float angle = static_cast<float>(lrand48() % 360) * 3.14159265f / 180;
                body->setVelocity(Vec2(s, 0).rotateByAngle(angle));
            } else if (v.length() < 1) {
                body->setVelocity({0, 0});
            }
        }
        advance(1);
        for (size_t i = 0; i < candies.size(); ++i) {
            Point p = candies[i]->getPosition();
            // The distance from the candy's centre to the nearest wall; a candy just touching a
            // wall measures about its radius, 75.
            float wall = std::min({p.x - area.getMinX(), area.getMaxX() - p.x, p.y - area.getMinY(),
                                   area.getMaxY() - p.y});
            nearestWall = std::min(nearestWall, wall);
            // Never more than half its radius into a wall, nor into another candy.
            ASSERT_GT(wall, 75.0f / 2) << "candy " << i << " frame " << frame;
            for (size_t j = i + 1; j < candies.size(); ++j) {
                ASSERT_GT(p.getDistance(candies[j]->getPosition()), 75) << "candies " << i << ", " << j;
            }
        }
    }
    // The walls were reached, so the check above meant something.
    EXPECT_LT(nearestWall, 80);
}

TEST_F(PhysicsWorldTest, ShapesWithoutSizeAreRefusedWithALogLine) {
    EXPECT_EQ(PhysicsBody::createCircle(0), nullptr);
    EXPECT_EQ(PhysicsBody::createBox({0, 20}), nullptr);
    EXPECT_EQ(PhysicsBody::createEdgeBox({100, -1}), nullptr);
    // Each refused shape logs exactly once. The count is taken before the valid circle below is
    // made.
    EXPECT_EQ(logs().count("no body made"), 3u);

    PhysicsBody* body = PhysicsBody::createCircle(10);
    // A negative mass is ignored and the former one stays, here the 1 that the circle was created
    // with.
    body->setMass(-1);
    EXPECT_EQ(body->getMass(), 1);
    EXPECT_TRUE(logs().contains("mass kept"));
}

}  // namespace
