#include "engine/render/renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/render/scene_visitor.h"
#include "engine/render/software_geometry.h"
#include "engine/render/texture_2d.h"
#include "engine/runtime/gl_view.h"
#include "engine/runtime/transition_fade.h"

namespace engine {

// A texture's GPU copy, tagged with the renderer that made it.
struct Renderer::Upload {
    SDL_Texture* texture;
    Renderer* owner;
};

namespace {

int findRenderDriver(const char* name) {
    for (int i = 0, n = SDL_GetNumRenderDrivers(); i < n; ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && SDL_strcmp(info.name, name) == 0) return i;
    }
    return -1;
}

void applyContextAttributes() {
    GLContextAttributes a = GLView::getGLContextAttributes();
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, a.redBits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, a.greenBits);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, a.blueBits);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, a.alphaBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, a.depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, a.stencilBits);
}

void setRenderHints() {
    // Choosing a driver by index turns SDL's command batching off unless asked for.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
}

// SDL video with the given driver ("" for the platform's own); false with a
// log line when it does not start.
bool startVideo(const char* driver) {
    std::string previous = SDL_GetHint(SDL_HINT_VIDEODRIVER) ? SDL_GetHint(SDL_HINT_VIDEODRIVER) : "";
    if (*driver) SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
    bool ok = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (!ok) log("Renderer: SDL video%s%s does not start: %s", *driver ? " driver " : "", driver, SDL_GetError());
    if (*driver) SDL_SetHint(SDL_HINT_VIDEODRIVER, previous.empty() ? nullptr : previous.c_str());
    return ok;
}

// Mesa's drivers keep some allocations in their globals that do not all come
// back when they are unloaded, and loading them again (LLVM included) is slow:
// once OpenGL runs, what it brought in stays loaded for the process's life.
void pinLoadedLibraries() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            if (info->dlpi_name && *info->dlpi_name) dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}

// An OpenGL renderer on the window, else SDL's software one.
SDL_Renderer* createSdlRenderer(SDL_Window* window, bool allowSoftware) {
    int gl = findRenderDriver("opengl");
    SDL_Renderer* renderer = gl >= 0 ? SDL_CreateRenderer(window, gl, SDL_RENDERER_TARGETTEXTURE) : nullptr;
    if (renderer) pinLoadedLibraries();
    if (renderer || !allowSoftware) return renderer;
    log("Renderer: no OpenGL renderer (%s), using SDL's software renderer", SDL_GetError());
    int software = findRenderDriver("software");
    return software >= 0 ? SDL_CreateRenderer(window, software, SDL_RENDERER_TARGETTEXTURE) : nullptr;
}

}  // namespace

