// The desktop loop's pacing on the real clock: 600 frames of half a
// millisecond's work each, paced by FramePacer and, in the same run, by the
// loop it replaced (a sleep of interval - spent, cut to whole milliseconds,
// from each frame's own start). Counters: each one's mean period, its error
// against the 60 fps interval, and the load average while it ran.
//
// ProbeInWindow (under a display only): the fixed probe scene drawn into a
// window at 60 fps through the same pacing for 5 s; its share of a core (all
// the process's threads, the driver's included). bench/window_cpu_share runs
// it beside the game's own window to give the game's shares as ratios to it.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <time.h>

#include <chrono>
#include <cstdlib>
#include <fstream>

#include "engine/base/clock.h"
#include "engine/render/renderer.h"
#include "engine/runtime/director.h"
#include "engine/runtime/gl_view.h"
#include "engine/scene/scene.h"
#include "frame_pacer.h"
#include "support/probe_scene.h"

namespace {

constexpr double kInterval = 1.0 / 60;
constexpr int kFrames = 600;

double seconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void work() {
    const double until = seconds() + 0.0005;
    while (seconds() < until) {
    }
}

double load1() {
    double load = 0;
    std::ifstream("/proc/loadavg") >> load;
    return load;
}

void report(benchmark::State& state, double elapsed) {
    const double mean = elapsed / kFrames * 1000;
    state.counters["mean_period_ms"] = mean;
    state.counters["error_pct"] = (mean / (kInterval * 1000) - 1) * 100;
    state.counters["fps"] = 1000 / mean;
    state.counters["load1"] = load1();
}

void BM_RunningDeadline(benchmark::State& state) {
    for (auto _ : state) {
        FramePacer pacer;
        pacer.start();
        const double start = seconds();
        for (int k = 0; k < kFrames; ++k) {
            work();
            pacer.waitForNextFrame(kInterval);
        }
        report(state, seconds() - start);
    }
}

void BM_MillisecondSleepFromEachFrameStart(benchmark::State& state) {
    for (auto _ : state) {
        const double start = seconds();
        for (int k = 0; k < kFrames; ++k) {
            const double frameStart = seconds();
            work();
            const double spent = seconds() - frameStart;
            if (spent < kInterval) SDL_Delay(static_cast<Uint32>((kInterval - spent) * 1000));
        }
        report(state, seconds() - start);
    }
}

double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

void BM_ProbeInWindow(benchmark::State& state) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        state.SkipWithError("needs a display (xvfb-run)");
        return;
    }
    auto* director = engine::Director::getInstance();
    director->reset();
    engine::Clock::get().useReal();
    srand48(3);
    auto renderer = engine::Renderer::createWindow("probe", 1300, 621);
    if (!renderer || !renderer->getWindow()) {
        state.SkipWithError("no window");
        return;
    }
    engine::GLView* view = engine::GLView::create("probe");
    view->setFrameSize(1300, 621);
    view->setDesignResolutionSize(2208, 1242, engine::ResolutionPolicy::FixedHeight);
    director->setOpenGLView(view);
    director->setRenderer(renderer.get());
    director->runWithScene(testing_support::makeProbeScene(director->getVisibleSize(), true));
    for (auto _ : state) {
        FramePacer pacer;
        pacer.start();
        const double start = seconds(), cpu = processCpuSeconds();
        for (int k = 0; k < 300; ++k) {
            SDL_Event event;
            while (SDL_PollEvent(&event)) {
            }
            director->mainLoop(static_cast<float>(kInterval));
            pacer.waitForNextFrame(kInterval);
        }
        state.counters["cpu_share"] = (processCpuSeconds() - cpu) / (seconds() - start);
        state.counters["load1"] = load1();
    }
    state.SetLabel(renderer->getBackendName());
    director->reset();
}

}  // namespace

BENCHMARK(BM_ProbeInWindow)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MillisecondSleepFromEachFrameStart)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunningDeadline)->Iterations(1)->Unit(benchmark::kMillisecond);
