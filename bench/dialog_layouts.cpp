// What a player waits for when a dialog or a tutorial step opens: each
// dialog and tutorial layout built from its real file (its timeline too when
// it has one, as the game builds both) and drawn once, so that every visible
// text is rendered; and the save list with ten stored saves, built by the
// dialog itself from its layout and a real save.db in a fresh folder.
//
// The time is the main thread's CPU time. The probe is a fixed piece of
// arithmetic run in the same process, so that runs under different loads can
// be compared by their ratio to it.
//
// FirstOpening: what a player waits for the first time a dialog opens, in a
// process of its own (forked before anything here touched a font, a layout
// or the GPU): the pictures decoded, as the loading scene leaves them, then
// the dialog built and drawn by an offscreen renderer of the window's size,
// its first frame and its whole half-second slide in, each frame finished on
// the GPU. Wall-clock milliseconds, medians of the runs, and the probe's
// median from the same run beside them.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "data/game.h"
#include "draw_pass.h"
#include "engine/base/autorelease_pool.h"
#include "engine/base/clock.h"
#include "engine/platform/audio_engine.h"
#include "app/loader.h"
#include "engine/platform/file_utils.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/scene.h"
#include "engine/runtime/director.h"
#include "engine/runtime/gl_view.h"
#include "engine/scene/node.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/timeline.h"
#include "popup/load_save.h"
#include "popup/pause.h"
#include "popup/save.h"
#include "support/built_assets.h"
#include "support/fresh_storage.h"

