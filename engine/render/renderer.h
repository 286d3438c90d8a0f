#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/frame_recording.h"
#include "engine/runtime/director.h"
#include "engine/scene/draw_context.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace engine {

class SoftwareGeometry;

// Draws the running scene with SDL's renderer: every node as textured
// triangles, so any affine transform is right. A window is drawn into
// directly; offscreen, each frame goes into a target texture of the output's
// size, which a screenshot reads back (a window's last frame is drawn again
// into one when a picture of it is asked for). Design coordinates (y up) map onto the output by the GL view's
// scale (y down); without a view one design unit is one pixel.
//
// Two kinds: a window (OpenGL where the machine has it, else SDL's software
// renderer), and offscreen (SDL's "offscreen" video driver with its OpenGL
// renderer over EGL, no display needed; the software renderer only when that
// fails). Logic-only runs use no renderer at all.
//
// Pictures reach the GPU lazily, on their first draw (main thread only).
//
// Each frame is first recorded (what the scene visitor would draw); a frame
// whose recording equals the one on the output, on an output of the same
// size and scale, is not drawn again: the window (or the offscreen target)
// keeps its picture. A window whose picture the window system lost (exposed,
// shown again) is told so and draws its next frame whatever it holds.
class Renderer : public FrameRenderer, public DrawContext {
public:
    // Null (with a log line) when no window can be opened.
    static std::unique_ptr<Renderer> createWindow(const std::string& title, int width, int height);
    // Null (with a log line) when neither OpenGL nor software rendering works.
    static std::unique_ptr<Renderer> createOffscreen(int width, int height);
    // Offscreen on SDL's software renderer, the fallback of createOffscreen.
    static std::unique_ptr<Renderer> createSoftware(int width, int height);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // "opengl", "software", ...
    std::string getBackendName() const;
    // The window shown on screen; null offscreen.
    SDL_Window* getWindow() const { return showsWindow_ ? window_ : nullptr; }
    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }

    bool renderFrame(Scene* scene) override;
    // The output no longer shows the last frame: the next one is drawn.
    void forgetShownFrame() { shownValid_ = false; }

    // A window asks for its presents to wait for the display's refresh
    // (adaptive where the driver offers it: a late frame is shown at once
    // rather than a whole refresh later). True when the driver granted it;
    // whether presents really wait is for the frame loop to watch.
    bool followsDisplay() const { return swapInterval_ != 0; }
    // Seconds between the display's refreshes (1/60 when it does not say).
    double getDisplayInterval() const;

    // For tests and measurements: the draws the last drawn frame sent to SDL,
    // and how many frames were drawn so far.
    int getLastFrameDrawCount() const { return lastFrameDraws_; }
    unsigned long getDrawnFrameCount() const { return drawnFrames_; }

    // A frame's still first part (see drawChanged) is kept as a picture once
    // it holds this many draws.
    static constexpr size_t kStillUnderDraws = 16;
    // On by default; tests turn it off to compare.
    void setCachesStillUnderlay(bool on) { cachesStillUnderlay_ = on; }
    // How many times a still first part was drawn into its picture.
    unsigned long getStillUnderlayBuilds() const { return underBuilds_; }

    // The last frame, in output pixels (origin top-left). Reading waits for
    // the GPU to finish the frame.
    Color4B readPixel(int x, int y);
    // Saves the last frame as PNG; false (with a log line) when it cannot.
    bool saveScreenshot(const std::string& path);

    void drawTriangles(Texture2D* texture, const DrawVertex* vertices, int vertexCount, const int* indices,
                       int indexCount) override;
    void setAdditiveBlending(bool additive) override { additive_ = additive; }
    void pushClip(const Rectangle& worldRect) override;
    void popClip() override;

private:
    struct Upload;

    Renderer(SDL_Window* window, SDL_Renderer* renderer, SDL_Surface* softwareSurface, bool showsWindow, int width,
             int height);
    static void destroyUpload(void* handle);

    void fitTargetsToOutput();
    void requestDisplaySync();
    SDL_Texture* makeTarget() const;
    // The frame, a cross-fade's two scenes included, into the output (null: the window).
    void drawFrame(Scene* scene, SDL_Texture* output);
    void drawScene(Scene* scene, SDL_Texture* target);
    // The design-to-output mapping of this frame.
    void placeDesign();
    void record(Scene* scene, FrameRecording& into) const;
    // The commands [from, to) of a frame into a target, cleared to black first unless told not to.
    void drawRecording(const FrameRecording& frame, SDL_Texture* target, size_t from = 0,
                       size_t to = static_cast<size_t>(-1), bool clear = true);
    // The recorded frame, which differs from the one shown, into the output.
    void drawChanged(SDL_Texture* output);
    // After drawing: the window presented, or the offscreen frame finished.
    void showDrawn();
    // The target holding the last frame, drawn again for a window; null when there is none.
    SDL_Texture* heldFrame();
    SDL_Texture* textureFor(Texture2D* texture);
    void applyClip();
    SDL_Surface* captureFrame();
    void finishFrame();

    // The window exists (shown or hidden) whenever SDL video was started for it.
    SDL_Window* window_;
    SDL_Renderer* renderer_;
    // The output of the offscreen software fallback.
    SDL_Surface* softwareSurface_;
    bool showsWindow_;
    int width_;
    int height_;
    // The offscreen output; for a window, made only for pictures of it.
    SDL_Texture* frame_ = nullptr;
    // Whether frame_ holds the last frame.
    bool frameHeld_ = false;
    // The outgoing scene of a cross-fade, drawn apart and then blended.
    SDL_Texture* fadeOut_ = nullptr;

    AffineTransform designToPixels_;
    // The frame being made, and the one the output shows (when shownValid_),
    // with the mapping and size it was drawn at.
    FrameRecording recording_;
    FrameRecording shown_;
    bool shownValid_ = false;
    AffineTransform shownMapping_;
    int shownWidth_ = 0, shownHeight_ = 0;
    // The still first part of the frames: its picture, the frame it was
    // drawn from and how many of its commands it holds.
    SDL_Texture* underTarget_ = nullptr;
    FrameRecording under_;
    size_t underCut_ = 0;
    bool underValid_ = false;
    size_t lastStill_ = 0;
    bool cachesStillUnderlay_ = true;
    unsigned long underBuilds_ = 0;
    bool additive_ = false;
    struct ClipRect {
        int x, y, w, h;
    };
    // The viewport's clip first, then the nodes' own.
    std::vector<ClipRect> clips_;
    ClipRect viewportClip_{0, 0, 0, 0};
    // Vertex positions in output pixels, made afresh for each draw.
    std::vector<float> positions_;
    // Their texture coordinates, held on the picture.
    std::vector<float> texCoords_;
    // Every texture this renderer uploaded, so that it can take its copies
    // back before it goes.
    std::unordered_map<Upload*, Texture2D*> uploads_;
    // On SDL's software renderer, what its triangles go through.
    std::unique_ptr<SoftwareGeometry> software_;
    // OpenGL's glFinish, when the renderer draws with OpenGL.
    void (*glFinish_)() = nullptr;
    int swapInterval_ = 0;
    int draws_ = 0;
    int lastFrameDraws_ = 0;
    unsigned long drawnFrames_ = 0;
};

}  // namespace engine