std::unique_ptr<Renderer> Renderer::createWindow(const std::string& title, int width, int height) {
    if (!startVideo("")) return nullptr;
    setRenderHints();
    applyContextAttributes();
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                          height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_OPENGL);
    if (!window) {
        log("Renderer: cannot open a window: %s", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_Renderer* renderer = createSdlRenderer(window, true);
    if (!renderer) {
        log("Renderer: cannot draw into the window: %s", SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    auto made = std::unique_ptr<Renderer>(new Renderer(window, renderer, nullptr, true, width, height));
    made->requestDisplaySync();
    return made;
}

std::unique_ptr<Renderer> Renderer::createOffscreen(int width, int height) {
    setRenderHints();
    if (startVideo("offscreen")) {
        applyContextAttributes();
        SDL_Window* window = SDL_CreateWindow("", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        SDL_Renderer* renderer = window ? createSdlRenderer(window, false) : nullptr;
        if (renderer) return std::unique_ptr<Renderer>(new Renderer(window, renderer, nullptr, false, width, height));
        log("Renderer: no offscreen OpenGL (%s), using SDL's software renderer", SDL_GetError());
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    return createSoftware(width, height);
}

std::unique_ptr<Renderer> Renderer::createSoftware(int width, int height) {
    setRenderHints();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        log("Renderer: no offscreen rendering at all: %s", SDL_GetError());
        if (surface) SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<Renderer>(new Renderer(nullptr, renderer, surface, false, width, height));
}

Renderer::Renderer(SDL_Window* window, SDL_Renderer* renderer, SDL_Surface* softwareSurface, bool showsWindow,
                   int width, int height)
    : window_(window),
      renderer_(renderer),
      softwareSurface_(softwareSurface),
      showsWindow_(showsWindow),
      width_(width),
      height_(height) {
    if (getBackendName() == "opengl") glFinish_ = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
    if (getBackendName() == "software") software_ = std::make_unique<SoftwareGeometry>();
    fitTargetsToOutput();
}

Renderer::~Renderer() {
    // Textures outlive the renderer (the cache keeps them): take their GPU
    // copies back while the SDL renderer still exists.
    auto uploads = uploads_;
    for (auto& [upload, texture] : uploads) texture->setRendererHandle(nullptr, nullptr);
    for (SDL_Texture* t : {frame_, fadeOut_, underTarget_}) {
        if (t) SDL_DestroyTexture(t);
    }
    SDL_DestroyRenderer(renderer_);
    if (softwareSurface_) SDL_FreeSurface(softwareSurface_);
    if (window_) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

void Renderer::requestDisplaySync() {
    swapInterval_ = 0;
    if (getBackendName() == "opengl") {
        // -1: in step with the display, but a frame that missed its refresh is shown at once.
        if (SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0) swapInterval_ = SDL_GL_GetSwapInterval();
    } else if (SDL_RenderSetVSync(renderer_, 1) == 0) {
        swapInterval_ = 1;
    }
    if (swapInterval_ == 0) log("Renderer: the driver does not sync presents to the display; frames are paced by time");
}

double Renderer::getDisplayInterval() const {
    SDL_DisplayMode mode;
    int display = window_ ? SDL_GetWindowDisplayIndex(window_) : -1;
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) {
        return 1.0 / mode.refresh_rate;
    }
    return 1.0 / 60;
}

std::string Renderer::getBackendName() const {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer_, &info) == 0 ? info.name : "unknown";
}

SDL_Texture* Renderer::makeTarget() const {
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width_, height_);
    if (!t) {
        log("Renderer: cannot make a %d x %d render target: %s", width_, height_, SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

// A window's output is the size the window has; offscreen, the output is
// made the size of the GL view's surface.
void Renderer::fitTargetsToOutput() {
    int w = 0, h = 0;
    if (showsWindow_) {
        SDL_SetRenderTarget(renderer_, nullptr);
        if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) w = h = 0;
    } else if (GLView* view = Director::getInstance()->getOpenGLView()) {
        w = static_cast<int>(std::lround(view->getSurfaceSize().width));
        h = static_cast<int>(std::lround(view->getSurfaceSize().height));
    }
    if (w > 0 && h > 0 && (w != width_ || h != height_)) {
        width_ = w;
        height_ = h;
        for (SDL_Texture** t : {&frame_, &fadeOut_, &underTarget_}) {
            if (*t) SDL_DestroyTexture(*t);
            *t = nullptr;
        }
        underValid_ = false;
        frameHeld_ = false;
    }
    if (!showsWindow_ && !frame_) frame_ = makeTarget();
}

namespace {

bool sameMapping(const AffineTransform& x, const AffineTransform& y) {
    return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d && x.tx == y.tx && x.ty == y.ty;
}

}  // namespace

bool Renderer::renderFrame(Scene* scene) {
    fitTargetsToOutput();
    if (!showsWindow_ && !frame_) return false;
    draws_ = 0;
    placeDesign();
    auto* fade = dynamic_cast<TransitionFade*>(scene);
    if (fade && fade->getOutScene()) {
        // A cross-fade changes every frame.
        drawFrame(scene, showsWindow_ ? nullptr : frame_);
        shownValid_ = false;
    } else {
        record(fade ? fade->getInScene() : scene, recording_);
        if (shownValid_ && shownWidth_ == width_ && shownHeight_ == height_ &&
            sameMapping(shownMapping_, designToPixels_) && recording_ == shown_) {
            return false;
        }
        drawChanged(showsWindow_ ? nullptr : frame_);
        std::swap(recording_, shown_);
        shownValid_ = true;
        shownMapping_ = designToPixels_;
        shownWidth_ = width_;
        shownHeight_ = height_;
    }
    showDrawn();
    lastFrameDraws_ = draws_;
    ++drawnFrames_;
    return true;
}

void Renderer::showDrawn() {
    if (showsWindow_) {
        SDL_RenderPresent(renderer_);
        frameHeld_ = false;
    } else {
        finishFrame();
        frameHeld_ = true;
    }
}

void Renderer::placeDesign() {
    if (GLView* view = Director::getInstance()->getOpenGLView()) {
        designToPixels_ = view->getDesignToSurface();
        const Rectangle& r = view->getViewport().pixels;
        int x0 = static_cast<int>(std::lround(r.getMinX())), y0 = static_cast<int>(std::lround(r.getMinY()));
        viewportClip_ = {x0, y0, static_cast<int>(std::lround(r.getMaxX())) - x0,
                         static_cast<int>(std::lround(r.getMaxY())) - y0};
    } else {
        designToPixels_ = {1, 0, 0, -1, 0, static_cast<float>(height_)};
        viewportClip_ = {0, 0, width_, height_};
    }
}

void Renderer::drawFrame(Scene* scene, SDL_Texture* output) {
    placeDesign();
    auto* fade = dynamic_cast<TransitionFade*>(scene);
    if (fade && fade->getOutScene() && !fadeOut_) fadeOut_ = makeTarget();
    if (fade && fade->getOutScene() && fadeOut_) {
        // out x (1 - p) + in x p: the outgoing scene, drawn apart, blended over
        // the opaque incoming one drawn straight into the output.
        drawScene(fade->getOutScene(), fadeOut_);
        drawScene(fade->getInScene(), output);
        SDL_SetTextureBlendMode(fadeOut_, SDL_BLENDMODE_BLEND);
        SDL_SetTextureAlphaMod(fadeOut_, static_cast<Uint8>(255 - std::lround(fade->getProgress() * 255)));
        SDL_RenderCopy(renderer_, fadeOut_, nullptr, nullptr);
    } else {
        drawScene(fade ? fade->getInScene() : scene, output);
    }
}

// Nothing ever presents an offscreen frame, so nothing would make the driver
// catch up: a software GL (llvmpipe) keeps queueing frames, holding their
// memory, and pays for them all at once later. Each frame is finished here.
void Renderer::finishFrame() {
    SDL_RenderFlush(renderer_);
    if (glFinish_) glFinish_();
}

void Renderer::record(Scene* scene, FrameRecording& into) const {
    into.clear();
    // The viewport's extent in design units (nothing shows in the bars); a
    // pixel's worth of margin, as clips round out to whole pixels.
    AffineTransform toDesign = designToPixels_.inverted();
    const ClipRect& v = viewportClip_;
    Rectangle screen = toDesign.applyToRect(
        {static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.w), static_cast<float>(v.h)});
    float pixel = screen.size.height / static_cast<float>(std::max(1, v.h));
    SceneVisitor::visit(scene, into, screen, pixel);
}

// A frame differs from the one shown. Where its first draws are the shown
// frame's, two frames running, and make up a good part of it (the board
// under a dialog that slides in, a hint's finger over a paused stage), they
// are drawn once into a picture of their own, which later frames copy
// instead of drawing them again for as long as they stay the same.
void Renderer::drawChanged(SDL_Texture* output) {
    const bool sameOutput = shownValid_ && shownWidth_ == width_ && shownHeight_ == height_ &&
                            sameMapping(shownMapping_, designToPixels_);
    size_t still = sameOutput ? recording_.commonPrefix(shown_) : 0;
    while (still > 0 && !recording_.isUnclippedBefore(still)) --still;
    const bool underHolds = underValid_ && sameOutput && recording_.commonPrefix(under_) >= underCut_;
    if (!underHolds) {
        underValid_ = false;
        // A cut is made only where the same one held in the last frame too, so a
        // frame where everything moves never pays for a picture it drops again.
        bool steady = still >= kStillUnderDraws && still == lastStill_ && cachesStillUnderlay_;
        lastStill_ = still;
        if (steady && (underTarget_ || (underTarget_ = makeTarget()))) {
            drawRecording(recording_, underTarget_, 0, still);
            under_ = recording_;
            underCut_ = still;
            underValid_ = true;
            ++underBuilds_;
        }
    }
    if (!underValid_) {
        drawRecording(recording_, output);
        return;
    }
    SDL_SetRenderTarget(renderer_, output);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetTextureBlendMode(underTarget_, SDL_BLENDMODE_NONE);
    SDL_SetTextureAlphaMod(underTarget_, 255);
    SDL_RenderCopy(renderer_, underTarget_, nullptr, nullptr);
    drawRecording(recording_, output, underCut_, recording_.commandCount(), false);
}

void Renderer::drawRecording(const FrameRecording& frame, SDL_Texture* target, size_t from, size_t to, bool clear) {
    SDL_SetRenderTarget(renderer_, target);
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (clear) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
    // What lies outside the visible area (a panel waiting off screen, a
    // dialog sliding in) stays out of the bars around it.
    clips_.assign(1, viewportClip_);
    applyClip();
    additive_ = false;
    frame.replay(*this, from, std::min(to, frame.commandCount()));
    clips_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void Renderer::drawScene(Scene* scene, SDL_Texture* target) {
    FrameRecording frame;
    record(scene, frame);
    drawRecording(frame, target);
}

void Renderer::destroyUpload(void* handle) {
    auto* upload = static_cast<Upload*>(handle);
    upload->owner->uploads_.erase(upload);
    if (upload->texture) SDL_DestroyTexture(upload->texture);
    delete upload;
}

SDL_Texture* Renderer::textureFor(Texture2D* texture) {
    auto* upload = static_cast<Upload*>(texture->getRendererHandle());
    // Null for a picture that failed before: it is not tried (nor reported)
    // again until its pixels change.
    if (upload && upload->owner == this) return upload->texture;
    SDL_Surface* surface = texture->surfaceForUpload();
    SDL_Texture* t = surface ? SDL_CreateTextureFromSurface(renderer_, surface) : nullptr;
    if (t) {
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    } else {
        log("Renderer: cannot upload picture \"%s\" (%d x %d): %s; it is not drawn", texture->getPath().c_str(),
            texture->getPixelsWide(), texture->getPixelsHigh(), surface ? SDL_GetError() : "no pixels");
    }
    upload = new Upload{t, this};
    texture->setRendererHandle(upload, &Renderer::destroyUpload);
    uploads_[upload] = texture;
    // The GPU copy is the one drawn from; the file can give the pixels again.
    if (t) texture->releaseSurface();
    return t;
}

void Renderer::drawTriangles(Texture2D* texture, const DrawVertex* vertices, int vertexCount, const int* indices,
                             int indexCount) {
    if (!vertices || vertexCount <= 0) return;
    if (!clips_.empty() && (clips_.back().w <= 0 || clips_.back().h <= 0)) return;
    SDL_Texture* t = nullptr;
    if (texture) {
        t = textureFor(texture);
        if (!t) return;
    }
    SDL_BlendMode mode = additive_ ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    // An opaque picture (or fill) at full opacity replaces what is under it:
    // blending would give the same pixels at the cost of reading them.
    if (!additive_ && (!texture || texture->isOpaque())) {
        bool covers = true;
        for (int i = 0; i < vertexCount && covers; ++i) covers = vertices[i].color.a == 255;
        if (covers) mode = SDL_BLENDMODE_NONE;
    }
    if (t) {
        SDL_SetTextureBlendMode(t, mode);
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, mode);
    }
    positions_.resize(static_cast<size_t>(vertexCount) * 2);
    texCoords_.resize(static_cast<size_t>(vertexCount) * 2);
    for (int i = 0; i < vertexCount; ++i) {
        Point p = designToPixels_.apply(vertices[i].position);
        positions_[2 * i] = p.x;
        positions_[2 * i + 1] = p.y;
        // SDL refuses the whole draw for a coordinate past the picture's
        // edge, and a rectangle worked out in floats can end a hair beyond it
        // (a text rasterised at 0.615 pixels a unit).
        texCoords_[2 * i] = std::clamp(vertices[i].texCoord.x, 0.0f, 1.0f);
        texCoords_[2 * i + 1] = std::clamp(vertices[i].texCoord.y, 0.0f, 1.0f);
    }
    ++draws_;
    if (software_) {
        software_->draw(renderer_, t, positions_.data(), texCoords_.data(), vertices, vertexCount, indices,
                        indices ? indexCount : 0);
        return;
    }
    static_assert(sizeof(Color4B) == sizeof(SDL_Color), "vertex colours are passed to SDL as they are");
    const int stride = static_cast<int>(sizeof(DrawVertex));
    SDL_RenderGeometryRaw(renderer_, t, positions_.data(), 2 * sizeof(float),
                          reinterpret_cast<const SDL_Color*>(&vertices[0].color), stride, texCoords_.data(),
                          2 * sizeof(float), vertexCount, indices, indices ? indexCount : 0, sizeof(int));
}

void Renderer::pushClip(const Rectangle& worldRect) {
    Rectangle r = designToPixels_.applyToRect(worldRect);
    int x0 = static_cast<int>(std::floor(r.getMinX())), y0 = static_cast<int>(std::floor(r.getMinY()));
    int x1 = static_cast<int>(std::ceil(r.getMaxX())), y1 = static_cast<int>(std::ceil(r.getMaxY()));
    if (!clips_.empty()) {
        const ClipRect& outer = clips_.back();
        x0 = std::max(x0, outer.x);
        y0 = std::max(y0, outer.y);
        x1 = std::min(x1, outer.x + outer.w);
        y1 = std::min(y1, outer.y + outer.h);
    }
    clips_.push_back({x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)});
    applyClip();
}

void Renderer::popClip() {
    // The viewport's own clip stays.
    if (clips_.size() <= 1) return;
    clips_.pop_back();
    applyClip();
}

void Renderer::applyClip() {
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const ClipRect& c = clips_.back();
    SDL_Rect rect{c.x, c.y, c.w, c.h};
    SDL_RenderSetClipRect(renderer_, &rect);
}

// A window's back buffer is gone once presented: its last frame is drawn
// again, into a target, when a picture of it is asked for. Nothing has moved
// since, so it is the same frame.
SDL_Texture* Renderer::heldFrame() {
    if (frameHeld_ || !showsWindow_) return frame_;
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    if (!frame_) frame_ = makeTarget();
    if (!frame_) return nullptr;
    if (shownValid_) {
        placeDesign();
        drawRecording(shown_, frame_);
    } else {
        drawFrame(scene, frame_);
    }
    SDL_SetRenderTarget(renderer_, nullptr);
    frameHeld_ = true;
    return frame_;
}

SDL_Surface* Renderer::captureFrame() {
    if (!heldFrame()) return nullptr;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return nullptr;
    SDL_SetRenderTarget(renderer_, frame_);
    int rc = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels, surface->pitch);
    SDL_SetRenderTarget(renderer_, nullptr);
    if (rc != 0) {
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return surface;
}

Color4B Renderer::readPixel(int x, int y) {
    Color4B pixel(0, 0, 0, 0);
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || !heldFrame()) return pixel;
    SDL_Rect rect{x, y, 1, 1};
    SDL_SetRenderTarget(renderer_, frame_);
    SDL_RenderReadPixels(renderer_, &rect, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
    SDL_SetRenderTarget(renderer_, nullptr);
    return pixel;
}

bool Renderer::saveScreenshot(const std::string& path) {
    SDL_Surface* surface = captureFrame();
    bool ok = surface && IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok) log("Renderer: cannot save the screenshot \"%s\": %s", path.c_str(), SDL_GetError());
    if (surface) SDL_FreeSurface(surface);
    return ok;
}

}  // namespace engine
