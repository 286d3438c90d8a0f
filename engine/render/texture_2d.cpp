/*
 * Keeps a picture's pixels in memory together with the renderer's handle made from them, and lets
 * the pixels go when they can be read again from a file. New pixels enter through takeSurface,
 * which owns what it is given, drops the outdated handle and raises the version. A remembered
 * source path is what permits releaseSurface to free the pixels and surfaceForUpload to decode
 * them again later.
 */
#include "engine/render/texture_2d.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/base/log.h"

namespace engine {

namespace {

// Consumes its argument: the result is either the same surface or a converted copy with the
// original freed. A failed conversion frees the original too and gives null.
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

// Owns the surface from the call on, even when it returns null, so the caller must not free it.
// The texture comes back autoreleased.
Texture2D* Texture2D::createWithSurface(SDL_Surface* surface) {
    if (!surface) return nullptr;
    auto* texture = new (std::nothrow) Texture2D();
    if (!texture) {
        SDL_FreeSurface(surface);
        return nullptr;
    }
    texture->takeSurface(surface);
    if (!texture->surface_) {
        delete texture;
        return nullptr;
    }
    texture->autorelease();
    return texture;
}

Texture2D* Texture2D::createWithPicture(const ImageDecoder::Picture& picture, const std::string& fullPath) {
    Texture2D* texture = createWithSurface(picture.surface);
    if (texture) {
        // Set after creation because takeSurface has already stored its own opacity result, which
        // the decoder's answer replaces.
        texture->opaque_ = picture.opaque;
        texture->sourceFile_ = fullPath;
    }
    return texture;
}

Texture2D* Texture2D::createWithFile(const std::string& fullPath) {
    Texture2D* texture = createWithPicture(ImageDecoder::decodeFile(fullPath), fullPath);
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
            // The pitch counts bytes, hence the division by 4 for 32-bit pixels. Checks are 16
            // pixels wide: (0, 0) is grey, (16, 0) magenta and (16, 16) grey again.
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

// Clearing both members makes a second call harmless, so the destructor can follow an earlier drop
// without destroying the handle twice.
void Texture2D::dropRendererHandle() {
    if (handle_ && destroyHandle_) destroyHandle_(handle_);
    handle_ = nullptr;
    destroyHandle_ = nullptr;
}

void Texture2D::setSurface(SDL_Surface* surface) {
    // The file no longer describes these pixels; with the path kept, a release and a later upload
    // would bring the old picture back. When the new surface is refused, the old pixels and path
    // both stay.
    if (surface && takeSurface(surface)) sourceFile_.clear();
}

bool Texture2D::takeSurface(SDL_Surface* surface) {
    // Opacity is read first, since the conversion may free this surface.
    bool opaque = ImageDecoder::isOpaque(surface);
    surface = toRgba32(surface);
    if (!surface) return false;
    dropRendererHandle();
    // Being handed the surface already held must not free it.
    if (surface_ && surface_ != surface) SDL_FreeSurface(surface_);
    surface_ = surface;
    width_ = surface->w;
    height_ = surface->h;
    opaque_ = opaque;
    ++version_;
    return true;
}

void Texture2D::releaseSurface() {
    // Pixels without a source file are kept, as nothing could restore them. Size and opacity
    // remain known after a release.
    if (sourceFile_.empty() || !surface_) return;
    SDL_FreeSurface(surface_);
    surface_ = nullptr;
}

SDL_Surface* Texture2D::surfaceForUpload() {
    if (surface_ || sourceFile_.empty()) return surface_;
    SDL_Surface* decoded = ImageDecoder::decodeFile(sourceFile_).surface;
    if (!decoded) {
        log("Texture2D: cannot read \"%s\" again: %s", sourceFile_.c_str(), SDL_GetError());
        return nullptr;
    }
    // Width and height outlive the pixels, so a file that now has another size is refused rather
    // than contradicting them.
    if (decoded->w != width_ || decoded->h != height_) {
        log("Texture2D: \"%s\" changed size since it was first read", sourceFile_.c_str());
        SDL_FreeSurface(decoded);
        return nullptr;
    }
    // The version and the handle stay as they are, because this restores the same picture instead
    // of setting a new one.
    surface_ = decoded;
    return surface_;
}

}  // namespace engine
