/*
 * Paints pictures by calling a function once per pixel on an SDL surface, which then becomes a
 * texture or a PNG file. The other helpers check results: one compares colours, one finds a sprite
 * by its picture's path.
 */
#include "support/pictures.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>

#include "engine/render/texture_2d.h"
#include "engine/scene/sprite.h"

namespace testing_support {

namespace {

SDL_Surface* makeSurface(int width, int height, const PixelFunction& pixel) {
    // RGBA32 means the bytes lie in the order r, g, b, a on any machine, which the byte writes
    // below rely on.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return nullptr;
    for (int y = 0; y < height; ++y) {
        // Rows are stepped by pitch, since SDL may pad a row beyond 4 * width bytes.
        auto* row = static_cast<unsigned char*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < width; ++x) {
            engine::Color4B c = pixel(x, y);
            unsigned char* p = row + 4 * x;
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    }
    return surface;
}

}  // namespace

engine::Texture2D* makeTexture(int width, int height, const PixelFunction& pixel) {
    return engine::Texture2D::createWithSurface(makeSurface(width, height, pixel));
}

engine::Texture2D* makeSolidTexture(int width, int height, const engine::Color4B& color) {
    // Capturing the colour by reference is enough: every pixel is painted before makeTexture
    // returns.
    return makeTexture(width, height, [&](int, int) { return color; });
}

bool writePng(const std::string& path, int width, int height, const PixelFunction& pixel) {
    SDL_Surface* surface = makeSurface(width, height, pixel);
    if (!surface) return false;
    bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return ok;
}

::testing::AssertionResult colorNear(const engine::Color4B& actual, const engine::Color4B& expected,
                                     int tolerance) {
    // Channels widen to int, so a difference below zero does not wrap. With tolerance 4, 251
    // matches 255 and 250 does not.
    auto near = [&](int a, int e) { return std::abs(a - e) <= tolerance; };
    if (near(actual.r, expected.r) && near(actual.g, expected.g) && near(actual.b, expected.b)) {
        return ::testing::AssertionSuccess();
    }
    // The int casts make the channels print as numbers, not characters.
    return ::testing::AssertionFailure() << "colour (" << int(actual.r) << ", " << int(actual.g) << ", "
                                         << int(actual.b) << "), expected (" << int(expected.r) << ", "
                                         << int(expected.g) << ", " << int(expected.b) << ") within "
                                         << tolerance;
}

engine::Sprite* childShowing(engine::Node* parent, const std::string& picture) {
    engine::Sprite* found = nullptr;
    for (engine::Node* child : parent->getChildren()) {
        auto* sprite = dynamic_cast<engine::Sprite*>(child);
        // The path must match exactly. The loop does not stop at a match, so a later child
        // replaces an earlier one.
        if (sprite && sprite->getTexture() && sprite->getTexture()->getPath() == picture) found = sprite;
    }
    return found;
}

}  // namespace testing_support
