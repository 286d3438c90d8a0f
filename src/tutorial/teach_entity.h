#pragma once

#include <string>

#include "game/candy_field.h"

namespace engine {
class PhysicsWorld;
}

// The play field of the tutorial's practice games: the play field's candies,
// chains, loops and clock, without items, stages or endless mode. Every
// board shows four kinds from the start; no letter or shine candy comes up.
// It reports on a dispatcher of its own, with the play field's event names.
class TeachEntity : public CandyField {
public:
    enum Level {
        // The plain practice game.
        PLAIN = 0,
        // The practice game whose catches earn time (the scene's rule; the field is the same).
        BONUS = 1,
    };

    // The field's FISH_CATCHED is posted at every gesture end but a single
    // candy thrown back, with an empty chain too.

    static TeachEntity* create(Level level, engine::PhysicsWorld* world);
    TeachEntity() = default;
    void update(float dt) override;

    using Layer::init;
    bool init(Level level, engine::PhysicsWorld* world);

    // A fresh board and a fresh clock.
    void reset();
    // Ends play: no clock, no spawns, no gesture (the one in progress is not
    // caught); the candies die 0.2 s later.
    void gameOver();

    void recoveryFish() override;
    using CandyField::addFish;
    void addFish();

    Level getLevel() const { return level_; }

private:
    void caught() override;
    // Decided as on the play field, but no practice candy carries the letter.
    std::string letterFor(int) override { return ""; }

    Level level_ = PLAIN;
};
