#pragma once

#include <functional>
#include <string>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/render/image_decoder.h"

struct SDL_Surface;

namespace engine {

// A decoded picture: RGBA pixels in memory (an SDL surface in the RGBA32
// layout, straight alpha), plus the renderer's GPU copy made on first draw.
// Decoding may happen on any thread; the GPU copy only on the main thread.
//
// A picture read from a file gives its pixels up once they are on the GPU
// (nothing else reads them) and reads the file again should a renderer need
// them anew; pixels made in memory are kept.
class Texture2D : public Ref {
public:
    // Takes ownership of the surface, converting it to RGBA32 if needed; null
    // when the surface is null.
    static Texture2D* createWithSurface(SDL_Surface* surface);
    // Decodes a picture file (full path) synchronously; null when it cannot.
    static Texture2D* createWithFile(const std::string& fullPath);
    // A picture decoded from a file (full path); takes its surface. Null when it has none.
    static Texture2D* createWithPicture(const ImageDecoder::Picture& picture, const std::string& fullPath);
    // The stand-in for a missing picture: a visible 64 x 64 checker.
    static Texture2D* createFallback();
    ~Texture2D() override;

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    // One design unit per pixel.
    Size getContentSize() const { return Size(static_cast<float>(width_), static_cast<float>(height_)); }
    // Null once the GPU holds the pixels of a picture from a file.
    SDL_Surface* getSurface() const { return surface_; }
    // The pixels for an upload: the surface, read from the file again when it
    // was given up. Null (with a log line) when they cannot be had.
    SDL_Surface* surfaceForUpload();
    // Gives up the pixels of a picture from a file (after its upload).
    void releaseSurface();
    // The picture has no alpha channel (JPEG, opaque RGB): it covers what lies under it.
    bool isOpaque() const { return opaque_; }
    // The file its pixels were decoded from, full path; empty when they were made in memory.
    const std::string& getSourceFile() const { return sourceFile_; }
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
    // Replaces the pixels (labels redraw their text this way); they are then
    // the texture's own, not the file's.
    void setSurface(SDL_Surface* surface);
    // Changes whenever the pixels do: a frame that draws the same textures
    // at the same versions in the same places shows the same picture.
    unsigned long getVersion() const { return version_; }

private:
    Texture2D() = default;
    void dropRendererHandle();
    // False (nothing changed) when the surface cannot be converted.
    bool takeSurface(SDL_Surface* surface);

    SDL_Surface* surface_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    bool fallback_ = false;
    bool antiAlias_ = true;
    bool opaque_ = false;
    std::string path_;
    std::string sourceFile_;
    void* handle_ = nullptr;
    std::function<void(void*)> destroyHandle_;
    unsigned long version_ = 0;
};

}  // namespace engine
