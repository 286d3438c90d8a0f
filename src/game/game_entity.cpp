#include "game/game_entity.h"

#include <algorithm>
#include <cmath>

#include "data/game.h"
#include "data/item.h"
#include "data/user.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/motion_streak.h"
#include "game/board_rules.h"
#include "game/field_setup.h"
#include "game/fish.h"

const std::string GameEntity::RUNNINGGAME = "runninggame";
const std::string GameEntity::ITEM_START = "gameItemStart";
const std::string GameEntity::ITEM_FINISH = "gameItemFinish";
const std::string GameEntity::SHINE_START = "gameShineStart";
const std::string GameEntity::SHINE_FINISH = "gameShineFinish";
const std::string GameEntity::SHING_FISH = "haveshingfish";
const std::string GameEntity::LETTER_FISH = "letter_fish";

namespace {

// Item codes in the payloads of the item events.
constexpr int kShockCode = 0;
constexpr int kBombCode = 1;
constexpr int kRageCode = 2;
constexpr int kBombItem = 2;
constexpr int kBombGold = 5;
constexpr double kDoubleTapSeconds = 0.25;

// Tags of the field's timed actions.
constexpr int kShockTimerTag = 1;
constexpr int kRageTimerTag = 2;
constexpr int kShineTimerTag = 3;

constexpr int kTrailZ = 20;

int storedStage() { return data::Game::getInstance()->getUserGame()["stage"].asInt(); }

}  // namespace

GameEntity* GameEntity::createWithPhysicsWorld(engine::PhysicsWorld* world) {
    return engine::createAutoreleased<GameEntity>(world);
}

bool GameEntity::init(engine::PhysicsWorld* world) {
    if (!Layer::init()) return false;
    gameTime_ = 0;
    shineStart_ = 0;

    trail_ = engine::MotionStreak::create(0.2f, 10, 20, engine::Color3B(255, 255, 255), "pic/public/write.png");
    addChild(trail_, kTrailZ);

    rageRecharging_ = false;
    shockRecharging_ = false;
    endless_ = false;
    shockFirst_ = true;
    rageFirst_ = true;

    if (!initField(world)) return false;
    reset();
    return true;
}

bool GameEntity::touchBegan(const engine::Point& at) {
    const double now = field_setup::wallClock();
    if (now - lastBegan_ < kDoubleTapSeconds && data::User::getInstance()->getGold() >= kBombGold && !rage_) {
        // Where the previous gesture's finger last was.
        dropBomb();
    }
    // One finger plays at a time.
    if (touching_) return false;
    lastBegan_ = now;
    return CandyField::touchBegan(at);
}

void GameEntity::dropBomb() {
    // Paid before it goes off: a price the file refuses drops no bomb.
    if (!canBomb(touchPoint_)) return;
    auto* user = data::User::getInstance();
    if (!user->getFirstFail() && user->getFirstBomb()) {
        user->setFirstBomb(false);
    } else if (!data::Item::getInstance()->use(kBombItem)) {
        return;
    }
    useBomb(touchPoint_);
}

bool GameEntity::canBomb(const engine::Point& p) const {
    const Fish* hit = getFishByPoint(p);
    return hit && !hit->isBomb();
}

void GameEntity::touchMoved(const engine::Point& at) {
    CandyField::touchMoved(at);
    if (rage_) trail_->setPosition(touchPoint_);
    catching(touchPoint_);
}

Fish* GameEntity::getRageFishByPoint(const engine::Point& p) const {
    const engine::Rectangle finger(p.x - 40, p.y - 40, 80, 80);
    for (Fish* fish : board_) {
        if (fish->isCanCatch() && fish->getCollision().intersectsRect(finger)) return fish;
    }
    return nullptr;
}

bool GameEntity::catchOutsideChain(const engine::Point& p) {
    if (!rage_) return false;
    // No chain is built.
    Fish* fish = getRageFishByPoint(p);
    if (!fish) return true;
    fish->beRage();
    chain_.pushBack(fish);
    board_.eraseObject(fish);
    catchEnd(p);
    return true;
}

void GameEntity::enclosed(Fish* fish) {
    if (fish->isBomb()) shining();
}

void GameEntity::caught() {
    if (!chain_.empty()) post(FISH_CATCHED, &chain_);
    settleCatch();
}

void GameEntity::removeListener(const std::string& name) { dispatcher_->removeCustomEventListeners(name); }

