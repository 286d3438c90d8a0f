#pragma once

#include <string>

#include "engine/base/geometry.h"
#include "game/candy_field.h"

namespace engine {
class MotionStreak;
class PhysicsWorld;
}  // namespace engine

class Fish;

// The play field of a stage: a layer on the play scene's physics world that
// keeps up to 20 candies on the board, draws the chain line and the finger
// trail, holds the four invisible walls, measures the game time (which stands
// while the game is paused or frozen) and reports to the play scene through
// events on a dispatcher of its own.
class GameEntity : public CandyField {
public:
    // FISH_CATCHED and RUNNING as on every candy field.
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
    void update(float dt) override;

    using Layer::init;
    bool init(engine::PhysicsWorld* world);

    // A fresh board on the same field, with the clock restarted.
    void reset();
    // The grid follows the stored stage.
    void recoveryFish() override;
    using CandyField::addFish;
    // A refill candy of one of the board's kinds.
    void addFish();
    // Ends play on the board: no clock, no spawns, no gesture (the one in
    // progress is not caught), the modes' timers stopped; the candies die
    // shortly after.
    void gameOver();
    void endless(bool on) { endless_ = on; }

    void removeListener(const std::string& name);

    // The first free candy of the board whose touch box meets the finger's
    // 80 x 80 square.
    Fish* getRageFishByPoint(const engine::Point& p) const;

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
    Line* getLine() const { return line_; }
    bool isLetterPending() const { return letterPending_; }
    bool isLetterOnBoard() const { return letterOnBoard_; }
    double getGameTime() const { return gameTime_; }

private:
    // A timed mode's end step, run by an action of the field after `seconds`.
    void endAfter(int seconds, int tag, void (GameEntity::*end)());
    void refreshRecharging();
    // The recharge state of a stage where no item has been used yet.
    void freshRecharge();
    void stopModeTimers();
    // The bomb on a double tap where it has a candy to go off on, once paid for.
    void dropBomb();
    // Whether a bomb at p has a candy to go off on.
    bool canBomb(const engine::Point& p) const;
    bool touchBegan(const engine::Point& at) override;
    void touchMoved(const engine::Point& at) override;
    // While rage runs, any candy the finger meets is caught on its own.
    bool catchOutsideChain(const engine::Point& p) override;
    // Enclosing the shine candy starts the shine mode.
    void enclosed(Fish* fish) override;
    // Neither a rage catch nor a bomb is thrown back.
    bool throwsBackSingle() const override { return !rage_ && !bombArmed_; }
    void caught() override;
    // No letters in endless mode.
    bool lettersAllowed() const override { return !endless_; }
    std::string letterFor(int kind) override;
    void dress(Fish* fish) override;
    // Thrown back during the shock, it is frozen with the rest.
    void thrownBack(Fish* fish) override;
    // The world's speed for the modes that are on: the shock stands
    // everything, then the rage, then the shine mode.
    int modeSpeed() const;
    void setWorldSpeed(int speed);
    void postItem(const std::string& name, int code);
    // Every candy of the board back to its normal look and 2-second hops.
    void normalBoard();

    engine::MotionStreak* trail_ = nullptr;
    const int normalSpeed_ = 1;
    const int shockSpeed_ = 0;
    const int shineSpeed_ = 2;
    const int rageSpeed_ = 4;
    double nextShine_ = 0;
    bool shine_ = false;
    const int shineDuration_ = 10;
    const double firstShine_ = 30.0;
    const double shineGap_ = 10.0;
    bool bombArmed_ = false;
    const int bombRadius_ = 300;
    bool shock_ = false;
    const int shockDuration_ = 5;
    bool rage_ = false;
    const int rageDuration_ = 10;
    double lastBegan_ = 0;
    bool endless_ = false;
    const double shockRecharge_ = 30.0;
    const double rageRecharge_ = 10.0;
    bool rageRecharging_ = false;
    bool shockRecharging_ = false;
    // Set for each stage by freshRecharge.
    double shockStart_ = 0;
    double rageStart_ = 0;
    double shineStart_ = 0;
    bool shockFirst_ = false;
    bool rageFirst_ = false;
    double gameTime_ = 0;
};
