// The whole game as a player runs it headless: the app started as the desktop
// host starts it (fixed step, offscreen at the window's 1300 x 621), through
// the logo, the loading scene and the menu into an endless stage. Each frame
// is timed with its update, its drawing and the GPU finishing it.
//
// Next to every game frame a renderer of the same kind draws a fixed probe (300 rotated,
// blended sprites over a scaled backdrop, outside the director), so each
// figure comes with its ratio to the probe measured at the same moment: the
// machine is shared and its load moves.
//
// The benchmarks share one run and must go in the order they are declared:
//   - IdleMenu: a frame of the menu with nothing moving;
//   - SaveListOfTen: a frame of the menu with the load list of ten stored
//     saves open (ten rows, some of them scrolled out of the list's box);
//   - HeadlessRssAfterFrames: RSS after N frames (and on the menu, 8 s into
//     the stage and at frame 2,000), the median frame and the frames over 3x
//     the median outside a scene change;
//   - StageFrame: a frame of the running stage;
//   - PauseDialogOverStage: a frame with the pause dialog open over it, and
//     one of its slide in, also as shares of the stage frame measured before;
// Each menu, stage and dialog figure also says how many draws a drawn frame
// sent to SDL and what share of the frames were drawn at all.
//   - WindowAgainstHeadless: under a display with ZORVI_BENCH_WINDOW=1
//     (xvfb-run), the stage frame drawn into a window against the same frame
//     drawn headless, in blocks taking turns.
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
#include "engine/platform/user_default.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_2d.h"
#include "engine/render/texture_cache.h"
#include "engine/runtime/application.h"
#include "engine/runtime/director.h"
#include "engine/runtime/gl_view.h"
#include "engine/scene/scene.h"
#include "data/game.h"
#include "engine/scene/sprite.h"
#include "menu/main.h"
#include "support/built_assets.h"
#include "support/probe_scene.h"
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
        // Still, it would otherwise be drawn once only.
        probeRenderer_->forgetShownFrame();
        probeRenderer_->renderFrame(probe_);
        benchmark::DoNotOptimize(probeRenderer_->readPixel(650, 310));
        return since(start);
    }
    // Where a named node of the running scene sits on the screen.
    Point positionOf(const std::string& name) const {
        engine::Node* node = Main::seekNodeByName(runningScene(), name);
        return node ? node->convertToWorldSpace(node->getAnchorPointInPoints()) : Point(-1, -1);
    }
    void back() {
        director()->queueKey(engine::KeyCode::Back, true);
        gameFrame();
        director()->queueKey(engine::KeyCode::Back, false);
        gameFrame();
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
    // From the menu into an endless stage, 4 s in (at once if already there).
    void enterStage();

    engine::Renderer* window() const { return window_.get(); }
    engine::Renderer* headless() const { return renderer_.get(); }
    // A game frame drawn by the given renderer, the GPU's work finished; its milliseconds.
    double frameDrawnBy(engine::Renderer* renderer) {
        director()->setRenderer(renderer);
        auto start = std::chrono::steady_clock::now();
        gameFrame(false);
        if (glFinish_) glFinish_();
        double ms = since(start);
        director()->setRenderer(renderer_.get());
        return ms;
    }

private:
    static engine::Director* director() { return engine::Director::getInstance(); }
    static double since(std::chrono::steady_clock::time_point start) {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }

    GameRun() {
        engine::FileUtils::getInstance()->setWritablePath(data_.path());
        engine::FileUtils::getInstance()->setSearchPaths({testing_support::builtAssetsFolder()});
        srand48(7);
        // The stage's 10 s bomb hint would take the pause button's tap.
        engine::UserDefault::getInstance()->setBoolForKey("isuseBomb", true);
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
        const int w = static_cast<int>(view->getFrameSize().width), h = static_cast<int>(view->getFrameSize().height);
        // The window first: it decides the video driver, which the offscreen
        // renderer then shares (a hidden window of its own).
        if (std::getenv("ZORVI_BENCH_WINDOW")) window_ = engine::Renderer::createWindow("bench", w, h);
        renderer_ = engine::Renderer::createOffscreen(w, h);
        // Its own, so that the game's renderer keeps the game's last frame.
        probeRenderer_ = engine::Renderer::createOffscreen(w, h);
        if (!renderer_ || !probeRenderer_) {
            renderer_.reset();
            return;
        }
        glFinish_ = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
        director()->setRenderer(renderer_.get());
        probe_ = testing_support::makeProbeScene(director()->getVisibleSize(), false);
        probe_->retain();
    }

    testing_support::ScratchFolder data_;
    std::unique_ptr<engine::Renderer> window_;
    std::unique_ptr<engine::Renderer> renderer_;
    std::unique_ptr<engine::Renderer> probeRenderer_;
    void (*glFinish_)() = nullptr;
    engine::Scene* probe_ = nullptr;
    unsigned long frame_ = 0;
};

