#pragma once

#include <string>

#include "engine/base/geometry.h"
#include "engine/base/ref_vector.h"
#include "engine/scene/layer.h"
#include "engine/ui/widget.h"

namespace engine {
class PhysicsWorld;
class Scene;
namespace ui {
class Timeline;
}
}  // namespace engine

class Background;
class Fish;
class Line;

// A one-gesture exercise of the tutorial: frozen candies under an
// instruction, one chain or loop by the play field's rules, a judgement, and
// a second later the next tutorial scene.
class NewbieTeach : public engine::Layer {
public:
    enum TeachLevel {
        // Link the three candies of one colour.
        LINE = 0,
        // Close a loop through four candies of one colour around two others.
        ROUND = 1,
    };

    // A new physics scene without gravity holding an exercise of `level`.
    static engine::Scene* createScene(TeachLevel level);
    // On `world`, its scene's: the candy layouts freeze it.
    static NewbieTeach* create(TeachLevel level, engine::PhysicsWorld* world);
    NewbieTeach();
    ~NewbieTeach() override;
    using Layer::init;
    bool init(TeachLevel level, engine::PhysicsWorld* world);
    void update(float dt) override;

    void addFish(int id, int kind, int x, int y, const std::string& letter, bool grow);
    void addLineFish();
    void addClicleFish();

    void catching(const engine::Point& point);
    void catchRound();
    void catchEnd(const engine::Point& point);
    Fish* getFishByPoint(const engine::Point& point) const;
    Fish* getFishByPoint(const engine::Point& point, Fish* first) const;

    void FinishTeach();
    void skip(engine::ui::Widget* sender, engine::ui::Widget::TouchEventType type);

    TeachLevel getLevel() const { return level; }
    bool isSuccess() const { return success; }
    bool isJudged() const { return judged; }
    bool isTouching() const { return touching; }
    const engine::RefVector<Fish>& getBoard() const { return board; }
    const engine::RefVector<Fish>& getChain() const { return chain; }
    Line* getLine() const { return line; }

private:
    void listenToTouches();
    // Every candy layout first freezes the world: the candies never move.
    void freezeWorld();

    Background* background = nullptr;
    engine::PhysicsWorld* world = nullptr;
    TeachLevel level = LINE;
    const int normalSpeed = 1;
    const int frozenSpeed = 0;
    const int fastSpeed = 4;
    engine::Layer* flyLayer = nullptr;
    engine::Layer* candyLayer = nullptr;
    Line* line = nullptr;
    engine::RefVector<Fish> board;
    engine::RefVector<Fish> chain;
    engine::Point touchPoint;
    bool success = false;
    bool judged = false;
    engine::Node* teachLayout = nullptr;
    engine::ui::Timeline* teachTimeline = nullptr;
    bool touching = false;
    engine::Size visibleSize;
    // The next scene, built at the judgement and held until the change.
    engine::RefPtr<engine::Scene> nextScene;
};