void GameEntity::postItem(const std::string& name, int code) { post(name, &code); }

void GameEntity::setWorldSpeed(int speed) {
    if (world_) world_->setSpeed(static_cast<float>(speed));
}

void GameEntity::reset() {
    // Timers of the old board would end the new board's modes or kill it.
    stopModeTimers();
    clearField();

    shockUseUp();
    rageUseUp();
    shineUp();

    freshRecharge();
    newBoard();
    nextShine_ = firstShine_;
}

void GameEntity::stopModeTimers() {
    for (int tag : {kShockTimerTag, kRageTimerTag, kShineTimerTag}) stopActionByTag(tag);
}

void GameEntity::freshRecharge() {
    // As if each item had last begun a whole recharge before the stage: both
    // gauges full, neither recharging, whatever the previous stage used.
    shockStart_ = -(shockRecharge_ - shockDuration_);
    rageStart_ = -rageRecharge_;
    refreshRecharging();
}

void GameEntity::recoveryFish() {
    const int stage = storedStage();
    for (int i = 0; i < boardSize_; ++i) {
        const engine::Point spot = field_setup::gridSpot(i);
        // The grid follows the stored stage, in endless mode too.
        const int j = board_rules::drawKindIndex(stage, false);
        addFish(i, kinds_[static_cast<size_t>(j)], static_cast<int>(spot.x), static_cast<int>(spot.y), "", true);
    }
}

void GameEntity::addFish() {
    const int j = board_rules::drawKindIndex(storedStage(), endless_);
    addFish(kinds_[static_cast<size_t>(j)]);
}

std::string GameEntity::letterFor(int kind) {
    post(LETTER_FISH);
    return board_rules::drawLetter(kind);
}

void GameEntity::dress(Fish* fish) {
    if (rage_) fish->rage();
    if (shine_) fish->shining();
}

void GameEntity::thrownBack(Fish* fish) {
    if (shock_) fish->shock();
}

int GameEntity::modeSpeed() const {
    if (shock_) return shockSpeed_;
    if (rage_) return rageSpeed_;
    return shine_ ? shineSpeed_ : normalSpeed_;
}

void GameEntity::update(float dt) {
    refreshRecharging();
    gameTime_ = advanceClock(dt);

    if (!shock_ && static_cast<long long>(std::fabs(gameTime_ - lastPosted_)) >= 1) {
        lastPosted_ = gameTime_;
        double posted = lastPosted_;
        post(RUNNING, &posted);
        // The clock's listener may have paused the field or ended the stage:
        // then nothing more moves or comes in this frame.
        if (!isPlaying()) return;
    }
    post(RUNNINGGAME);
    if (!isPlaying()) return;

    if (static_cast<int>(candyLayer_->getChildrenCount()) < boardSize_ && !shock_ &&
        gameTime_ - lastSpawn_ >= spawnGap_) {
        lastSpawn_ = gameTime_;
        if (lastPosted_ >= nextShine_) {
            nextShine_ = lastPosted_ + 1000;
            addFish(-1);
            post(SHING_FISH);
        } else {
            addFish();
        }
    }
}

void GameEntity::gameOver() {
    // Their modes stay on until the next reset: an end step now would change
    // the world and the looks under the stage's end.
    stopModeTimers();
    endPlay();
}

void GameEntity::endAfter(int seconds, int tag, void (GameEntity::*end)()) {
    // A mode started again runs its full time: the earlier start's timer
    // would end it early.
    stopActionByTag(tag);
    auto* timer = engine::Sequence::create(engine::DelayTime::create(static_cast<float>(seconds)),
                                           engine::CallFunc::create([this, end] { (this->*end)(); }));
    timer->setTag(tag);
    runAction(timer);
}

void GameEntity::refreshRecharging() {
    rageRecharging_ = !rageFirst_ && lastPosted_ < rageStart_ + rageRecharge_;
    shockRecharging_ = !shockFirst_ && lastPosted_ < shockStart_ + shockRecharge_ - shockDuration_;
}

