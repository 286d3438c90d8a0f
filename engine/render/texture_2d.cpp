#include "engine/render/texture_2d.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/base/log.h"

namespace engine {

namespace {

SDL_Surface* toRgba32(SDL_Surface* surface) {
    if (!surface) return nullptr;
    if (surface->format->format == SDL_PIXELFORMAT_RGBA32) return surface;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    return converted;
}

bool pvrImagesHavePMA = false;

}  // namespace

void Texture2D::setPVRImagesHavePMA(bool premultiplied) { pvrImagesHavePMA = premultiplied; }

bool Texture2D::getPVRImagesHavePMA() { return pvrImagesHavePMA; }

Texture2D* Texture2D::createWithSurface(SDL_Surface* surface) {
    surface = toRgba32(surface);
    if (!surface) return nullptr;
    auto* texture = new (std::nothrow) Texture2D();
    if (!texture) {
        SDL_FreeSurface(surface);
        return nullptr;
    }
    texture->setSurface(surface);
    texture->autorelease();
    return texture;
}

Texture2D* Texture2D::createWithFile(const std::string& fullPath) {
    SDL_Surface* surface = IMG_Load(fullPath.c_str());
    if (!surface) return nullptr;
    Texture2D* texture = createWithSurface(surface);
    if (texture) texture->setPath(fullPath);
    return texture;
}

Texture2D* Texture2D::createFallback() {
    constexpr int kSize = 64;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return nullptr;
    // Magenta and dark grey checks: obviously missing, never mistaken for art.
    auto* pixels = static_cast<Uint32*>(surface->pixels);
    Uint32 magenta = SDL_MapRGBA(surface->format, 255, 0, 255, 255);
    Uint32 grey = SDL_MapRGBA(surface->format, 40, 40, 40, 255);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            pixels[y * (surface->pitch / 4) + x] = ((x / 16 + y / 16) % 2) ? magenta : grey;
        }
    }
    Texture2D* texture = createWithSurface(surface);
    if (texture) texture->fallback_ = true;
    return texture;
}

Texture2D::~Texture2D() {
    dropRendererHandle();
    if (surface_) SDL_FreeSurface(surface_);
}

void Texture2D::setRendererHandle(void* handle, std::function<void(void*)> destroy) {
    dropRendererHandle();
    handle_ = handle;
    destroyHandle_ = std::move(destroy);
}

void Texture2D::dropRendererHandle() {
    if (handle_ && destroyHandle_) destroyHandle_(handle_);
    handle_ = nullptr;
    destroyHandle_ = nullptr;
}

void Texture2D::setSurface(SDL_Surface* surface) {
    surface = toRgba32(surface);
    if (!surface) return;
    dropRendererHandle();
    if (surface_ && surface_ != surface) SDL_FreeSurface(surface_);
    surface_ = surface;
    width_ = surface->w;
    height_ = surface->h;
}

}  // namespace engine
