#include "game/game_entity.h"

#include <sys/time.h>

#include <cmath>
#include <memory>

#include "data/game.h"
#include "data/item.h"
#include "data/user.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/base/clock.h"
#include "engine/base/random.h"
#include "engine/event/event_listener.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_world.h"
#include "engine/runtime/director.h"
#include "engine/scene/motion_streak.h"
#include "game/board_rules.h"
#include "game/chain_line.h"
#include "game/chain_search.h"
#include "game/field_setup.h"
#include "game/fish.h"

const std::string GameEntity::FISH_CATCHED = "fishCatched";
const std::string GameEntity::RUNNING = "gameRunning";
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
constexpr int kBoardSweepTag = 4;

constexpr float kBoardSweepDelay = 0.2f;
constexpr int kTrailZ = 20;

int storedStage() { return data::Game::getInstance()->getUserGame()["stage"].asInt(); }

}  // namespace

GameEntity* GameEntity::createWithPhysicsWorld(engine::PhysicsWorld* world) {
    return engine::createAutoreleased<GameEntity>(world);
}

GameEntity::~GameEntity() {
    if (dispatcher_) dispatcher_->release();
}

double GameEntity::wallClock() { return field_setup::wallClock(); }

bool GameEntity::init(engine::PhysicsWorld* world) {
    if (!Layer::init()) return false;
    gameTime_ = 0;
    shineStart_ = 0;

    trail_ = engine::MotionStreak::create(0.2f, 10, 20, engine::Color3B(255, 255, 255), "pic/public/write.png");
    addChild(trail_, kTrailZ);

    struct timeval now {};
    engine::gettimeofday(&now);
    srand48(static_cast<long>(static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_usec / 1000));

    rageRecharging_ = false;
    shockRecharging_ = false;
    endless_ = false;
    letterOnBoard_ = false;
    shockFirst_ = true;
    rageFirst_ = true;

    dispatcher_ = new engine::EventDispatcher();
    dispatcher_->setEnabled(true);
    world_ = world;

    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    playArea_ = engine::Rectangle(static_cast<float>(leftMargin_), static_cast<float>(bottomMargin_),
                                  visible.width - static_cast<float>(leftMargin_ + rightMargin_),
                                  visible.height - static_cast<float>(bottomMargin_ + topMargin_));

    addChild(field_setup::createWalls(playArea_));

    line_ = Line::create();
    addChild(line_);
    candyLayer_ = engine::Layer::create();
    addChild(candyLayer_);

    listenToTouches();
    reset();
    return true;
}

