// A scene's enter and teardown with many nodes, each with a touch listener of
// its own on the global dispatcher and a timer: entering resumes every
// node's listeners and timers, leaving pauses them, cleanup unschedules them,
// and destruction removes the listeners. Linear work takes 4x the time for 4x
// the nodes; the counters give the enter and the leave separately. The second
// case gives every node a running action as well.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "engine/action/interval_actions.h"
#include "engine/base/autorelease_pool.h"
#include "engine/base/clock.h"
#include "engine/event/event_dispatcher.h"
#include "engine/event/event_listener.h"
#include "engine/runtime/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A layer of `count` nodes, built off the scene; with `actions`, each node
// also runs an action of its own.
engine::Layer* buildLayer(int count, bool actions) {
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    engine::Layer* layer = engine::Layer::create();
    for (int i = 0; i < count; ++i) {
        engine::Node* node = engine::Node::create();
        node->setPosition(static_cast<float>(i % 100) * 20, static_cast<float>(i / 100) * 20);
        auto listener = std::make_shared<engine::EventListenerTouchOneByOne>();
        listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return false; };
        dispatcher->addEventListenerWithSceneGraphPriority(listener, node);
        node->schedule([](float) {}, "tick", 0.5f);
        if (actions) node->runAction(engine::RotateBy::create(10.0f, 360));
        layer->addChild(node);
    }
    return layer;
}

void BM_SceneEnterAndTeardown(benchmark::State& state, bool actions) {
    const int count = static_cast<int>(state.range(0));
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    engine::Clock::get().useManual();
    engine::Scene* scene = engine::Scene::create();
    director->runWithScene(scene);
    director->mainLoop(1.0f / 60);
    double enter = 0, leave = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::RefPtr<engine::Layer> layer(buildLayer(count, actions));
        engine::AutoreleasePool::getInstance().drain();
        state.ResumeTiming();

        Clock::time_point start = Clock::now();
        scene->addChild(layer.get());
        enter += millisecondsSince(start);

        start = Clock::now();
        layer->removeFromParentAndCleanup(true);
        layer = nullptr;
        leave += millisecondsSince(start);
    }
    state.counters["enter_ms"] = benchmark::Counter(enter / static_cast<double>(state.iterations()));
    state.counters["leave_ms"] = benchmark::Counter(leave / static_cast<double>(state.iterations()));
    director->reset();
}
BENCHMARK_CAPTURE(BM_SceneEnterAndTeardown, listener_and_timer, false)
    ->Arg(250)
    ->Arg(1000)
    ->Arg(4000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SceneEnterAndTeardown, and_an_action, true)
    ->Arg(250)
    ->Arg(1000)
    ->Arg(4000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
