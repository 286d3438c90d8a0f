#pragma once

#include <functional>
#include <string>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"

struct SDL_Surface;

namespace engine {

// A decoded picture: RGBA pixels in memory (an SDL surface in the RGBA32
// layout, straight alpha), plus the renderer's GPU copy made on first draw.
// Decoding may happen on any thread; the GPU copy only on the main thread.
class Texture2D : public Ref {
public:
    // Takes ownership of the surface, converting it to RGBA32 if needed; null
    // when the surface is null.
    static Texture2D* createWithSurface(SDL_Surface* surface);
    // Decodes a picture file (full path) synchronously; null when it cannot.
    static Texture2D* createWithFile(const std::string& fullPath);
    // The stand-in for a missing picture: a visible 64 x 64 checker.
    static Texture2D* createFallback();
    ~Texture2D() override;

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    // One design unit per pixel.
    Size getContentSize() const { return Size(static_cast<float>(width_), static_cast<float>(height_)); }
    SDL_Surface* getSurface() const { return surface_; }
    bool isFallback() const { return fallback_; }
    const std::string& getPath() const { return path_; }
    void setPath(const std::string& path) { path_ = path; }

    // Whether PVR pictures carry premultiplied alpha. We ship none, so it only
    // records the app's declaration.
    static void setPVRImagesHavePMA(bool premultiplied);
    static bool getPVRImagesHavePMA();

    // Linear filtering is the default; kept for callers that ask for it.
    void setAntiAliasTexParameters() { antiAlias_ = true; }
    bool isAntiAlias() const { return antiAlias_; }

    // The renderer's copy of the pixels; the renderer owns it and frees it with
    // the function it gives. Pixel changes (setSurface) drop the copy.
    void* getRendererHandle() const { return handle_; }
    void setRendererHandle(void* handle, std::function<void(void*)> destroy);
    // Replaces the pixels (labels redraw their text this way).
    void setSurface(SDL_Surface* surface);

private:
    Texture2D() = default;
    void dropRendererHandle();

    SDL_Surface* surface_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    bool fallback_ = false;
    bool antiAlias_ = true;
    std::string path_;
    void* handle_ = nullptr;
    std::function<void(void*)> destroyHandle_;
};

}  // namespace engine
