#pragma once

#include <string>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"

namespace engine {

enum class ResolutionPolicy { FixedHeight };

struct GLContextAttributes {
    int redBits = 8;
    int greenBits = 8;
    int blueBits = 8;
    int alphaBits = 8;
    int depthBits = 24;
    int stencilBits = 8;
};

// Where the visible design area lands on the drawing surface: a rectangle in
// surface pixels (origin top-left, y down) and the pixels per design unit.
struct Viewport {
    Rectangle pixels;
    float scale = 1;

    bool operator==(const Viewport& o) const { return pixels == o.pixels && scale == o.scale; }
    bool operator!=(const Viewport& o) const { return !(*this == o); }
};

// The drawing surface's geometry, the one place that maps design units to
// pixels and back (drawing, touches, text rasterised at its on-screen size).
//
// The frame size is the surface the scenes are laid out for: under the
// fixed-height policy the design height fills it and the visible width
// follows its aspect ratio. Every layer computes its positions from that
// visible size when it is built, so it stays as it is for the whole run: a
// surface that changes size later (a resized, maximised or fullscreen
// window) gets the whole visible area fitted into it, as large as it goes
// and centred, with black bars on the two sides it does not fill.
class GLView : public Ref {
public:
    // Posted on the director's dispatcher whenever the viewport changes;
    // the payload is the GLView.
    static const std::string VIEWPORT_CHANGED;

    static GLView* create(const std::string& title);
    bool init(const std::string& title);

    static void setGLContextAttributes(const GLContextAttributes& attributes);
    static GLContextAttributes getGLContextAttributes();

    const std::string& getTitle() const { return title_; }
    // The frame the scenes are laid out for; the surface takes this size too.
    void setFrameSize(float width, float height);
    Size getFrameSize() const { return frame_; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size getDesignResolutionSize() const { return design_; }
    Size getVisibleSize() const { return visible_; }
    Point getVisibleOrigin() const { return {0, 0}; }

    // The surface now, in pixels: the layout stays, the viewport follows.
    // Sizes below one pixel are taken as one.
    void setSurfaceSize(float width, float height);
    Size getSurfaceSize() const { return surface_; }

    const Viewport& getViewport() const { return viewport_; }
    // Surface pixels per design unit.
    float getScale() const { return viewport_.scale; }
    // Design coordinates (origin bottom-left, y up) to surface pixels.
    AffineTransform getDesignToSurface() const;
    // A point in surface pixels to design coordinates, held inside the
    // visible area: a pointer in a bar or past the edge acts as a finger on
    // the screen's edge.
    Point convertFramePointToDesign(float x, float y) const;
    // Whether a surface point lies on the drawn scene (not in a bar).
    bool isFramePointInViewport(float x, float y) const;

private:
    void updateVisible();
    void updateViewport();

    std::string title_;
    Size frame_{1300, 621};
    Size surface_{1300, 621};
    Size design_{2208, 1242};
    Size visible_{2600, 1242};
    Viewport viewport_{{0, 0, 1300, 621}, 0.5f};
};

}  // namespace engine
