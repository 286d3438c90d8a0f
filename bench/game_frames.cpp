// The whole game as a player runs it headless: the app started as the desktop
// host starts it (fixed step, offscreen at the window's 1300 x 621), through
// the logo, the loading scene and the menu into an endless stage. Each frame
// is timed with its update, its drawing and the GPU finishing it.
//
// Next to every game frame the same renderer draws a fixed probe (300 rotated,
// blended sprites over a scaled backdrop, outside the director), so each
// figure comes with its ratio to the probe measured at the same moment: the
// machine is shared and its load moves.
//
// The benchmarks share one run and must go in the order they are declared:
//   - HeadlessRssAfterFrames: RSS after N frames (and on the menu, 8 s into
//     the stage and at frame 2,000), the median frame and the frames over 3x
//     the median outside a scene change;
//   - StageFrame: a frame of the running stage;
//   - PauseDialogOverStage: a frame with the pause dialog open over it.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/clock.h"
#include "engine/platform/file_utils.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_2d.h"
#include "engine/render/texture_cache.h"
#include "engine/runtime/application.h"
#include "engine/runtime/director.h"
#include "engine/runtime/gl_view.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "support/built_assets.h"
#include "support/scratch_folder.h"

extern "C" void zorvi_app_init(void*, void*);

namespace {

using engine::Point;

double rssMiB() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// A soft-edged disc (alpha blended at its rim) or, for the backdrop, an opaque gradient.
engine::Texture2D* makePicture(int w, int h, Uint8 r, Uint8 g, Uint8 b, bool disc) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < h; ++y) {
        auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < w; ++x) {
            float dx = x + 0.5f - w / 2.0f, dy = y + 0.5f - h / 2.0f;
            float alpha = disc ? std::clamp(w / 2.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f) : 1.0f;
            float shade = 0.6f + 0.4f * y / h;
            Uint8* p = row + 4 * x;
            p[0] = static_cast<Uint8>(r * shade);
            p[1] = static_cast<Uint8>(g * shade);
            p[2] = static_cast<Uint8>(b * shade);
            p[3] = static_cast<Uint8>(alpha * 255);
        }
    }
    return engine::Texture2D::createWithSurface(s);
}

// The app, its renderer and the probe scene, for the whole process.
class GameRun {
public:
    static GameRun& get() {
        static GameRun run;
        return run;
    }

    bool ok() const { return renderer_ != nullptr; }
    unsigned long frame() const { return frame_; }

    // One game frame; its milliseconds. A touch queued for it arrives first.
    // `waitForGpu` reads a pixel back, so the time includes the GPU's work
    // even where the renderer would leave it queued; without it the frame is
    // exactly what the desktop host runs.
    double gameFrame(bool waitForGpu = true) {
        auto start = std::chrono::steady_clock::now();
        engine::Clock::get().advance(1.0 / 60);
        director()->mainLoop(1.0f / 60);
        if (waitForGpu) benchmark::DoNotOptimize(renderer_->readPixel(650, 310));
        ++frame_;
        return since(start);
    }
    // The probe drawn once by the same renderer, finished; its milliseconds.
    double probeFrame() {
        auto start = std::chrono::steady_clock::now();
        renderer_->renderFrame(probe_);
        benchmark::DoNotOptimize(renderer_->readPixel(650, 310));
        return since(start);
    }
    void tap(const Point& at) {
        director()->queueTouch(engine::TouchPhase::Began, at);
        gameFrame();
        director()->queueTouch(engine::TouchPhase::Ended, at);
        gameFrame();
    }
    // Frames until the given one (run before its turn; untimed).
    void runTo(unsigned long frame) {
        while (frame_ < frame) gameFrame();
    }
    engine::Scene* runningScene() const { return director()->getRunningScene(); }

private:
    static engine::Director* director() { return engine::Director::getInstance(); }
    static double since(std::chrono::steady_clock::time_point start) {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }

    GameRun() {
        engine::FileUtils::getInstance()->setWritablePath(data_.path());
        engine::FileUtils::getInstance()->setSearchPaths({testing_support::builtAssetsFolder()});
        srand48(7);
        engine::Clock::get().useManual();
        engine::TextureCache::getInstance()->setDeterministicLoading(true);
        zorvi_app_init(nullptr, nullptr);
        engine::Application* app = engine::Application::getInstance();
        if (!app) return;
        app->initGLContextAttributes();
        if (!app->launchFinished()) return;
        engine::GLView* view = director()->getOpenGLView();
        if (!view) {
            view = engine::GLView::create("bench");
            view->setFrameSize(1300, 621);
            director()->setOpenGLView(view);
        }
        renderer_ = engine::Renderer::createOffscreen(static_cast<int>(view->getFrameSize().width),
                                                      static_cast<int>(view->getFrameSize().height));
        if (!renderer_) return;
        director()->setRenderer(renderer_.get());
        buildProbe();
    }

    void buildProbe() {
        probe_ = engine::Scene::create();
        probe_->retain();
        engine::Size visible = director()->getVisibleSize();
        engine::Sprite* backdrop = engine::Sprite::createWithTexture(makePicture(1104, 621, 60, 40, 120, false));
        backdrop->setPosition(visible.width / 2, visible.height / 2);
        backdrop->setScale(std::max(visible.width / 1104, visible.height / 621));
        probe_->addChild(backdrop);
        std::vector<engine::Texture2D*> candies;
        for (int i = 0; i < 8; ++i) candies.push_back(makePicture(112, 112, 80 + 20 * i, 240 - 20 * i, 120 + 15 * i, true));
        for (int i = 0; i < 300; ++i) {
            engine::Sprite* sprite = engine::Sprite::createWithTexture(candies[i % candies.size()]);
            sprite->setPosition(static_cast<float>(lrand48() % static_cast<long>(visible.width)),
                                static_cast<float>(lrand48() % static_cast<long>(visible.height)));
            sprite->setRotation(static_cast<float>(lrand48() % 360));
            sprite->setOpacity(static_cast<unsigned char>(160 + lrand48() % 96));
            probe_->addChild(sprite);
        }
    }