void GameEntity::listenToTouches() {
    auto listener = std::make_shared<engine::EventListenerTouchOneByOne>();
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) { return touchBegan(touch->getLocation()); };
    listener->onTouchMoved = [this](engine::Touch* touch, engine::Event*) { touchMoved(touch->getLocation()); };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event*) { touchEnded(touch->getLocation()); };
    // A touch the system takes away ends like a lifted finger, so the field
    // is idle again for the next one.
    listener->onTouchCancelled = [this](engine::Touch* touch, engine::Event*) { touchEnded(touch->getLocation()); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

bool GameEntity::touchBegan(const engine::Point& at) {
    const double now = wallClock();
    if (now - lastBegan_ < kDoubleTapSeconds && data::User::getInstance()->getGold() >= kBombGold && !rage_) {
        // Where the previous gesture's finger last was.
        dropBomb();
    }
    // One finger plays at a time.
    if (touching_) return false;
    lastBegan_ = now;
    touching_ = true;
    touchPoint_ = at;
    return true;
}

void GameEntity::dropBomb() {
    if (!useBomb(touchPoint_)) return;
    auto* user = data::User::getInstance();
    if (!user->getFirstFail() && user->getFirstBomb()) {
        user->setFirstBomb(false);
    } else {
        data::Item::getInstance()->use(kBombItem);
    }
}

void GameEntity::touchMoved(const engine::Point& at) {
    touching_ = true;
    touchPoint_ = at;
    line_->drawing(touchPoint_);
    if (rage_) trail_->setPosition(touchPoint_);
    catching(touchPoint_);
}

void GameEntity::touchEnded(const engine::Point& at) {
    touching_ = false;
    touchPoint_ = at;
    catchEnd(touchPoint_);
}

Fish* GameEntity::getFishByPoint(const engine::Point& p) const { return chain_search::fishAt(board_, p); }

Fish* GameEntity::getRageFishByPoint(const engine::Point& p) const {
    const engine::Rectangle finger(p.x - 40, p.y - 40, 80, 80);
    for (Fish* fish : board_) {
        if (fish->isCanCatch() && fish->getCollision().intersectsRect(finger)) return fish;
    }
    return nullptr;
}

Fish* GameEntity::getFishByPoint(const engine::Point&, Fish* first) const {
    return chain_search::nextLink(board_, first, chain_.size(), *line_);
}

void GameEntity::catching(const engine::Point& p) {
    if (chain_.size() >= 3) {
        Fish* first = chain_.front();
        if (first->getCollision().containsPoint(p) && getFishByPoint(p, first)) {
            line_->drawNode(first->getPosition(), first->getType());
            catchRound();
            catchEnd(p);
            return;
        }
    }
    if (rage_) {
        // Any candy the finger meets is caught on its own; no chain is built.
        Fish* fish = getRageFishByPoint(p);
        if (!fish) return;
        fish->beRage();
        chain_.pushBack(fish);
        board_.eraseObject(fish);
        catchEnd(p);
        return;
    }
    Fish* fish = nullptr;
    if (chain_.empty()) {
        fish = getFishByPoint(p);
    } else {
        fish = getFishByPoint(p, chain_.front());
        if (fish == chain_.front()) return;
    }
    if (!fish) return;
    fish->stop();
    chain_.pushBack(fish);
    line_->drawNode(fish->getPosition(), chain_.front()->getType());
    board_.eraseObject(fish);
}

void GameEntity::catchRound() {
    for (Fish* fish : chain_) fish->beRound();
    int enclosed = 0;
    engine::RefVector<Fish> board = board_;
    for (Fish* fish : board) {
        if (!fish->isCanRound() || !line_->isRounded(fish->getPosition())) continue;
        fish->beCapture();
        fish->dead();
        if (fish->isBomb()) shining();
        chain_.pushBack(fish);
        board_.eraseObject(fish);
        ++enclosed;
    }
    if (enclosed >= loopLetterCount_) letterPending_ = true;
}

void GameEntity::catchEnd(const engine::Point& p) {
    if (chain_.size() == 1 && !rage_ && !bombArmed_) {
        Fish* fish = chain_.front();
        fish->pull(p);
        board_.pushBack(fish);
    } else {
        if (!chain_.empty()) post(FISH_CATCHED, &chain_);
        if (!letterPending_ && static_cast<int>(chain_.size()) >= chainLetterCount_) letterPending_ = true;
        bool letterCaught = false;
        float delay = 0;
        // A listener may have changed the chain; the candies die as it is now.
        engine::RefVector<Fish> caught = chain_;
        for (Fish* fish : caught) {
            if (!fish->getAward().empty()) letterCaught = true;
            data::Game::getInstance()->delFish(fish->getID());
            delay += 0.1f;
            if (fish->getState() != Fish::kDying) fish->dead(delay);
        }
        if (letterCaught) letterOnBoard_ = false;
    }
    chain_.clear();
    line_->drawEnd();
    touching_ = false;
}

engine::ListenerHandle GameEntity::addListener(const std::string& name,
                                               std::function<void(engine::EventCustom*)> callback) {
    return dispatcher_->addCustomEventListener(name, std::move(callback), 1);
}

void GameEntity::removeListener(const std::string& name) { dispatcher_->removeCustomEventListeners(name); }

void GameEntity::post(const std::string& name, void* payload) { dispatcher_->dispatchCustomEvent(name, payload); }

void GameEntity::postItem(const std::string& name, int code) { post(name, &code); }

void GameEntity::setWorldSpeed(int speed) {
    if (world_) world_->setSpeed(static_cast<float>(speed));
}

void GameEntity::reset() {
    // Timers of the old board would end the new board's modes or kill it.
    for (int tag : {kShockTimerTag, kRageTimerTag, kShineTimerTag, kBoardSweepTag}) stopActionByTag(tag);
    candyLayer_->removeAllChildren();
    line_->drawEnd();
    board_.clear();
    chain_.clear();

    shockUseUp();
    rageUseUp();
    shineUp();

    letterOnBoard_ = false;
    kinds_ = board_rules::drawKinds();
    recoveryFish();

    startTime_ = static_cast<double>(engine::time(nullptr));
    pauseStart_ = startTime_;
    lastSpawn_ = 0;
    pausedTime_ = 0;
    nextShine_ = firstShine_;
    scheduleUpdate();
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

void GameEntity::addFish(int kind) {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Point spot = board_rules::drawRefillSpot(visible.width, visible.height);
    std::string letter;
    if (kind != -1 && letterPending_ && !letterOnBoard_ && !endless_) {
        letterOnBoard_ = true;
        letterPending_ = false;
        post(LETTER_FISH);
        letter = board_rules::drawLetter(kind);
    }
    addFish(1, kind, static_cast<int>(spot.x), static_cast<int>(spot.y), letter, false);
}

void GameEntity::addFish(int id, int kind, int x, int y, const std::string& letter, bool grow) {
    auto* fish = new Fish(id, kind, x, y, letter);
    if (grow) {
        fish->setRotation(static_cast<float>(engine::rand() % 180 - 90));
        fish->into(true);
    } else {
        fish->into(playArea_);
    }
    if (rage_) fish->rage();
    if (shine_) fish->shining();
    candyLayer_->addChild(fish);
    board_.pushBack(fish);
}

void GameEntity::update(float) {
    refreshRecharging();
    wallClock_ = wallClock();
    gameTime_ = wallClock_ - startTime_ - pausedTime_;

    if (!shock_ && static_cast<long long>(std::fabs(gameTime_ - lastPosted_)) >= 1) {
        lastPosted_ = gameTime_;
        double posted = lastPosted_;
        post(RUNNING, &posted);
    }
    post(RUNNINGGAME);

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

void GameEntity::pause() {
    pauseStart_ = static_cast<double>(engine::time(nullptr));
    // The gesture ends first, so that a candy it throws back is back on the
    // board and stands with the others.
    catchEnd(touchPoint_);
    for (Fish* fish : board_) fish->pause();
    Layer::pause();
}

void GameEntity::resume() {
    pausedTime_ += static_cast<double>(engine::time(nullptr)) - pauseStart_;
    for (engine::Node* candy : candyLayer_->getChildren()) candy->resume();
    Layer::resume();
}

void GameEntity::gameOver() {
    unscheduleUpdate();
    // Their modes stay on until the next reset.
    stopActionByTag(kRageTimerTag);
    stopActionByTag(kShockTimerTag);
    catchEnd(touchPoint_);
    auto* sweep = engine::Sequence::create(engine::DelayTime::create(kBoardSweepDelay), engine::CallFunc::create([this] {
        kinds_.clear();
        engine::RefVector<engine::Node> candies = candyLayer_->getChildren();
        for (engine::Node* candy : candies) static_cast<Fish*>(candy)->dead();
    }));
    sweep->setTag(kBoardSweepTag);
    runAction(sweep);
}

void GameEntity::endAfter(int seconds, int tag, void (GameEntity::*end)()) {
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
    Fish* hit = getFishByPoint(p);
    if (!hit || hit->isBomb()) return false;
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
    pausedTime_ += shockDuration_;
    postItem(ITEM_START, kShockCode);
}

void GameEntity::useRage() {
    if (!rageFirst_ && lastPosted_ < rageStart_ + rageRecharge_) return;
    rage_ = true;
    rageFirst_ = false;
    rageStart_ = lastPosted_;
    setWorldSpeed(rageSpeed_);
    for (Fish* fish : board_) fish->rage();
    endAfter(rageDuration_, kRageTimerTag, &GameEntity::rageUseUp);
    postItem(ITEM_START, kRageCode);
}

void GameEntity::shining() {
    shine_ = true;
    shineStart_ = gameTime_;
    setWorldSpeed(shineSpeed_);
    for (Fish* fish : board_) fish->shining();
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

double GameEntity::shockCountTime() const { return shockDuration_ - ((gameTime_ - shockStart_) + shockDuration_ - 1.0); }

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
    setWorldSpeed(normalSpeed_);
    shock_ = false;
    normalBoard();
    postItem(ITEM_FINISH, kShockCode);
}

void GameEntity::rageUseUp() {
    setWorldSpeed(normalSpeed_);
    rage_ = false;
    normalBoard();
    postItem(ITEM_FINISH, kRageCode);
}

void GameEntity::shineUp() {
    setWorldSpeed(normalSpeed_);
    shine_ = false;
    normalBoard();
    nextShine_ = lastPosted_ + shineGap_;
    post(SHINE_FINISH);
}
