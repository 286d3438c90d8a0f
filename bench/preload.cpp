// The loading scene's preload: every picture "pic.xml" lists, queued at once
// and decoded on every core, against decoding the same list one picture
// after another on the main thread. The counters give both times and their
// ratio.
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "app/loader.h"
#include "engine/base/autorelease_pool.h"
#include "engine/event/event_dispatcher.h"
#include "engine/platform/file_utils.h"
#include "engine/render/texture_cache.h"
#include "engine/runtime/director.h"
#include "support/built_assets.h"

namespace {

double millisecondsOf(const std::function<void()>& work) {
    auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Emptying the cache isn't enough while the pool still holds references to textures, so the pool
// is drained too. The next load then has to decode again.
void dropTextures() {
    engine::TextureCache::getInstance()->removeAllTextures();
    engine::AutoreleasePool::getInstance().drain();
}

void BM_PreloadAgainstSequentialDecode(benchmark::State& state) {
    // The search paths must be in place before the loader's init, so that its list can be found.
    engine::FileUtils::getInstance()->setSearchPaths({testing_support::builtAssetsFolder()});
    Loader* loader = Loader::getInstance();
    loader->init();
    const auto& paths = loader->getPaths();
    if (paths.empty()) {
        state.SkipWithError("no pictures listed: build the assets first");
        return;
    }
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    bool complete = false;
    // The listener holds a reference to the local `complete`, so it must be removed before this
    // function returns.
    dispatcher->addCustomEventListener(Loader::COMPLETE, [&](engine::EventCustom*) { complete = true; });

    double sequential = 0, preload = 0;
    for (auto _ : state) {
        dropTextures();
        sequential += millisecondsOf([&] {
            for (const std::string& path : paths) cache->addImage(path);
        });
        // Without this second drop the preload would find the pictures just decoded and seem
        // almost free.
        dropTextures();
        // Cleared for each iteration, or an earlier success would hide a later preload that never
        // completed.
        complete = false;
        preload += millisecondsOf([&] {
            loader->load(Loader::kLoadAll);
            // load() only queues the pictures, so the wait for them belongs inside the timed work.
            cache->finishAsyncLoads();
        });
        if (!complete) state.SkipWithError("the preload did not complete");
    }
    double n = static_cast<double>(state.iterations());
    state.counters["pictures"] = static_cast<double>(paths.size());
    state.counters["sequential_ms"] = sequential / n;
    state.counters["preload_ms"] = preload / n;
    // Both sums cover the same iterations, so no division by n is needed: 600 ms against 150 ms
    // gives 4.
    state.counters["speedup"] = preload > 0 ? sequential / preload : 0;
    // The standard lets this be 0 when the number of cores can't be told.
    state.counters["threads"] = std::thread::hardware_concurrency();
    dispatcher->removeCustomEventListeners(Loader::COMPLETE);
    dropTextures();
}

}  // namespace

// The framework's own time covers both decodes and the drops, so the counters, averaged over five
// iterations, are the figures to compare.
BENCHMARK(BM_PreloadAgainstSequentialDecode)->Unit(benchmark::kMillisecond)->Iterations(5);
