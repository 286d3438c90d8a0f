// A bomb's bursts (twelve candy pops at once, again every 40 frames) over a
// backdrop, drawn offscreen at the window's 1300 x 621: the median frame
// with the shipped "particle/dead.plist", with the same file at every value's
// allowed maximum, and, in the same run, the probe scene. Before the scene's
// particle budget a maxed file drew no frame at all in 70 s.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/base/clock.h"
#include "engine/platform/file_utils.h"
#include "engine/render/renderer.h"
#include "engine/runtime/director.h"
#include "engine/runtime/gl_view.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "support/built_assets.h"
#include "support/probe_scene.h"
#include "support/scratch_folder.h"

namespace {

// dead.plist with every number at the top of its range, its picture kept.
std::string maxedFile() {
    // The lambdas below all append to this string, so the keys appear in the order of the calls.
    std::string keys;
    // std::to_string writes six decimals, so 100000 becomes "100000.000000". Nothing is escaped,
    // so keys must hold no XML special characters.
    auto number = [&](const char* key, double v) { keys += "<key>" + std::string(key) + "</key><real>" + std::to_string(v) + "</real>"; };
    // Gives both components the same value, as in gravity, which becomes 100000 along each axis.
    auto pair = [&](const char* key, double v) {
        keys += "<key>" + std::string(key) + "</key><array><real>" + std::to_string(v) + "</real><real>" +
                std::to_string(v) + "</real></array>";
    };
    auto colour = [&](const char* key) {
        keys += "<key>" + std::string(key) + "</key><array><real>1</real><real>1</real><real>1</real><real>1</real></array>";
    };
    keys += "<key>maxParticles</key><integer>10000</integer>";
    number("emissionRate", 100000);
    number("duration", 3600);
    for (const char* k : {"life", "lifeVariance"}) number(k, 3600);
    for (const char* k : {"speed", "speedVariance", "startSize", "startSizeVariance", "endSize", "endSizeVariance"}) {
        number(k, 100000);
    }
    for (const char* k : {"angle", "angleVariance", "startSpin", "startSpinVariance", "endSpin", "endSpinVariance"}) {
        number(k, 36000);
    }
    pair("gravity", 100000);
    pair("sourcePositionVariance", 100000);
    for (const char* k : {"startColor", "startColorVariance", "endColor", "endColorVariance"}) colour(k);
    keys += "<key>texture</key><string>star.png</string>";
    return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>" + keys + "</dict></plist>";
}

// Owns the renderer, while the director gets only a raw pointer to it. A Bench must therefore
// outlive every frame the director draws.
struct Bench {
    engine::Director* director = engine::Director::getInstance();
    std::unique_ptr<engine::Renderer> renderer;

    // Returns false when no offscreen renderer can be made, before a view or renderer reaches the
    // director; the caller must then draw no frame.
    bool start() {
        director->reset();
        engine::Clock::get().useManual();
        // A fixed seed makes the drand48 family give the same sequence in each run, so that runs
        // can be compared.
        srand48(3);
        renderer = engine::Renderer::createOffscreen(1300, 621);
        if (!renderer) return false;
        engine::GLView* view = engine::GLView::create("bench");
        view->setFrameSize(1300, 621);
        // 621 pixels for 1242 units make one unit half a pixel, so the frame's 1300 pixels span
        // 2600 units.
        view->setDesignResolutionSize(2208, 1242, engine::ResolutionPolicy::FixedHeight);
        director->setOpenGLView(view);
        director->setRenderer(renderer.get());
        return true;
    }

