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

namespace {

// A soft-edged disc (alpha blended at its rim) or, for the backdrop, a gradient.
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

    engine::Scene* scene = engine::Scene::create();
    engine::Size visible = director->getVisibleSize();
    engine::Sprite* backdrop = engine::Sprite::createWithTexture(makePicture(1104, 621, 60, 40, 120, false));
    backdrop->setPosition(visible.width / 2, visible.height / 2);
    backdrop->setScale(std::max(visible.width / 1104, visible.height / 621));
    scene->addChild(backdrop);
    // 112 design units: 56 pixels on this frame.
    std::vector<engine::Texture2D*> candies;
    for (int i = 0; i < 8; ++i) {
        candies.push_back(makePicture(112, 112, 80 + 20 * i, 240 - 20 * i, 120 + 15 * i, true));
    }
    for (int i = 0; i < 300; ++i) {
        engine::Sprite* sprite = engine::Sprite::createWithTexture(candies[i % candies.size()]);
        sprite->setPosition(static_cast<float>(lrand48() % static_cast<long>(visible.width)),
                            static_cast<float>(lrand48() % static_cast<long>(visible.height)));
        sprite->setRotation(static_cast<float>(lrand48() % 360));
        sprite->setOpacity(static_cast<unsigned char>(160 + lrand48() % 96));
        sprite->runAction(engine::RepeatForever::create(engine::RotateBy::create(2.0f, 360)));
        scene->addChild(sprite);
    }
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
