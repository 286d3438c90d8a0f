#pragma once

#include <vector>

#include "engine/base/geometry.h"
#include "engine/scene/layer.h"

namespace engine {
class Sprite;
}

// The chain the player drags across the play field: one fixed segment per
// link, each a static physics box that free candies bounce off, and the live
// segment from the last chain point to the finger. It also answers the two
// questions of the catch rules: is a point on the live segment, and is it
// inside the closed chain.
class Line : public engine::Layer {
public:
    static Line* create();
    ~Line() override;
    bool init() override;

    // Moves the live end to the finger; nothing while there are no points.
    void drawing(const engine::Point& p);
    // Appends a chain point and draws the fixed segment to it.
    void drawNode(const engine::Point& p, int kind);
    // Draws the fixed segment between the last two points.
    void drawFact(int kind);
    // Clears the whole line.
    void drawEnd();

    // Whether q lies on the live segment: within a thin ellipse around it.
    bool isWebify(const engine::Point& q) const;
    // Whether q lies inside the polygon of the chain points (even-odd rule).
    bool isRounded(const engine::Point& q) const;
    // Every fixed segment waits 1 s, fades out over 1 s and removes itself.
    void effect();
    // Whether the chain closes on its first point.
    bool isSynezesis() const;
    static bool isPointInPolygon(const engine::Point& q, const std::vector<engine::Point>& polygon);

    const std::vector<engine::Point>& getPoints() const { return points_; }

private:
    std::vector<engine::Point> points_;
    engine::Point finger_;
    engine::Sprite* live_ = nullptr;
    engine::Sprite* specialLive_ = nullptr;
    engine::Layer* segments_ = nullptr;
    int pictureWidth_ = 0;
    // The length of the rounded end of a segment picture.
    const int cap_ = 24;
    const int joinTolerance_ = 15;
    bool special_ = false;
};
