/*
 * Keeps a list of ageing world-space points and turns it into a strip of triangles. init schedules
 * update, which ages the points, drops faded ones from the front and appends the node's present
 * place once it has moved far enough. draw leaves the list alone and builds two vertices per
 * point, one on either side of the trail.
 */
#include "engine/scene/motion_streak.h"

#include <algorithm>

#include "engine/render/texture_cache.h"
#include "engine/scene/draw_context.h"

namespace engine {

MotionStreak* MotionStreak::create(float fadeSeconds, float minSegment, float strokeWidth, const Color3B& color,
                                   const std::string& texturePath) {
    return createAutoreleased<MotionStreak>(fadeSeconds, minSegment, strokeWidth, color, texturePath);
}

bool MotionStreak::init(float fadeSeconds, float minSegment, float strokeWidth, const Color3B& color,
                        const std::string& texturePath) {
    fadeSeconds_ = fadeSeconds;
    minSegment_ = minSegment;
    strokeWidth_ = strokeWidth;
    setColor(color);
    if (!texturePath.empty()) texture_ = TextureCache::getInstance()->addImage(texturePath);
    scheduleUpdate();
    return true;
}

void MotionStreak::reset() {
    points_.clear();
    // Makes the next update add a point without testing the distance.
    hasLast_ = false;
}

void MotionStreak::update(float dt) {
    for (TrailPoint& p : points_) p.age += dt;
    // Points are in the order they came, so the faded ones are at the front.
    auto faded = std::find_if(points_.begin(), points_.end(),
                              [this](const TrailPoint& p) { return p.age < fadeSeconds_; });
    points_.erase(points_.begin(), faded);

    // The position is in the parent's space, so the parent converts it; without a parent it is
    // taken as world space.
    Point here = getParent() ? getParent()->convertToWorldSpace(getPosition()) : getPosition();
    if (!hasLast_ || here.getDistance(last_) > minSegment_) {
        points_.push_back({here, 0});
        last_ = here;
        hasLast_ = true;
    }
}

void MotionStreak::draw(DrawContext& context, const DrawState& state) {
    const int n = static_cast<int>(points_.size());
    // Two points are needed for a segment, and this also keeps the divisions by fadeSeconds_ and n
    // - 1 below from dividing by zero.
    if (n < 2 || fadeSeconds_ <= 0) return;
    std::vector<DrawVertex> vertices;
    vertices.reserve(2 * n);
    for (int i = 0; i < n; ++i) {
        const Point& p = points_[i].position;
        // Across the trail: perpendicular to the way it runs through this point.
        Point along = points_[std::min(i + 1, n - 1)].position - points_[std::max(i - 1, 0)].position;
        // A trail running along (10, 0) has the normal (0, 1); a stroke width of 8 then puts the
        // two vertices 4 above and 4 below the point.
        Point side = Point(-along.y, along.x).getNormalized() * (strokeWidth_ / 2);
        float life = std::clamp(1 - points_[i].age / fadeSeconds_, 0.0f, 1.0f);
        Color4B color = DrawContext::tint(state, Color4B(255, 255, 255, static_cast<unsigned char>(255 * life)));
        float v = static_cast<float>(i) / static_cast<float>(n - 1);
        vertices.push_back({p + side, {0, v}, color});
        vertices.push_back({p - side, {1, v}, color});
    }
    std::vector<int> indices;
    indices.reserve(6 * (n - 1));
    for (int i = 0; i + 1 < n; ++i) {
        int a = 2 * i;
        // Points i and i + 1 own vertices a to a + 3, and the two triangles share the edge a + 1,
        // a + 2. Three points make 6 vertices and 12 indices.
        indices.insert(indices.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
    }
    context.drawTriangles(texture_.get(), vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                          static_cast<int>(indices.size()));
}

}  // namespace engine
