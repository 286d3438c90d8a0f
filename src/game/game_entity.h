#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref_vector.h"
#include "engine/event/event_dispatcher.h"
#include "engine/scene/layer.h"

namespace engine {
class MotionStreak;
class PhysicsWorld;
}  // namespace engine

class Fish;
class Line;

// The play field of a stage: a layer on the play scene's physics world that
// keeps up to 20 candies on the board, draws the chain line and the finger
// trail, holds the four invisible walls, measures the game time (which stands
// while the game is paused or frozen) and reports to the play scene through
// events on a dispatcher of its own.
class GameEntity : public engine::Layer {
public:
    // Payload: the caught candies, a `engine::RefVector<Fish>*` in chain order.
    static const std::string FISH_CATCHED;
    // Payload: `double*`, the game time in seconds; about once a second.
    static const std::string RUNNING;
    // No payload; every frame.
    static const std::string RUNNINGGAME;
    // Payload: `int*`, 0 shock, 1 bomb, 2 rage.
    static const std::string ITEM_START;
    static const std::string ITEM_FINISH;
    // No payload.
    static const std::string SHINE_START;
    static const std::string SHINE_FINISH;
    // No payload: the shine candy has just come onto the board.
    static const std::string SHING_FISH;
    // No payload: the next candy carries a letter.
    static const std::string LETTER_FISH;

    static GameEntity* createWithPhysicsWorld(engine::PhysicsWorld* world);
    GameEntity() = default;
    ~GameEntity() override;
    // Besides the node's own: the clock, the candies and the gesture, also
    // when the engine calls them as the field enters or leaves the scene.
    void resume() override;
    void pause() override;
    void update(float dt) override;

    using Layer::init;
    bool init(engine::PhysicsWorld* world);

    // A fresh board on the same field, with the clock restarted.
    void reset();
    // The initial 5 x 4 grid.
    void recoveryFish();
    // A refill candy of one of the board's kinds.
    void addFish();
    // A refill candy of this kind (-1: the shine candy), sliding in near a side.
    void addFish(int kind);
    void addFish(int id, int kind, int x, int y, const std::string& letter, bool grow);
    // Ends play on the board: no clock, no spawns; the candies die shortly after.
    void gameOver();
    void endless(bool on) { endless_ = on; }

    // Listeners of the field's events, on its private dispatcher.
    engine::ListenerHandle addListener(const std::string& name, std::function<void(engine::EventCustom*)> callback);
    void removeListener(const std::string& name);

    // One step of the gesture at the finger's point.
    void catching(const engine::Point& p);
    // Catches what a closed loop encloses.
    void catchRound();
    // Finishes a gesture, a rage catch or a bomb: a single candy is thrown
    // back, anything more is caught.
    void catchEnd(const engine::Point& p);
    // The first free candy of the board whose touch box holds p.
    Fish* getFishByPoint(const engine::Point& p) const;
    // The first free candy of the board whose touch box meets the finger's
    // 80 x 80 square.
    Fish* getRageFishByPoint(const engine::Point& p) const;
    // The next candy of a chain that starts with `first`: the only candy on
    // the live segment, when it is of first's kind.
    Fish* getFishByPoint(const engine::Point& p, Fish* first) const;

    // A bomb at p: true when it went off. Called on a double tap.
    bool useBomb(const engine::Point& p);
    // Each does nothing while its item is recharging.
    void useShock();
    void useRage();
    // Starts the shine mode.
    void shining();
    // A new stage: the next shock and rage skip the recharge wait.
    void setGameFirst();
    // The end steps of the shock, the rage and the shine mode.
    void shockUseUp();
    void rageUseUp();
    void shineUp();

    bool isShock() const { return shock_; }
    bool isRage() const { return rage_; }
    bool isShining() const { return shine_; }
    bool isShine() const { return shine_; }
    bool getIsShing() const { return shine_; }
    bool shockisCD() const { return shockRecharging_; }
    bool rageisCD() const { return rageRecharging_; }
    // Recharge gauges in percent (100 or more: ready).
    double shockCDTime() const;
    double rageCDTime() const;
    // The seconds shown while each mode runs.
    double shockCountTime() const;
    double rageCountTime() const;
    double shingCountTime() const;
    // The first candy of the board that is the shine candy, or that carries a letter.
    Fish* getShing() const;
    Fish* getLetter() const;

    // For the play scene's checks and for tests.
    const engine::RefVector<Fish>& getBoard() const { return board_; }
    const engine::RefVector<Fish>& getChain() const { return chain_; }
    const std::vector<int>& getKinds() const { return kinds_; }
    engine::Node* getCandyLayer() const { return candyLayer_; }
    Line* getLine() const { return line_; }
    bool isTouching() const { return touching_; }
    bool isLetterPending() const { return letterPending_; }
    bool isLetterOnBoard() const { return letterOnBoard_; }
    double getGameTime() const { return gameTime_; }
    double getLastPostedTime() const { return lastPosted_; }

private:
    // The current time of day in seconds, to the millisecond.
    static double wallClock();
    void listenToTouches();
    // A timed mode's end step, run by an action of the field after `seconds`.
    void endAfter(int seconds, int tag, void (GameEntity::*end)());
    void refreshRecharging();
    // The bomb on a double tap, paid for when it went off.
    void dropBomb();
    bool touchBegan(const engine::Point& at);
    void touchMoved(const engine::Point& at);
    void touchEnded(const engine::Point& at);
    void setWorldSpeed(int speed);
    void post(const std::string& name, void* payload = nullptr);
    void postItem(const std::string& name, int code);
    // Every candy of the board back to its normal look and 2-second hops.
    void normalBoard();

    bool touching_ = false;
    engine::MotionStreak* trail_ = nullptr;
    Line* line_ = nullptr;
    engine::Layer* candyLayer_ = nullptr;
    engine::PhysicsWorld* world_ = nullptr;
    engine::Rectangle playArea_;
    engine::EventDispatcher* dispatcher_ = nullptr;
    const int normalSpeed_ = 1;
    const int shockSpeed_ = 0;
    const int shineSpeed_ = 2;
    const int rageSpeed_ = 4;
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
    double nextShine_ = 0;
    bool shine_ = false;
    const int shineDuration_ = 10;
    const double firstShine_ = 30.0;
    const double shineGap_ = 10.0;
    bool letterPending_ = false;
    const int chainLetterCount_ = 10;
    const int loopLetterCount_ = 7;
    bool bombArmed_ = false;
    const int bombRadius_ = 300;
    bool shock_ = false;
    const int shockDuration_ = 5;
    bool rage_ = false;
    const int rageDuration_ = 10;
    const int bottomMargin_ = -100;
    const int topMargin_ = -100;
    const int leftMargin_ = -100;
    const int rightMargin_ = -100;
    double lastBegan_ = 0;
    std::vector<int> kinds_;
    bool letterOnBoard_ = false;
    bool endless_ = false;
    const double shockRecharge_ = 30.0;
    const double rageRecharge_ = 10.0;
    bool rageRecharging_ = false;
    bool shockRecharging_ = false;
    double shockStart_ = 0;
    double rageStart_ = 0;
    double shineStart_ = 0;
    bool shockFirst_ = false;
    bool rageFirst_ = false;
    double gameTime_ = 0;
};