bool GameEntity::useBomb(const engine::Point& p) {
    if (!canBomb(p)) return false;
    Fish* hit = getFishByPoint(p);
    bombArmed_ = true;
    touchPoint_ = hit->getPosition();
    hit->dead();
    hit->beBomb();
    chain_.pushBack(hit);
    board_.eraseObject(hit);

    // The shine candy is never blasted.
    engine::RefVector<Fish> board = board_;
    for (Fish* fish : board) {
        if (!fish->isCanCatch() || fish->isBomb()) continue;
        if (fish->getPosition().getDistance(touchPoint_) >= static_cast<float>(bombRadius_)) continue;
        fish->beBomb();
        fish->dead();
        chain_.pushBack(fish);
        board_.eraseObject(fish);
    }
    // An armed bomb is never thrown back, even with a single candy.
    catchEnd(touchPoint_);
    bombArmed_ = false;
    postItem(ITEM_FINISH, kBombCode);
    postItem(ITEM_START, kBombCode);
    return true;
}

void GameEntity::useShock() {
    // 30 s of real time after the previous shock began: its 5 frozen seconds
    // did not move the game time.
    if (!shockFirst_ && lastPosted_ < shockStart_ + shockRecharge_ - shockDuration_) return;
    shockFirst_ = false;
    shockStart_ = lastPosted_;
    shock_ = true;
    setWorldSpeed(shockSpeed_);
    for (Fish* fish : board_) fish->shock();
    endAfter(shockDuration_, kShockTimerTag, &GameEntity::shockUseUp);
    // The clock stands for the freeze.
    frozenTime_ += shockDuration_;
    postItem(ITEM_START, kShockCode);
}

void GameEntity::useRage() {
    if (!rageFirst_ && lastPosted_ < rageStart_ + rageRecharge_) return;
    rage_ = true;
    rageFirst_ = false;
    rageStart_ = lastPosted_;
    // Under the shock the board stays frozen until the thaw.
    setWorldSpeed(modeSpeed());
    for (Fish* fish : board_) fish->rage();
    endAfter(rageDuration_, kRageTimerTag, &GameEntity::rageUseUp);
    postItem(ITEM_START, kRageCode);
}

void GameEntity::shining() {
    shine_ = true;
    shineStart_ = gameTime_;
    // A shock holds the board frozen; its end hands the board to the shine mode.
    if (!shock_) {
        setWorldSpeed(shineSpeed_);
        for (Fish* fish : board_) fish->shining();
    }
    endAfter(shineDuration_, kShineTimerTag, &GameEntity::shineUp);
    post(SHINE_START);
}

void GameEntity::setGameFirst() {
    shockFirst_ = true;
    rageFirst_ = true;
    shockRecharging_ = false;
    rageRecharging_ = false;
}

double GameEntity::shockCDTime() const { return (gameTime_ + shockDuration_ - shockStart_) / shockRecharge_ * 100; }

double GameEntity::rageCDTime() const { return (lastPosted_ - rageStart_) / rageRecharge_ * 100; }

double GameEntity::shockCountTime() const {
    // Counted from the last posted second before the freeze, the formula runs
    // up to a second early: while the board stands it reads 5 to 1, never 0.
    return std::clamp(shockDuration_ - ((gameTime_ - shockStart_) + shockDuration_ - 1.0), 1.0,
                      static_cast<double>(shockDuration_));
}

double GameEntity::rageCountTime() const { return rageDuration_ - ((gameTime_ - rageStart_) - 1.0); }

double GameEntity::shingCountTime() const { return shineDuration_ - ((gameTime_ - shineStart_) - 1.0); }

Fish* GameEntity::getShing() const {
    for (Fish* fish : board_) {
        if (fish->getType() == -1) return fish;
    }
    return nullptr;
}

Fish* GameEntity::getLetter() const {
    for (Fish* fish : board_) {
        if (!fish->getAward().empty()) return fish;
    }
    return nullptr;
}

void GameEntity::normalBoard() {
    for (Fish* fish : board_) fish->normal();
}

void GameEntity::shockUseUp() {
    shock_ = false;
    // Whatever began or ended under the freeze, the board thaws into the
    // modes that are still on.
    setWorldSpeed(modeSpeed());
    for (Fish* fish : board_) fish->thaw(rage_, shine_);
    postItem(ITEM_FINISH, kShockCode);
}

void GameEntity::rageUseUp() {
    rage_ = false;
    // Under the shock nothing thaws: the shock's end sets the board going.
    if (!shock_) {
        setWorldSpeed(normalSpeed_);
        normalBoard();
    }
    postItem(ITEM_FINISH, kRageCode);
}

void GameEntity::shineUp() {
    shine_ = false;
    if (!shock_) {
        setWorldSpeed(normalSpeed_);
        normalBoard();
    }
    nextShine_ = lastPosted_ + shineGap_;
    post(SHINE_FINISH);
}
