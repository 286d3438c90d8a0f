/*
 * Builds a play field in a fresh running scene and records the events it posts on its own
 * dispatcher. makeField attaches the recorder before the field enters the scene, so events posted
 * on entering are caught as well. The candy helpers then cancel entrances, hops and velocities, so
 * that tests can work with candies that stay put.
 */
#include "field_fixture.h"

#include <algorithm>

#include "data/game.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_world.h"
#include "engine/runtime/director.h"

namespace field_testing {

void FieldEvents::listen(GameEntity* field) {
    // The payload type depends on the event, so the names are grouped by it: a double here, an int
    // in the next loop, and no payload read in the third. The captured pointer refers to a static
    // string and stays valid after the loop; the recorder itself must outlive the listening.
    for (const std::string* name : {&GameEntity::RUNNING}) {
        field->addListener(*name, [this, name](engine::EventCustom* event) {
            entries.push_back({*name, *static_cast<double*>(event->getUserData()), {}});
        });
    }
    for (const std::string* name : {&GameEntity::ITEM_START, &GameEntity::ITEM_FINISH}) {
        field->addListener(*name, [this, name](engine::EventCustom* event) {
            entries.push_back({*name, static_cast<double>(*static_cast<int*>(event->getUserData())), {}});
        });
    }
    for (const std::string* name : {&GameEntity::RUNNINGGAME, &GameEntity::SHINE_START, &GameEntity::SHINE_FINISH,
                                    &GameEntity::SHING_FISH, &GameEntity::LETTER_FISH}) {
        field->addListener(*name, [this, name](engine::EventCustom*) { entries.push_back({*name, 0, {}}); });
    }
    field->addListener(GameEntity::FISH_CATCHED, [this](engine::EventCustom* event) {
        Entry entry{GameEntity::FISH_CATCHED, 0, {}};
        // The data is copied while the event is being dispatched, because the payload is reached
        // through a pointer and a candy's status can change afterwards.
        for (Fish* fish : *static_cast<engine::RefVector<Fish>*>(event->getUserData())) {
            entry.caught.push_back(fish->getFishData());
        }
        entries.push_back(entry);
    });
}

std::vector<std::string> FieldEvents::names() const {
    std::vector<std::string> out;
    for (const Entry& e : entries) {
        // RUNNINGGAME is left out of the sequence of names, but count() still finds it.
        if (e.name != GameEntity::RUNNINGGAME) out.push_back(e.name);
    }
    return out;
}

size_t FieldEvents::count(const std::string& name) const {
    return static_cast<size_t>(
        std::count_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.name == name; }));
}

std::vector<double> FieldEvents::numbers(const std::string& name) const {
    std::vector<double> out;
    for (const Entry& e : entries) {
        if (e.name == name) out.push_back(e.number);
    }
    return out;
}

std::vector<std::vector<int>> FieldEvents::catches() const {
    std::vector<std::vector<int>> out;
    for (const Entry& e : entries) {
        if (e.name != GameEntity::FISH_CATCHED) continue;
        std::vector<int> statuses;
        for (const FishDataTag& fish : e.caught) statuses.push_back(fish.status);
        out.push_back(statuses);
    }
    return out;
}

GameEntity* FieldTest::makeField(int stage, bool endless) {
    data::Game::getInstance()->setStage(stage);
    // A field of its own for each case of a table: the previous one goes at once.
    if (engine::Director::getInstance()->getRunningScene()) engine::Director::getInstance()->reset();
    // Cleared after the reset, so that anything the previous field posted up to its end is dropped
    // too.
    fieldEvents_.clear();
    scene_ = engine::PhysicsScene::create();
    runScene(scene_);
    holder_ = engine::Layer::create();
    scene_->addChild(holder_);
    field_ = GameEntity::createWithPhysicsWorld(scene_->getPhysicsWorld());
    field_->endless(endless);
    fieldEvents_.listen(field_);
    holder_->addChild(field_, 2);
    return field_;
}

Fish* placeCandy(GameEntity* field, int kind, engine::Point at, const std::string& letter) {
    field->addFish(1, kind, static_cast<int>(at.x), static_cast<int>(at.y), letter, true);
    // Relies on addFish putting the new candy last on the board.
    Fish* fish = field->getBoard().back();
    // Settled where it was put: the entrance over, no hops to move it.
    fish->stopAllActions();
    fish->getLook()->setScale(1);
    // move() schedules the hops, so the calls that cancel them must follow it.
    fish->move();
    fish->unschedule(Fish::HOP_KEY);
    fish->getLook()->stopAllActions();
    fish->getPhysicsBody()->setVelocity({0, 0});
    // addFish took whole numbers; setting the point again restores any fraction, such as 300 back
    // to 300.5.
    fish->setPosition(at);
    return fish;
}

void parkBoard(GameEntity* field, engine::PhysicsWorld* world) {
    float x = -20000;
    for (Fish* fish : field->getBoard()) {
        fish->stopAllActions();
        fish->unschedule(Fish::HOP_KEY);
        fish->getPhysicsBody()->setVelocity({0, 0});
        fish->setPosition(x, -20000);
        // Each candy is parked 400 units further left, the third at -20800, so that no two share a
        // spot.
        x -= 400;
    }
    world->setSpeed(0);
}

}  // namespace field_testing
