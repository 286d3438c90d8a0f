/*
 * Supplies a clock, a static wall node and grid positions, the last two measured from the
 * director's visible size.
 */
#include "game/field_setup.h"

#include <sys/time.h>

#include "engine/base/clock.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_material.h"
#include "engine/runtime/director.h"
#include "engine/scene/node.h"

namespace field_setup {

namespace {

const engine::PhysicsMaterial kWallMaterial(0, 0.5f, 0);
constexpr float kWallBorder = 3;

}  // namespace

double wallClock() {
    struct timeval now {};
    engine::gettimeofday(&now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_usec / 1000) / 1000.0;
}

// Only the size of `area` is used; its origin does not move the walls off the middle of the
// screen.
engine::Node* createWalls(const engine::Rectangle& area) {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    engine::Node* walls = engine::Node::create();
    walls->setAnchorPoint({0.5f, 0.5f});
    walls->setPosition(visible.width / 2, visible.height / 2);
    engine::PhysicsBody* box = engine::PhysicsBody::createEdgeBox(area.size, kWallMaterial, kWallBorder);
    box->setDynamic(false);
    box->setRotationEnable(false);
    walls->setPhysicsBody(box);
    return walls;
}

engine::Point gridSpot(int i) {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const int cellWidth = static_cast<int>(visible.width / 6);
    const int cellHeight = static_cast<int>(visible.height / 5);
    // Counting from 1 leaves a margin on each side. On a 1200 x 1000 screen the cells are 200 x
    // 200, so i = 7 lands in column 3, row 2: (600, 400).
    return {static_cast<float>((i % 5 + 1) * cellWidth), static_cast<float>((i / 5 + 1) * cellHeight)};
}

}  // namespace field_setup
