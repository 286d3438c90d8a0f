#pragma once

#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/physics/physics_scene.h"
#include "engine/scene/layer.h"
#include "game/fish.h"
#include "game/game_entity.h"
#include "support/storage_harness.h"

namespace field_testing {

// What the field posted on its own dispatcher, in order: the number its
// payload points to (a double for the clock, an int for the items) and, for
// a catch, the caught candies as they were during the dispatch.
struct FieldEvents {
    struct Entry {
        std::string name;
        double number = 0;
        std::vector<FishDataTag> caught;
    };

    void listen(GameEntity* field);
    std::vector<std::string> names() const;
    size_t count(const std::string& name) const;
    std::vector<double> numbers(const std::string& name) const;
    // The catches, each as the statuses of its candies.
    std::vector<std::vector<int>> catches() const;
    void clear() { entries.clear(); }

    std::vector<Entry> entries;
};

// A candy of the given kind placed on a field's board, free and at rest.
Fish* placeCandy(GameEntity* field, int kind, engine::Point at, const std::string& letter = "");
// Moves the candies of the board far off screen and stills them, and stops
// the world, so that a test lays out candies of its own that stay where they
// are put (the parked ones keep the board full: no refills).
void parkBoard(GameEntity* field, engine::PhysicsWorld* world);

// A play field on a running zero-gravity physics scene, held by a scene layer
// as the play scene holds it, on a save database of its own.
class FieldTest : public testing_support::StorageTest {
protected:
    // Stores the stage, builds the field and lets it enter the scene.
    GameEntity* makeField(int stage = 1, bool endless = false);

    Fish* placeCandy(int kind, engine::Point at, const std::string& letter = "") {
        return field_testing::placeCandy(field_, kind, at, letter);
    }
    void parkBoard() { field_testing::parkBoard(field_, scene_->getPhysicsWorld()); }

    engine::PhysicsScene* scene_ = nullptr;
    engine::Layer* holder_ = nullptr;
    GameEntity* field_ = nullptr;
    FieldEvents fieldEvents_;
};

}  // namespace field_testing
