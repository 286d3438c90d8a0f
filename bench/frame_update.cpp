// One frame's update (scheduler, actions) with 1,000 nodes, each running a
// repeat-forever sequence and a scheduled callback.
#include <benchmark/benchmark.h>

#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/base/clock.h"
#include "engine/runtime/director.h"
#include "engine/scene/scene.h"

using namespace engine;

static void BM_FrameUpdate1000Nodes(benchmark::State& state) {
    Director* director = Director::getInstance();
    director->reset();
    Clock::get().useManual();
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    // The scheduled lambdas hold a reference to this local, so no frame may run them after the
    // function returns.
    long callbacks = 0;
    for (int i = 0; i < 1000; ++i) {
        Node* node = Node::create();
        scene->addChild(node);
        // One round lasts 0.5 + 0.25 + 0.5 = 1.25 s, or 75 frames, and the opposite moves cancel,
        // so positions don't drift however many iterations run.
        node->runAction(RepeatForever::create(Sequence::create(MoveBy::create(0.5f, {10, 0}), ScaleTo::create(0.25f, 1.2f),
                                                               CallFunc::create([] {}), MoveBy::create(0.5f, {-10, 0}))));
        // At 1/60 s a frame, 0.1 s spans six frames, so callbacks are due in only some of the
        // timed frames.
        node->schedule([&callbacks](float) { ++callbacks; }, "tick", 0.1f);
    }
    // One untimed frame keeps first-frame work out of the measurement.
    director->mainLoop(1.0f / 60);
    for (auto _ : state) {
        director->mainLoop(1.0f / 60);
    }
    benchmark::DoNotOptimize(callbacks);
    director->reset();
}
BENCHMARK(BM_FrameUpdate1000Nodes)->Unit(benchmark::kMicrosecond);