// On the menu (a first play: the tutorial overlay is up) the Endless button.
constexpr unsigned long kMenuReady = 720;
const Point kEndlessButton(1300, 450);
// When the stage was entered (0: not yet).
unsigned long stageEntered = 0;
// The stage frame's median, for the dialog over it.
double stageMedianMs = 0;

void GameRun::enterStage() {
    if (stageEntered) return;
    runTo(kMenuReady);
    stageEntered = frame_;
    tap(kEndlessButton);
    runTo(stageEntered + 240);
}

// The run, or null (the benchmark skipped, saying why) when it did not start.
GameRun* startedRun(benchmark::State& state, bool needsWindow = false) {
    GameRun& run = GameRun::get();
    if (!run.ok() || (needsWindow && !run.window())) {
        state.SkipWithError(!run.ok() ? "the app or offscreen rendering did not start"
                                      : "needs a display and ZORVI_BENCH_WINDOW=1");
        return nullptr;
    }
    return &run;
}

// Times `frames` game frames, each beside a probe frame; the game frames' median.
double timeFrames(benchmark::State& state, GameRun& run, int frames) {
    std::vector<double> game, probe;
    engine::Renderer* renderer = run.headless();
    // A drawn frame's draws: one frame drawn whatever it shows.
    renderer->forgetShownFrame();
    run.gameFrame();
    double draws = renderer->getLastFrameDrawCount(), drawnFrames = 0;
    for (auto _ : state) {
        for (int i = 0; i < frames; ++i) {
            unsigned long before = renderer->getDrawnFrameCount();
            game.push_back(run.gameFrame());
            if (renderer->getDrawnFrameCount() != before) ++drawnFrames;
            probe.push_back(run.probeFrame());
        }
    }
    double g = median(game), p = median(probe);
    state.counters["median_ms"] = g;
    state.counters["probe_ms"] = p;
    state.counters["x_probe"] = p > 0 ? g / p : 0;
    state.counters["draws"] = draws;
    state.counters["drawn_share"] = game.empty() ? 0 : drawnFrames / static_cast<double>(game.size());
    return g;
}

void BM_IdleMenu(benchmark::State& state) {
    GameRun* started = startedRun(state);
    if (!started) return;
    GameRun& run = *started;
    // Past the menu's entrance.
    run.runTo(kMenuReady);
    if (std::getenv("ZORVI_BENCH_SHOTS")) run.headless()->saveScreenshot("bench-idle-menu.png");
    timeFrames(state, run, 300);
}

void BM_SaveListOfTen(benchmark::State& state) {
    GameRun* started = startedRun(state);
    if (!started) return;
    GameRun& run = *started;
    run.runTo(kMenuReady);
    for (int i = 1; i <= 10; ++i) data::Game::getInstance()->addGameSave(3 * i, 123457 * i);
    run.tap(run.positionOf("saveText"));
    // Past the list's slide in.
    run.runTo(run.frame() + 60);
    if (std::getenv("ZORVI_BENCH_SHOTS")) run.headless()->saveScreenshot("bench-save-list.png");
    timeFrames(state, run, 300);
    run.back();
    run.runTo(run.frame() + 60);
}

