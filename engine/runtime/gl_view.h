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

// The drawing surface's geometry: the frame (window) size in pixels and the
// design resolution mapped onto it. Under the fixed-height policy the design
// height always fills the frame and the visible width follows the frame's
// aspect ratio.
class GLView : public Ref {
public:
    static GLView* create(const std::string& title);
    bool init(const std::string& title);

    static void setGLContextAttributes(const GLContextAttributes& attributes);
    static GLContextAttributes getGLContextAttributes();

    const std::string& getTitle() const { return title_; }
    void setFrameSize(float width, float height);
    Size getFrameSize() const { return frame_; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size getDesignResolutionSize() const { return design_; }

    // Frame pixels per design unit.
    float getScale() const { return scale_; }
    Size getVisibleSize() const { return visible_; }
    Point getVisibleOrigin() const { return {0, 0}; }
    // A point in frame pixels (origin top-left, y down) to design coordinates
    // (origin bottom-left, y up).
    Point convertFramePointToDesign(float x, float y) const;

private:
    void updateVisible();

    std::string title_;
    Size frame_{1300, 621};
    Size design_{2208, 1242};
    float scale_ = 0.5f;
    Size visible_{2600, 1242};
};

}  // namespace engine
