// 300 rotated, blended candy-sized sprites over a scaled full-screen backdrop,
// drawn offscreen at the window's 1300 x 621: the median time of a whole frame
// (actions, drawing, and waiting for the GPU to finish).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/action/interval_actions.h"
#include "engine/base/clock.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_2d.h"
#include "engine/runtime/director.h"
#include "engine/runtime/gl_view.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "support/probe_scene.h"

namespace {

void BM_ThreeHundredSpritesOffscreen(benchmark::State& state) {
    auto* director = engine::Director::getInstance();
    director->reset();
    engine::Clock::get().useManual();
    srand48(3);
    auto renderer = engine::Renderer::createOffscreen(1300, 621);
    if (!renderer) {
        state.SkipWithError("offscreen rendering is not available");
        return;
    }
    engine::GLView* view = engine::GLView::create("bench");
    view->setFrameSize(1300, 621);
    view->setDesignResolutionSize(2208, 1242, engine::ResolutionPolicy::FixedHeight);
    director->setOpenGLView(view);
    director->setRenderer(renderer.get());

    // 112 design units: 56 pixels on this frame.
    engine::Scene* scene = testing_support::makeProbeScene(director->getVisibleSize(), true);
    director->runWithScene(scene);
    director->mainLoop(1.0f / 60);  // uploads every picture once

    std::vector<double> frames;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        engine::Clock::get().advance(1.0 / 60);
        director->mainLoop(1.0f / 60);
        benchmark::DoNotOptimize(renderer->readPixel(650, 310));
        frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(frames.begin(), frames.end());
    state.counters["median_ms"] = frames.empty() ? 0 : frames[frames.size() / 2];
    state.SetLabel(renderer->getBackendName());
    director->reset();
}

}  // namespace

BENCHMARK(BM_ThreeHundredSpritesOffscreen)->Unit(benchmark::kMillisecond)->MinTime(2.0);