void BM_HeadlessRssAfterFrames(benchmark::State& state) {
    GameRun* started = startedRun(state);
    if (!started) return;
    GameRun& run = *started;
    const auto frames = static_cast<unsigned long>(state.range(0));
    std::vector<double> times(frames, 0);
    std::vector<bool> sceneChange(frames, false);
    double atMenu = 0, inStage = 0, at2000 = 0, peak = 0;
    run.runTo(kMenuReady);
    // The stage is entered here (the menu benchmarks ran before).
    const unsigned long enter = run.frame();
    stageEntered = enter;
    atMenu = rssMiB();
    for (auto _ : state) {
        engine::Scene* scene = run.runningScene();
        while (run.frame() < frames) {
            unsigned long f = run.frame();
            if (f == enter) engine::Director::getInstance()->queueTouch(engine::TouchPhase::Began, kEndlessButton);
            if (f == enter + 4) engine::Director::getInstance()->queueTouch(engine::TouchPhase::Ended, kEndlessButton);
            times[f] = run.gameFrame(false);
            if (run.runningScene() != scene) {
                // The frame that builds the next scene, and the one that puts it in place.
                sceneChange[f] = true;
                if (f > 0) sceneChange[f - 1] = true;
                scene = run.runningScene();
            }
            if (run.frame() == enter + 480) inStage = rssMiB();
            if (run.frame() == 2000) at2000 = rssMiB();
            if (run.frame() % 100 == 0) peak = std::max(peak, rssMiB());
        }
    }
    std::vector<double> play(times.begin() + std::min<unsigned long>(frames, enter + 60), times.end());
    double m = median(play);
    // Against the whole run's median, and against the median of the frames
    // around it: a busy machine slows whole stretches of frames, queued work
    // coming due makes one frame stand out from its neighbours.
    constexpr unsigned long kAround = 30;
    int spikes = 0, localSpikes = 0;
    double worst = 0;
    for (unsigned long f = enter + 60; f < frames; ++f) {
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
    GameRun* started = startedRun(state);
    if (!started) return;
    GameRun& run = *started;
    run.enterStage();
    stageMedianMs = timeFrames(state, run, 600);
}

void BM_PauseDialogOverStage(benchmark::State& state) {
    GameRun* started = startedRun(state);
    if (!started) return;
    GameRun& run = *started;
    run.enterStage();
    run.tap(run.positionOf("pausebtn"));
    // The dialog's slide in (half a second), then past it.
    std::vector<double> slide;
    for (int i = 0; i < 30; ++i) slide.push_back(run.gameFrame());
    run.runTo(run.frame() + 30);
    if (std::getenv("ZORVI_BENCH_SHOTS")) run.headless()->saveScreenshot("bench-pause-dialog.png");
    double dialog = timeFrames(state, run, 600);
    state.counters["x_stage"] = stageMedianMs > 0 ? dialog / stageMedianMs : 0;
    state.counters["slide_in_x_stage"] = stageMedianMs > 0 ? median(slide) / stageMedianMs : 0;
}

void BM_WindowAgainstHeadless(benchmark::State& state) {
    GameRun* started = startedRun(state, true);
    if (!started) return;
    GameRun& run = *started;
    run.enterStage();
    std::vector<double> window, headless;
    for (auto _ : state) {
        for (int block = 0; block < 20; ++block) {
            for (engine::Renderer* renderer : {run.window(), run.headless()}) {
                // The first frames after a switch upload the pictures again.
                for (int i = 0; i < 3; ++i) run.frameDrawnBy(renderer);
                auto& times = renderer == run.window() ? window : headless;
                for (int i = 0; i < 30; ++i) times.push_back(run.frameDrawnBy(renderer));
            }
        }
    }
    double w = median(window), h = median(headless);
    state.counters["window_ms"] = w;
    state.counters["headless_ms"] = h;
    state.counters["window_x_headless"] = h > 0 ? w / h : 0;
    state.SetLabel(run.window()->getBackendName());
}

}  // namespace

BENCHMARK(BM_IdleMenu)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveListOfTen)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeadlessRssAfterFrames)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StageFrame)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PauseDialogOverStage)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowAgainstHeadless)->Iterations(1)->Unit(benchmark::kMillisecond);