    // Moves the manual clock and the main loop by the same sixtieth of a second, however long the
    // frame really takes. The animation therefore doesn't depend on the machine's speed.
    double frame() {
        auto start = std::chrono::steady_clock::now();
        engine::Clock::get().advance(1.0 / 60);
        director->mainLoop(1.0f / 60);
        // Reading a pixel back forces the GPU to finish the frame. Without it the time could cover
        // little more than handing over the commands.
        benchmark::DoNotOptimize(renderer->readPixel(650, 310));
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
};

// The backdrop and twelve bursts of `file` where a bomb's candies stood.
engine::Scene* bombScene(const std::string& file, std::vector<engine::ParticleSystem*>& bursts) {
    engine::Scene* scene = engine::Scene::create();
    engine::Sprite* backdrop = engine::Sprite::create("map/map1_blur.jpg");
    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    backdrop->setPosition(visible.width / 2, visible.height / 2);
    scene->addChild(backdrop);
    // The list is refilled for each scene. Its pointers don't own the bursts, so they must not be
    // used once that scene is gone.
    bursts.clear();
    for (int i = 0; i < 12; ++i) {
        auto* burst = engine::ParticleSystem::create(file);
        burst->setScale(2);
        // Four columns and three rows around the centre, 120 units apart: x offsets -180, -60, 60
        // and 180, y offsets -120, 0 and 120. Burst 7 is in column 3, row 1, so it sits at +180,
        // 0. The row relies on integer division.
        burst->setPosition(visible.width / 2 + 120 * (i % 4 - 1.5f), visible.height / 2 + 120 * (i / 4 - 1));
        scene->addChild(burst);
        bursts.push_back(burst);
    }
    return scene;
}

// Takes a copy because sorting reorders it. An even count gives the upper of the two middle
// values, index 120 of 240, and an empty list gives 0.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void BM_ABombsBurstsShippedAndMaxed(benchmark::State& state) {
    Bench bench;
    if (!bench.start()) {
        state.SkipWithError("offscreen rendering is not available");
        return;
    }
    testing_support::ScratchFolder dir;
    const std::string maxed = dir.write("particle/maxed.plist", maxedFile());
    // Both folders are needed: the shipped file comes from the built assets, the maxed one from
    // the scratch folder.
    engine::FileUtils::getInstance()->setSearchPaths({testing_support::builtAssetsFolder(), dir.path()});
    std::vector<double> probe, shipped, maxedFrames;
    std::vector<engine::ParticleSystem*> bursts;
    for (auto _ : state) {
        // Rounds of each scene in turn, so that the machine's load falls on all three alike.
        for (int round = 0; round < 3; ++round) {
            engine::Scene* probeScene = testing_support::makeProbeScene(bench.director->getVisibleSize(), true);
            // Only the first round can find no running scene; later rounds replace the maxed scene
            // left by the round before.
            if (bench.director->getRunningScene()) {
                bench.director->replaceScene(probeScene);
            } else {
                bench.director->runWithScene(probeScene);
            }
            // This frame isn't recorded, so that the scene change and first-time work such as
            // picture uploads stay out of the median.
            bench.frame();
            for (int f = 0; f < 80; ++f) probe.push_back(bench.frame());
            for (auto [file, into] : {std::pair{std::string("particle/dead.plist"), &shipped},
                                      std::pair{std::string("particle/maxed.plist"), &maxedFrames}}) {
                bench.director->replaceScene(bombScene(file, bursts));
                bench.frame();
                for (int f = 0; f < 80; ++f) {
                    // Restarts all bursts at frames 0 and 40, two bombs in 80 frames. The restart
                    // itself happens outside frame() and isn't timed; the frames that follow carry
                    // its load.
                    if (f % 40 == 0) {
                        for (auto* burst : bursts) burst->resetSystem();
                    }
                    into->push_back(bench.frame());
                }
            }
        }
    }
    state.counters["probe_ms"] = median(probe);
    state.counters["shipped_ms"] = median(shipped);
    state.counters["maxed_ms"] = median(maxedFrames);
    state.counters["maxed_per_shipped"] = median(maxedFrames) / median(shipped);
    state.counters["shipped_per_probe"] = median(shipped) / median(probe);
    state.SetLabel(bench.renderer->getBackendName());
    // Resets the director while the renderer is still alive, since `bench` destroys it on return.
    bench.director->reset();
}

}  // namespace

// The single iteration already draws 729 frames: three rounds of three scenes with 81 frames each,
// of which 240 per scene are recorded.
BENCHMARK(BM_ABombsBurstsShippedAndMaxed)->Unit(benchmark::kMillisecond)->Iterations(1);
