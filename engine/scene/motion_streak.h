#pragma once

#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/render/texture_2d.h"
#include "engine/scene/node.h"

namespace engine {

// A fading trail behind a moving point. Each frame, when the node's position
// (taken in world space) has moved farther than the minimum segment from the
// last trail point, a new point is added; every point fades out over the fade
// time and is then dropped. The trail is drawn as a textured strip of the
// stroke width in world space, the picture across the strip, tinted by the
// node's colour (the colour given at creation) and opacity.
class MotionStreak : public Node {
public:
    static MotionStreak* create(float fadeSeconds, float minSegment, float strokeWidth, const Color3B& color,
                                const std::string& texturePath);

    using Node::init;
    bool init(float fadeSeconds, float minSegment, float strokeWidth, const Color3B& color,
              const std::string& texturePath);

    // Forgets the trail: the next frame starts a new one where the node is.
    void reset();

    void update(float dt) override;
    void draw(DrawContext& context, const DrawState& state) override;

private:
    struct TrailPoint {
        Point position;
        float age = 0;
    };

    float fadeSeconds_ = 0;
    float minSegment_ = 0;
    float strokeWidth_ = 0;
    RefPtr<Texture2D> texture_;
    std::vector<TrailPoint> points_;
    // The last point added: the trail grows from here even after it faded.
    Point last_;
    bool hasLast_ = false;
};

}  // namespace engine
