#include "tutorial/teach_entity.h"

#include <cmath>

#include "engine/base/random.h"
#include "game/field_setup.h"
#include "game/fish.h"

TeachEntity* TeachEntity::create(Level level, engine::PhysicsWorld* world) {
    return engine::createAutoreleased<TeachEntity>(level, world);
}

bool TeachEntity::init(Level level, engine::PhysicsWorld* world) {
    if (!Layer::init()) return false;
    level_ = level;
    if (!initField(world)) return false;
    reset();
    return true;
}

void TeachEntity::reset() {
    clearField();
    newBoard();
}

void TeachEntity::recoveryFish() {
    for (int i = 0; i < boardSize_; ++i) {
        const engine::Point spot = field_setup::gridSpot(i);
        // All four kinds from the first board on: no stage is read.
        const int kind = kinds_[static_cast<size_t>(engine::rand() % 4)];
        addFish(i, kind, static_cast<int>(spot.x), static_cast<int>(spot.y), "", true);
    }
}

void TeachEntity::addFish() { addFish(kinds_[static_cast<size_t>(engine::rand() % 4)]); }

void TeachEntity::update(float dt) {
    const double gameTime = advanceClock(dt);
    if (static_cast<long long>(std::fabs(gameTime - lastPosted_)) >= 1) {
        lastPosted_ = gameTime;
        post(RUNNING, &lastPosted_);
        // The clock's listener may have paused or ended the game.
        if (!isPlaying()) return;
    }
    if (static_cast<int>(candyLayer_->getChildrenCount()) < boardSize_ && gameTime - lastSpawn_ >= spawnGap_) {
        lastSpawn_ = gameTime;
        addFish();
    }
    if (touching_) catching(touchPoint_);
}

void TeachEntity::caught() {
    settleCatch();
    // A listener may not keep the list: it is emptied after.
    post(FISH_CATCHED, &chain_);
}

void TeachEntity::gameOver() { endPlay(); }
