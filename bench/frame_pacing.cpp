// The desktop loop's pacing on the real clock: 600 frames of half a
// millisecond's work each, paced by FramePacer and, in the same run, by the
// loop it replaced (a sleep of interval - spent, cut to whole milliseconds,
// from each frame's own start). Counters: each one's mean period, its error
// against the 60 fps interval, and the load average while it ran.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>

#include "frame_pacer.h"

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

}  // namespace

BENCHMARK(BM_MillisecondSleepFromEachFrameStart)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunningDeadline)->Iterations(1)->Unit(benchmark::kMillisecond);
