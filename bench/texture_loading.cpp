// 100 pictures loaded through the texture cache: asynchronously, decoding on
// every core, against one after another on the main thread. The counters give
// both times and their ratio.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/autorelease_pool.h"
#include "engine/render/texture_cache.h"

namespace {

constexpr int kPictures = 100;

// 100 PNG files of 512 x 512 noisy pixels (which compress poorly, as art does)
// in a fresh temporary folder.
class PictureSet {
public:
    PictureSet() {
        char pattern[] = "/tmp/zorvi-bench-XXXXXX";
        // A failed mkdtemp leaves dir_ empty, so no picture is made and the size check in the
        // benchmark stops the run.
        dir_ = mkdtemp(pattern) ? pattern : "";
        // A fixed seed gives the same noise, and so the same decoding work, on each run.
        srand48(11);
        for (int i = 0; i < kPictures && !dir_.empty(); ++i) {
            SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 512, 512, 32, SDL_PIXELFORMAT_RGBA32);
            auto* pixels = static_cast<Uint8*>(s->pixels);
            // A ramp across the columns plus fresh noise of 0 to 47 for each byte, alpha included.
            // The cast wraps sums above 255: column 511 gives at most 255 + 47 = 302, stored as
            // 46.
            for (int p = 0; p < 512 * 512 * 4; ++p) pixels[p] = static_cast<Uint8>((p / 4) % 512 / 2 + lrand48() % 48);
            paths_.push_back(dir_ + "/picture" + std::to_string(i) + ".png");
            IMG_SavePNG(s, paths_.back().c_str());
            SDL_FreeSurface(s);
        }
    }
    ~PictureSet() {
        std::error_code ignored;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ignored);
    }
    const std::vector<std::string>& paths() const { return paths_; }

private:
    std::string dir_;
    std::vector<std::string> paths_;
};

double millisecondsOf(const std::function<void()>& work) {
    auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void BM_AsynchronousAgainstSequentialLoad(benchmark::State& state) {
    PictureSet pictures;
    if (pictures.paths().size() != kPictures) {
        state.SkipWithError("cannot write the pictures");
        return;
    }
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    double sequential = 0, asynchronous = 0;
    for (auto _ : state) {
        // Each pass starts from an emptied cache and a drained pool, or it would find the pictures
        // of the pass before. The clearing stays outside the measured work.
        cache->removeAllTextures();
        engine::AutoreleasePool::getInstance().drain();
        sequential += millisecondsOf([&] {
            for (const std::string& path : pictures.paths()) cache->addImage(path);
        });
        cache->removeAllTextures();
        engine::AutoreleasePool::getInstance().drain();
        int completions = 0;
        asynchronous += millisecondsOf([&] {
            for (const std::string& path : pictures.paths()) {
                cache->addImageAsync(path, [&](engine::Texture2D*) { ++completions; });
            }
            // Waiting belongs to the measured work: the loop above only queues. It also has to
            // come before completions goes out of scope, as the callbacks hold a reference to it.
            cache->finishAsyncLoads();
        });
        if (completions != kPictures) state.SkipWithError("a load did not complete");
    }
    double n = static_cast<double>(state.iterations());
    state.counters["sequential_ms"] = sequential / n;
    state.counters["async_ms"] = asynchronous / n;
    // Above 1 the asynchronous pass is faster: 300 ms against 100 ms gives 3.
    state.counters["speedup"] = asynchronous > 0 ? sequential / asynchronous : 0;
    state.counters["threads"] = std::thread::hardware_concurrency();
    cache->removeAllTextures();
    engine::AutoreleasePool::getInstance().drain();
}

}  // namespace

// The benchmark's own time spans both passes and the clearing, so the comparison is in the
// counters, averaged over these five iterations.
BENCHMARK(BM_AsynchronousAgainstSequentialLoad)->Unit(benchmark::kMillisecond)->Iterations(5);
