/*
 * Draws a chain as fixed links plus one live segment stretched to the finger, and tests points
 * against that live segment and the polygon of chain points. The tests read what the drawing calls
 * wrote: drawNode() appends to points_ and drawing() stores the finger, so an answer holds for the
 * finger position last drawn. drawEnd() resets points, links and live pictures together.
 */
#include "game/chain_line.h"

#include <algorithm>
#include <cmath>

#include "cache/fish.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/physics/physics_body.h"
#include "engine/scene/sprite.h"

namespace {

constexpr float kDegreesPerRadian = 180.0f / 3.14159265358979f;
// How thick a link's obstacle is, whatever its picture looks like.
constexpr float kSegmentThickness = 20;
constexpr float kSegmentScaleY = 0.8f;
const engine::PhysicsMaterial kSegmentMaterial(0.1f, 0.5f, 0.5f);

}  // namespace

Line* Line::create() { return engine::createAutoreleased<Line>(); }

Line::~Line() = default;

bool Line::init() {
    if (!Layer::init()) return false;
    special_ = false;
    segments_ = engine::Layer::create();
    addChild(segments_, 1);

    live_ = engine::Sprite::create("pic/candy/candy_tiao.png");
    addChild(live_, 2);
    pictureWidth_ = static_cast<int>(live_->getContentSize().width);
    // The anchor sits where the rounded end meets the straight part, so the
    // cap reaches back over the last candy.
    const engine::Point anchor(static_cast<float>(cap_) / static_cast<float>(pictureWidth_), 0.5f);
    live_->setAnchorPoint(anchor);
    live_->setVisible(false);
    live_->setScaleY(kSegmentScaleY);

    specialLive_ = cache::Fish::getInstance()->getLine(-1);
    addChild(specialLive_, 2);
    specialLive_->setAnchorPoint(anchor);
    specialLive_->setVisible(false);
    return true;
}

void Line::drawing(const engine::Point& p) {
    if (points_.empty()) return;
    finger_ = p;
    engine::Sprite* sprite = special_ ? specialLive_ : live_;
    const engine::Point& a = points_.back();
    float d = p.getDistance(a);
    float theta = std::atan2(p.y - a.y, p.x - a.x);
    sprite->setPosition(a);
    sprite->setVisible(true);
    // Nodes turn clockwise; the angle is counter-clockwise.
    sprite->setRotation(-theta * kDegreesPerRadian);
    sprite->setScaleX(d / static_cast<float>(pictureWidth_));
}

void Line::drawNode(const engine::Point& p, int kind) {
    // Appended before drawFact(), which takes the last two points as its link; the first node of a
    // chain therefore adds none.
    points_.push_back(p);
    engine::Sprite* look = cache::Fish::getInstance()->getLine(kind);
    live_->setTexture(look->getTexture());
    live_->setColor(look->getColor());
    if (kind == -1) special_ = true;
    drawFact(kind);
}

void Line::drawFact(int kind) {
    auto* fish = cache::Fish::getInstance();
    engine::Sprite* left = fish->getLine(kind);
    engine::Sprite* right = fish->getLine(kind);
    left->setAnchorPoint({1, 0.5f});
    right->setAnchorPoint({1, 0.5f});
    // Mirrored, so the halves meet at their right-edge anchors in the middle of the link. With a
    // picture 124 wide each half has 100 of straight part, and a link of 300 gets the scale 300 /
    // 200 = 1.5.
    right->setScaleX(-1);
    if (points_.size() < 2) return;

    const engine::Point& a = points_[points_.size() - 1];
    const engine::Point& b = points_[points_.size() - 2];
    float d = a.getDistance(b);
    engine::Sprite* segment = engine::Sprite::create();
    segment->addChild(left);
    segment->addChild(right);
    segment->setPosition(a.getMidpoint(b));
    // The two halves' straight parts span exactly the link; their caps reach over the candies.
    segment->setScaleX(d / (2.0f * static_cast<float>(pictureWidth_ - cap_)));
    segment->setScaleY(kSegmentScaleY);

    // The box keeps its size in world units: bodies never follow their node's scale.
    engine::PhysicsBody* body = engine::PhysicsBody::createBox(engine::Size(d, kSegmentThickness), kSegmentMaterial);
    if (body) {
        body->setDynamic(false);
        body->setRotationEnable(false);
        segment->setPhysicsBody(body);
    }
    segment->setRotation(-std::atan2(a.y - b.y, a.x - b.x) * kDegreesPerRadian);
    segments_->addChild(segment);
}

void Line::drawEnd() {
    live_->setVisible(false);
    specialLive_->setVisible(false);
    special_ = false;
    segments_->removeAllChildren();
    points_.clear();
}

bool Line::isWebify(const engine::Point& q) const {
    if (!live_->isVisible() || points_.empty()) return false;
    const engine::Point& a = points_.back();
    // The detour through q may be less than 15 longer than the direct way. From (0,0) to a finger
    // at (100,0), q = (50,20) costs about 107.7 - 100 = 7.7 and joins; (50,30) costs about 16.6
    // and does not.
    return q.getDistance(a) + q.getDistance(finger_) - a.getDistance(finger_) < static_cast<float>(joinTolerance_);
}

bool Line::isRounded(const engine::Point& q) const { return isPointInPolygon(q, points_); }

// Counts the edges crossed by a ray from q towards larger x; an odd count means inside. In the
// square (0,0) to (10,10), the point (5,5) crosses only the edge at x = 10. An empty polygon skips
// the loop, so the modulo never sees n = 0.
bool Line::isPointInPolygon(const engine::Point& q, const std::vector<engine::Point>& polygon) {
    size_t n = polygon.size();
    bool inside = false;
    for (size_t i = 0; i < n; ++i) {
        const engine::Point& from = polygon[i];
        const engine::Point& to = polygon[(i + 1) % n];
        // Horizontal edges would divide by zero below. This also drops the zero-length edge of a
        // chain whose last point repeats its first.
        if (from.y == to.y) continue;
        // The lower end counts and the upper does not, so a ray through a corner shared by two
        // rising edges crosses once, not twice.
        if (q.y < std::min(from.y, to.y) || q.y >= std::max(from.y, to.y)) continue;
        double x = (double{q.y} - from.y) * (double{to.x} - from.x) / (double{to.y} - from.y) + from.x;
        if (x > static_cast<double>(q.x)) inside = !inside;
    }
    return inside;
}

// Leaves points_ as it is. A drawEnd() during the two seconds removes the fading links at once.
void Line::effect() {
    for (engine::Node* segment : segments_->getChildren()) {
        segment->runAction(engine::Sequence::create(engine::DelayTime::create(1), engine::FadeOut::create(1),
                                                    engine::RemoveSelf::create()));
    }
}

// Compares positions exactly; a chain of one point also answers true.
bool Line::isSynezesis() const { return !points_.empty() && points_.front() == points_.back(); }