    testing_support::ScratchFolder data_;
    std::unique_ptr<engine::Renderer> renderer_;
    engine::Scene* probe_ = nullptr;
    unsigned long frame_ = 0;
};

// On the menu (a first play: the tutorial overlay is up) the Endless button.
constexpr unsigned long kMenuReady = 720;
const Point kEndlessButton(1300, 450);
// The stage's pause button, top left.
const Point kPauseButton(90, 1162);

// Times `frames` game frames, each beside a probe frame.
void timeFrames(benchmark::State& state, GameRun& run, int frames) {
    std::vector<double> game, probe;
    for (auto _ : state) {
        for (int i = 0; i < frames; ++i) {
            game.push_back(run.gameFrame());
            probe.push_back(run.probeFrame());
        }
    }
    double g = median(game), p = median(probe);
    state.counters["median_ms"] = g;
    state.counters["probe_ms"] = p;
    state.counters["x_probe"] = p > 0 ? g / p : 0;
}

void BM_HeadlessRssAfterFrames(benchmark::State& state) {
    GameRun& run = GameRun::get();
    if (!run.ok()) {
        state.SkipWithError("the app or offscreen rendering did not start");
        return;
    }
    const auto frames = static_cast<unsigned long>(state.range(0));
    std::vector<double> times(frames, 0);
    std::vector<bool> sceneChange(frames, false);
    double atMenu = 0, inStage = 0, at2000 = 0, peak = 0;
    for (auto _ : state) {
        engine::Scene* scene = run.runningScene();
        while (run.frame() < frames) {
            unsigned long f = run.frame();
            if (f == kMenuReady) engine::Director::getInstance()->queueTouch(engine::TouchPhase::Began, kEndlessButton);
            if (f == kMenuReady + 4) engine::Director::getInstance()->queueTouch(engine::TouchPhase::Ended, kEndlessButton);
            times[f] = run.gameFrame(false);
            if (run.runningScene() != scene) {
                // The frame that builds the next scene, and the one that puts it in place.
                sceneChange[f] = true;
                if (f > 0) sceneChange[f - 1] = true;
                scene = run.runningScene();
            }
            if (run.frame() == kMenuReady) atMenu = rssMiB();
            if (run.frame() == kMenuReady + 480) inStage = rssMiB();
            if (run.frame() == 2000) at2000 = rssMiB();
            if (run.frame() % 100 == 0) peak = std::max(peak, rssMiB());
        }
    }
    std::vector<double> play(times.begin() + std::min<unsigned long>(frames, kMenuReady + 60), times.end());
    double m = median(play);
    // Against the whole run's median, and against the median of the frames
    // around it: a busy machine slows whole stretches of frames, queued work
    // coming due makes one frame stand out from its neighbours.
    constexpr unsigned long kAround = 30;
    int spikes = 0, localSpikes = 0;
    double worst = 0;
    for (unsigned long f = kMenuReady + 60; f < frames; ++f) {
        if (sceneChange[f]) continue;
        worst = std::max(worst, times[f]);
        if (times[f] > 3 * m) ++spikes;
        unsigned long from = f - std::min(f, kAround), to = std::min(frames, f + kAround + 1);
        double local = median(std::vector<double>(times.begin() + from, times.begin() + to));
        if (times[f] > 3 * local) {
            ++localSpikes;
            if (std::getenv("ZORVI_BENCH_VERBOSE")) std::fprintf(stderr, "frame %lu: %.2f ms (%.2f around)\n", f, times[f], local);
        }
    }
    state.counters["rss_mib"] = rssMiB();
    state.counters["rss_menu_mib"] = atMenu;
    state.counters["rss_stage_mib"] = inStage;
    state.counters["rss_2000_mib"] = at2000;
    state.counters["peak_rss_mib"] = peak;
    state.counters["play_median_ms"] = m;
    state.counters["worst_ms"] = worst;
    state.counters["over_3x_median"] = spikes;
    state.counters["over_3x_local"] = localSpikes;
}

void BM_StageFrame(benchmark::State& state) {
    GameRun& run = GameRun::get();
    if (!run.ok()) {
        state.SkipWithError("the app or offscreen rendering did not start");
        return;
    }
    if (run.frame() < kMenuReady) {
        run.runTo(kMenuReady);
        run.tap(kEndlessButton);
        run.runTo(kMenuReady + 240);
    }
    timeFrames(state, run, 600);
}

void BM_PauseDialogOverStage(benchmark::State& state) {
    GameRun& run = GameRun::get();
    if (!run.ok()) {
        state.SkipWithError("the app or offscreen rendering did not start");
        return;
    }
    if (run.frame() < kMenuReady) {
        run.runTo(kMenuReady);
        run.tap(kEndlessButton);
        run.runTo(kMenuReady + 240);
    }
    run.tap(kPauseButton);
    // Past the dialog's slide in.
    run.runTo(run.frame() + 60);
    timeFrames(state, run, 600);
}

}  // namespace

BENCHMARK(BM_HeadlessRssAfterFrames)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StageFrame)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PauseDialogOverStage)->Iterations(1)->Unit(benchmark::kMillisecond);
