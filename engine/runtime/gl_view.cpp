/*
 * Fits the design area into the drawing surface and converts points between the two. Changes flow
 * one way: frame and design sizes give visible_, and visible_ with the surface size gives
 * viewport_, which the conversions read. setFrameSize() also resets the surface, so a differing
 * setSurfaceSize() has to come after it.
 */
#include "engine/runtime/gl_view.h"

#include <algorithm>
#include <cmath>

#include "engine/event/event_dispatcher.h"
#include "engine/runtime/director.h"

namespace engine {

namespace {
GLContextAttributes& contextAttributes() {
    static GLContextAttributes attributes;
    return attributes;
}
}  // namespace

const std::string GLView::VIEWPORT_CHANGED = "engine_viewport_changed";

GLView* GLView::create(const std::string& title) { return createAutoreleased<GLView>(title); }

bool GLView::init(const std::string& title) {
    title_ = title;
    updateVisible();
    return true;
}

void GLView::setGLContextAttributes(const GLContextAttributes& attributes) { contextAttributes() = attributes; }

GLContextAttributes GLView::getGLContextAttributes() { return contextAttributes(); }

void GLView::setFrameSize(float width, float height) {
    frame_ = {width, height};
    surface_ = frame_;
    updateVisible();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy) {
    design_ = {width, height};
    updateVisible();
}

void GLView::setSurfaceSize(float width, float height) {
    surface_ = {std::max(width, 1.0f), std::max(height, 1.0f)};
    updateViewport();
}

void GLView::updateVisible() {
    // A 1300 x 621 frame with design height 1242 gives a visible width of 1300 * 1242 / 621 =
    // 2600.
    if (frame_.height > 0 && design_.height > 0) visible_ = {frame_.width * design_.height / frame_.height, design_.height};
    updateViewport();
}

void GLView::updateViewport() {
    Viewport fitted;
    if (visible_.width > 0 && visible_.height > 0) {
        // The smaller ratio keeps everything in view: 2600 x 1242 on a 1300 x 1000 surface gives
        // min(0.5, 0.805) = 0.5, a drawn height of 621 and a top bar of floor(189.5) = 189.
        fitted.scale = std::min(surface_.width / visible_.width, surface_.height / visible_.height);
        Size drawn = visible_ * fitted.scale;
        // Whole-pixel bars, so the scene's edges stay sharp.
        fitted.pixels = {std::floor((surface_.width - drawn.width) / 2), std::floor((surface_.height - drawn.height) / 2),
                         drawn.width, drawn.height};
    }
    // Setting the same sizes again posts no event.
    if (fitted == viewport_) return;
    viewport_ = fitted;
    Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(VIEWPORT_CHANGED, this);
}

AffineTransform GLView::getDesignToSurface() const {
    const Rectangle& r = viewport_.pixels;
    const float s = viewport_.scale;
    // Design y points up and surface y down, hence -s and an offset from the bottom edge.
    return {s, 0, 0, -s, r.getMinX(), r.getMaxY()};
}

Point GLView::convertFramePointToDesign(float x, float y) const {
    const Rectangle& r = viewport_.pixels;
    const float s = viewport_.scale > 0 ? viewport_.scale : 1;
    Point p{(x - r.getMinX()) / s, (r.getMaxY() - y) / s};
    return {std::clamp(p.x, 0.0f, visible_.width), std::clamp(p.y, 0.0f, visible_.height)};
}

bool GLView::isFramePointInViewport(float x, float y) const {
    const Rectangle& r = viewport_.pixels;
    // The right and bottom edges are exclusive.
    return x >= r.getMinX() && x < r.getMaxX() && y >= r.getMinY() && y < r.getMaxY();
}

}  // namespace engine
