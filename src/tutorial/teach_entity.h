#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref_vector.h"
#include "engine/event/event_dispatcher.h"
#include "engine/scene/layer.h"

namespace engine {
class PhysicsWorld;
}

class Fish;
class Line;

// The play field of the tutorial's practice games: the play field's candies,
// chains, loops and clock, without items, stages or endless mode. Every
// board shows four kinds from the start; no letter or shine candy comes up.
// It reports on a dispatcher of its own, with the play field's event names.
class TeachEntity : public engine::Layer {
public:
    enum Level {
        // The plain practice game.
        PLAIN = 0,
        // The practice game whose catches earn time (the scene's rule; the field is the same).
        BONUS = 1,
    };

    // Payload: the caught candies, a `engine::RefVector<Fish>*` in chain order;
    // posted at every gesture end but a single candy thrown back, also empty.
    static const std::string FISH_CATCHED;
    // Payload: `double*`, the game time in seconds; about once a second.
    static const std::string RUNNING;

    static TeachEntity* create(Level level, engine::PhysicsWorld* world);
    TeachEntity() = default;
    ~TeachEntity() override;
    void resume() override;
    void pause() override;
    void update(float dt) override;

    using Layer::init;
    bool init(Level level, engine::PhysicsWorld* world);

    engine::ListenerHandle addListener(const std::string& name, std::function<void(engine::EventCustom*)> callback);

    // A fresh board and a fresh clock.
    void reset();
    // Ends play: no clock, no spawns; the gesture ends and the candies die 0.2 s later.
    void gameOver();

    void recoveryFish();
    void addFish();
    void addFish(int kind);
    void addFish(int id, int kind, int x, int y, const std::string& letter, bool grow);
    Fish* getFishByPoint(const engine::Point& p) const;
    Fish* getFishByPoint(const engine::Point& p, Fish* first) const;
    void catching(const engine::Point& p);
    void catchRound();
    void catchEnd(const engine::Point& p);

    Level getLevel() const { return level_; }
    const engine::RefVector<Fish>& getBoard() const { return board_; }
    const engine::RefVector<Fish>& getChain() const { return chain_; }
    const std::vector<int>& getKinds() const { return kinds_; }
    engine::Node* getCandyLayer() const { return candyLayer_; }
    bool isTouching() const { return touching_; }
    double getLastPostedTime() const { return lastPosted_; }

private:
    void listenToTouches();
    void post(const std::string& name, void* payload = nullptr);

    bool touching_ = false;
    Level level_ = PLAIN;
    Line* line_ = nullptr;
    engine::Layer* candyLayer_ = nullptr;
    engine::PhysicsWorld* world_ = nullptr;
    engine::Rectangle playArea_;
    engine::EventDispatcher* dispatcher_ = nullptr;
    engine::RefVector<Fish> board_;
    engine::RefVector<Fish> chain_;
    engine::Point touchPoint_;
    double wallClock_ = 0;
    double lastPosted_ = 0;
    double startTime_ = 0;
    double pausedTime_ = 0;
    double pauseStart_ = 0;
    double lastSpawn_ = 0;
    const int boardSize_ = 20;
    const double spawnGap_ = 0;
    bool letterPending_ = false;
    const int chainLetterCount_ = 10;
    const int loopLetterCount_ = 7;
    const int margin_ = -100;
    std::vector<int> kinds_;
    bool letterOnBoard_ = false;
};
