#include "engine/runtime/gl_view.h"

namespace engine {

namespace {
GLContextAttributes& contextAttributes() {
    static GLContextAttributes attributes;
    return attributes;
}
}  // namespace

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
    updateVisible();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy) {
    design_ = {width, height};
    updateVisible();
}

void GLView::updateVisible() {
    if (frame_.height <= 0 || design_.height <= 0) return;
    scale_ = frame_.height / design_.height;
    visible_ = {frame_.width / scale_, design_.height};
}

Point GLView::convertFramePointToDesign(float x, float y) const {
    return {x / scale_, (frame_.height - y) / scale_};
}

}  // namespace engine