namespace {

const char* const kLayouts[] = {
    "csb/popup/coversave.csb",   "csb/popup/emptysave.csb",   "csb/popup/fail.csb",
    "csb/popup/goldshopcu.csb",  "csb/popup/info.csb",        "csb/popup/itemshop.csb",
    "csb/popup/pause.csb",       "csb/popup/quit.csb",        "csb/popup/quitgame.csb",
    "csb/popup/save.csb",        "csb/popup/success.csb",     "csb/popup/teachpause.csb",
    "csb/popup/time.csb",        "csb/guide/bg.csb",          "csb/guide/guideingameca.csb",
    "csb/guide/skip.csb",        "csb/guide/step1.csb",       "csb/guide/step2loop.csb",
    "csb/guide/step2newbee.csb", "csb/guide/step3.csb",       "csb/guide/step4loop.csb",
    "csb/guide/step4newbee.csb", "csb/guide/step5.csb",
};

// The engine as the game sets it up, on the built assets, with a view of the
// window's size (the dialogs place themselves by the visible size).
void setUpEngine() {
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    engine::Clock::get().useManual();
    engine::FileUtils::getInstance()->setSearchPaths({testing_support::builtAssetsFolder()});
    engine::GLView* view = engine::GLView::create("bench");
    view->setFrameSize(1300, 621);
    view->setDesignResolutionSize(2208, 1242, engine::ResolutionPolicy::FixedHeight);
    director->setOpenGLView(view);
    engine::AudioEngine::getInstance()->resetForTests();
    engine::AudioEngine::getInstance()->setRecording(true);
}

bool hasTimeline(const std::string& layout) {
    return engine::FileUtils::getInstance()->getStringFromFile(layout).find("\"timeline\"") != std::string::npos;
}

// A layout as a dialog or a tutorial step builds it, drawn once.
long buildAndDraw(const std::string& layout, bool timeline) {
    engine::Node* root = engine::ui::LayoutReader::createNode(layout);
    if (timeline) {
        engine::ui::Timeline* t = engine::ui::LayoutReader::createTimeline(layout);
        root->runAction(t);
        t->play(0, false);
    }
    long triangles = bench_support::drawOnce(root);
    engine::AutoreleasePool::getInstance().drain();
    return triangles;
}

double probeOnce() {
    auto start = std::chrono::steady_clock::now();
    double x = 1;
    for (int i = 0; i < 100000; ++i) x = x * 1.0000001 + 1e-9;
    benchmark::DoNotOptimize(x);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void BM_Probe(benchmark::State& state) {
    for (auto _ : state) probeOnce();
}

double medianOf(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// In a forked child: the first opening of the dialog `make` builds, after
// `prepare` (stored saves); writes {first frame, whole slide in} in ms, or
// {-1, -1} when it cannot render.
[[noreturn]] void openOnce(int out, const std::function<void()>& prepare,
                           const std::function<engine::Node*()>& make) {
    double times[2] = {-1, -1};
    {
        setUpEngine();
        testing_support::FreshStorage storage;
        prepare();
        Loader* loader = Loader::getInstance();
        loader->init();
        for (const std::string& path : loader->getPaths()) engine::TextureCache::getInstance()->addImage(path);
        auto renderer = engine::Renderer::createOffscreen(1300, 621);
        if (renderer) {
            engine::Director* director = engine::Director::getInstance();
            director->setRenderer(renderer.get());
            engine::Scene* scene = engine::Scene::create();
            director->runWithScene(scene);
            director->mainLoop(1.0f / 60);
            auto frame = [&] {
                engine::Clock::get().advance(1.0 / 60);
                director->mainLoop(1.0f / 60);
                benchmark::DoNotOptimize(renderer->readPixel(650, 310));
            };
            auto start = std::chrono::steady_clock::now();
            auto ms = [&] {
                return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            };
            scene->addChild(make());
            frame();
            times[0] = ms();
            for (int i = 0; i < 30; ++i) frame();
            times[1] = ms();
        }
    }
    ssize_t written = write(out, times, sizeof times);
    _exit(written == sizeof times ? 0 : 1);
}

void BM_FirstOpening(benchmark::State& state, const std::function<void()>& prepare,
                     const std::function<engine::Node*()>& make) {
    std::vector<double> first, slideIn, probe;
    for (auto _ : state) {
        int fds[2];
        if (pipe(fds) != 0) {
            state.SkipWithError("no pipe");
            return;
        }
        pid_t child = fork();
        if (child == 0) {
            close(fds[0]);
            openOnce(fds[1], prepare, make);
        }
        close(fds[1]);
        double times[2] = {-1, -1};
        ssize_t got = read(fds[0], times, sizeof times);
        close(fds[0]);
        int status = 0;
        waitpid(child, &status, 0);
        if (got != sizeof times || times[0] < 0) {
            state.SkipWithError("the child could not render offscreen");
            return;
        }
        first.push_back(times[0]);
        slideIn.push_back(times[1]);
        probe.push_back(probeOnce());
    }
    state.counters["first_frame_ms"] = medianOf(first);
    state.counters["slide_in_ms"] = medianOf(slideIn);
    state.counters["probe_ms"] = medianOf(probe);
    state.counters["first_x_probe"] = medianOf(probe) > 0 ? medianOf(first) / medianOf(probe) : 0;
}

// Declared first: the parent process must not have opened a font or a layout yet.
BENCHMARK_CAPTURE(BM_FirstOpening, pause_dialog, [] {}, [] { return popup::Pause::create(false); })
    ->Iterations(9)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(
    BM_FirstOpening, load_list_of_ten,
    [] {
        data::Game* game = data::Game::getInstance();
        game->getUserGame();
        for (int i = 1; i <= 10; ++i) game->addGameSave(3 * i, 123457 * i);
    },
    [] { return popup::LoadSave::create(); })
    ->Iterations(9)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Probe)->Unit(benchmark::kMicrosecond);

void BM_BuildLayout(benchmark::State& state, const std::string& layout) {
    setUpEngine();
    if (!engine::FileUtils::getInstance()->isFileExist(layout)) {
        state.SkipWithError("layout not found: build the assets first");
        return;
    }
    const bool timeline = hasTimeline(layout);
    long triangles = buildAndDraw(layout, timeline);  // loads the pictures once, as the preload has
    for (auto _ : state) benchmark::DoNotOptimize(buildAndDraw(layout, timeline));
    state.counters["triangles"] = static_cast<double>(triangles);
    engine::Director::getInstance()->reset();
}

// Ten stored saves; the list shows ten used rows and no empty one.
struct TenSaves {
    TenSaves() {
        setUpEngine();
        data::Game* game = data::Game::getInstance();
        game->getUserGame();
        for (int i = 1; i <= 10; ++i) game->addGameSave(3 * i, 123457 * i);
    }
    ~TenSaves() { engine::Director::getInstance()->reset(); }
    testing_support::FreshStorage storage;
};

void BM_SaveListOfTenSaves(benchmark::State& state, bool draw) {
    TenSaves saves;
    long triangles = bench_support::drawOnce(popup::Save::create());
    engine::AutoreleasePool::getInstance().drain();
    for (auto _ : state) {
        popup::Save* list = popup::Save::create();
        if (draw) benchmark::DoNotOptimize(bench_support::drawOnce(list));
        engine::AutoreleasePool::getInstance().drain();
    }
    state.counters["triangles"] = static_cast<double>(triangles);
}
BENCHMARK_CAPTURE(BM_SaveListOfTenSaves, build, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SaveListOfTenSaves, build_and_first_draw, true)->Unit(benchmark::kMillisecond);

const bool registered = [] {
    for (const char* layout : kLayouts) {
        benchmark::RegisterBenchmark((std::string("BM_BuildLayout/") + layout).c_str(), BM_BuildLayout,
                                     std::string(layout))
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace
