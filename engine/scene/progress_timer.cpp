/*
 * Draws the radial gauge by cutting the node's box to a pie slice and texturing that slice.
 * Creation ends in init, which takes the texture and sizes the node to it; draw then reads the
 * current percentage and size afresh. An empty gauge draws nothing and a full one is a plain quad.
 * Anything between becomes a triangle fan, built around the centre first and then moved into node
 * space.
 */
#include "engine/scene/progress_timer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/base/log.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/draw_context.h"

namespace engine {

namespace {

constexpr double kTurn = 2 * std::numbers::pi;

// Clockwise angle from straight up of an offset from the centre, in [0, 2 pi).
double clockAngle(const Point& offset) {
    // With x given before y, atan2 measures from straight up and grows clockwise. A corner at
    // (-50, 50) gives -pi/4, which the next line turns into 7 pi/4.
    double a = std::atan2(offset.x, offset.y);
    return a < 0 ? a + kTurn : a;
}

}  // namespace

ProgressTimer* ProgressTimer::create(Texture2D* texture) { return createAutoreleased<ProgressTimer>(texture); }

ProgressTimer* ProgressTimer::create(const std::string& picture) {
    return create(TextureCache::getInstance()->addImage(picture));
}

bool ProgressTimer::init(Texture2D* texture) {
    if (!texture) {
        log("ProgressTimer: no picture to show");
        return false;
    }
    texture_ = texture;
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(texture->getContentSize());
    return true;
}

void ProgressTimer::draw(DrawContext& context, const DrawState& state) {
    const Size& size = getContentSize();
    // The size test also protects the divisions by width and height further down.
    if (percentage_ <= 0 || size.width <= 0 || size.height <= 0) return;
    const Rectangle whole(0, 0, size.width, size.height);
    // Handling full values here keeps the sweep below strictly between 0 and one turn.
    if (percentage_ >= 100) {
        context.drawTexturedQuad(state, texture_.get(), Rectangle(Point(), texture_->getContentSize()), whole);
        return;
    }
    Color4B color = DrawContext::tint(state, Color4B::WHITE);
    if (color.a == 0) return;

    // A fan from the centre along the border, clockwise from the top middle.
    const float hw = size.width / 2, hh = size.height / 2;
    const double sweep = percentage_ / 100.0 * kTurn;
    std::vector<Point> fan = {{0, 0}, {0, hh}};
    for (Point corner : {Point(hw, hh), Point(hw, -hh), Point(-hw, -hh), Point(-hw, hh)}) {
        // Strictly less, so a corner lying on the end ray isn't added here; the ray's own point
        // covers it. At 25 percent of a 100 by 100 box the sweep is pi/2, so only the corner (50,
        // 50), at pi/4, goes in.
        if (clockAngle(corner) < sweep) fan.push_back(corner);
    }
    Point ray(static_cast<float>(std::sin(sweep)), static_cast<float>(std::cos(sweep)));
    // Stretches the unit ray to the nearer border. A component close to zero never reaches its
    // border, so it counts as infinitely far and the other one decides; both can't be tiny at
    // once. At 25 percent of a 100 by 100 box the reach is 50 and the last point is about (50, 0).
    float reach = std::min(std::abs(ray.x) > 1e-6f ? hw / std::abs(ray.x) : INFINITY,
                           std::abs(ray.y) > 1e-6f ? hh / std::abs(ray.y) : INFINITY);
    fan.push_back(ray * reach);

    std::vector<DrawVertex> vertices;
    vertices.reserve(fan.size());
    for (const Point& offset : fan) {
        // Moves the origin from the centre to the bottom left. In a 100 by 50 box the top middle
        // (0, 25) becomes (50, 50), which is texture coordinate (0.5, 0).
        Point local(offset.x + hw, offset.y + hh);
        // Texture rows go down, node space goes up.
        vertices.push_back({state.transform.apply(local), {local.x / size.width, 1 - local.y / size.height}, color});
    }
    std::vector<int> indices;
    for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i) {
        // Each triangle joins the centre, vertex 0, to two neighbouring border points, so four
        // vertices give {0, 1, 2} and {0, 2, 3}.
        indices.insert(indices.end(), {0, i, i + 1});
    }
    context.drawTriangles(texture_.get(), vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                          static_cast<int>(indices.size()));
}

}  // namespace engine
