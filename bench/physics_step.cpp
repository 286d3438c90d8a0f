// One frame's physics step of a full play field: 20 candies that brake every
// frame and hop now and then, the edge box, and 10 chain links.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/base/autorelease_pool.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_scene.h"
#include "engine/physics/physics_world.h"
#include "engine/runtime/director.h"
#include "engine/scene/node.h"

namespace {

using engine::Node;
using engine::PhysicsBody;
using engine::PhysicsMaterial;
using engine::Vec2;

// The node joins the scene last, with its body, position and rotation already set. The scene then
// keeps it alive once the pool is drained.
Node* addNode(engine::Scene* scene, PhysicsBody* body, const engine::Point& at, float rotation = 0) {
    Node* node = Node::create();
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPhysicsBody(body);
    node->setPosition(at);
    node->setRotation(rotation);
    scene->addChild(node);
    return node;
}

// Arg: the world speed (1 normal, 4 rage). Times only the step; the candies'
// own braking and hops run between steps as the game's updates do.
void BM_PhysicsStep(benchmark::State& state) {
    const float speed = static_cast<float>(state.range(0));
    auto* director = engine::Director::getInstance();
    director->reset();
    srand48(1);
    engine::PhysicsScene* scene = engine::PhysicsScene::create();
    director->runWithScene(scene);
    scene->getPhysicsWorld()->setSpeed(speed);
    const engine::Size visible = director->getVisibleSize();

    // The box is 200 units larger than the view each way and centred on it, so the walls lie 100
    // units outside every edge.
    PhysicsBody* walls = PhysicsBody::createEdgeBox({visible.width + 200, visible.height + 200},
                                                    PhysicsMaterial(0, 0.5f, 0), 3);
    addNode(scene, walls, {visible.width / 2, visible.height / 2});
    for (int i = 0; i < 10; ++i) {
        PhysicsBody* link = PhysicsBody::createBox({300, 20}, PhysicsMaterial(0.1f, 0.5f, 0.5f));
        // A body that isn't dynamic stays where it is put, so the links act as fixed obstacles.
        link->setDynamic(false);
        link->setRotationEnable(false);
        // Two rows of five, each turned 36 degrees further. Link 7 sits at half the width and two
        // thirds of the height, turned 252 degrees.
        addNode(scene, link, {visible.width * (i % 5 + 0.5f) / 5, visible.height * (i / 5 + 1) / 3}, i * 36.0f);
    }
    std::vector<PhysicsBody*> candies;
    for (int i = 0; i < 20; ++i) {
        PhysicsBody* candy = PhysicsBody::createCircle(75, PhysicsMaterial(0.5f, 0.5f, 0.5f));
        candy->setMass(1);
        // The candies' drag, applied by the world on every sub-step.
        candy->setLinearDamping(2.5f);
        // Four rows of five: candy 13 starts at 4/6 of the width and 3/5 of the height.
        addNode(scene, candy, {visible.width * (i % 5 + 1) / 6, visible.height * (i / 5 + 1) / 5});
        candies.push_back(candy);
    }
    // Releases the pool's references before timing starts. The pointers in `candies` stay usable
    // because the nodes in the scene hold the bodies.
    engine::AutoreleasePool::getInstance().drain();

    const float dt = 1.0f / 60;
    // At 60 frames a second, a hop comes every half second at speed 4 and every two seconds below
    // it. Frame 0 counts, so all candies hop at once at the start.
    const int hopEvery = speed >= 4 ? 30 : 120;
    std::vector<double> frames;
    long frame = 0;
    for (auto _ : state) {
        for (PhysicsBody* candy : candies) {
            Vec2 v = candy->getVelocity();
            candy->resetForces();
            if (frame % hopEvery == 0) {
                // The random part gives 5 to 9, so speeds run from 900 to 1620; a draw of 2 gives
                // 7 and thus 1260.
                float s = 1800.0f * static_cast<float>(lrand48() % 5 + 5) / 10;
                // Picks a whole degree from 0 to 359; the factor turns degrees into radians.
                candy->setVelocity(Vec2(s, 0).rotateByAngle(static_cast<float>(lrand48() % 360) * 0.0174533f));
            } else if (v.length() < 1) {
                candy->setVelocity({0, 0});
            }
        }
        ++frame;
        auto start = std::chrono::steady_clock::now();
        scene->stepPhysics(dt);
        std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        // With UseManualTime the framework counts only what is reported here, so the hops above
        // stay out of its figure.
        state.SetIterationTime(took.count());
        frames.push_back(took.count());
    }
    std::nth_element(frames.begin(), frames.begin() + frames.size() / 2, frames.end());
    state.counters["median_us"] = frames[frames.size() / 2] * 1e6;
    director->reset();
}

BENCHMARK(BM_PhysicsStep)->Arg(1)->Arg(2)->Arg(4)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
