#include "tutorial/teach_entity.h"

#include <sys/time.h>

#include <cmath>
#include <memory>

#include "data/game.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/base/clock.h"
#include "engine/base/random.h"
#include "engine/event/event_listener.h"
#include "engine/event/touch.h"
#include "engine/runtime/director.h"
#include "game/board_rules.h"
#include "game/chain_line.h"
#include "game/chain_search.h"
#include "game/field_setup.h"
#include "game/fish.h"

const std::string TeachEntity::FISH_CATCHED = "fishCatched";
const std::string TeachEntity::RUNNING = "gameRunning";

namespace {

constexpr int kBoardSweepTag = 4;
constexpr float kBoardSweepDelay = 0.2f;

}  // namespace

TeachEntity* TeachEntity::create(Level level, engine::PhysicsWorld* world) {
    return engine::createAutoreleased<TeachEntity>(level, world);
}

TeachEntity::~TeachEntity() {
    if (dispatcher_) dispatcher_->release();
}

bool TeachEntity::init(Level level, engine::PhysicsWorld* world) {
    if (!Layer::init()) return false;
    level_ = level;

    struct timeval now {};
    engine::gettimeofday(&now);
    srand48(static_cast<long>(static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_usec / 1000));
    letterOnBoard_ = false;

    dispatcher_ = new engine::EventDispatcher();
    dispatcher_->setEnabled(true);
    world_ = world;

    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    playArea_ = engine::Rectangle(static_cast<float>(margin_), static_cast<float>(margin_),
                                  visible.width - static_cast<float>(2 * margin_),
                                  visible.height - static_cast<float>(2 * margin_));
    addChild(field_setup::createWalls(playArea_));

    line_ = Line::create();
    addChild(line_);
    candyLayer_ = engine::Layer::create();
    addChild(candyLayer_);

    listenToTouches();
    reset();
    return true;
}

void TeachEntity::listenToTouches() {
    auto listener = std::make_shared<engine::EventListenerTouchOneByOne>();
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        if (touching_) return false;
        touching_ = true;
        touchPoint_ = touch->getLocation();
        return true;
    };
    listener->onTouchMoved = [this](engine::Touch* touch, engine::Event*) {
        touching_ = true;
        touchPoint_ = touch->getLocation();
        line_->drawing(touchPoint_);
    };
    auto ended = [this](engine::Touch* touch, engine::Event*) {
        touching_ = false;
        touchPoint_ = touch->getLocation();
        catchEnd(touchPoint_);
    };
    listener->onTouchEnded = ended;
    // A touch the system takes away ends like a lifted finger.
    listener->onTouchCancelled = ended;
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

engine::ListenerHandle TeachEntity::addListener(const std::string& name,
                                                std::function<void(engine::EventCustom*)> callback) {
    return dispatcher_->addCustomEventListener(name, std::move(callback), 1);
}

void TeachEntity::post(const std::string& name, void* payload) { dispatcher_->dispatchCustomEvent(name, payload); }

void TeachEntity::reset() {
    // The sweep of a game that has just ended would kill the new board.
    stopActionByTag(kBoardSweepTag);
    candyLayer_->removeAllChildren();
    line_->drawEnd();
    board_.clear();
    chain_.clear();
    letterOnBoard_ = false;

    kinds_ = board_rules::drawKinds();
    recoveryFish();

    startTime_ = static_cast<double>(engine::time(nullptr));
    pauseStart_ = startTime_;
    lastSpawn_ = 0;
    pausedTime_ = 0;
    scheduleUpdate();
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

void TeachEntity::addFish(int kind) {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Point spot = board_rules::drawRefillSpot(visible.width, visible.height);
    if (kind != -1 && letterPending_ && !letterOnBoard_) {
        // Decided as on the play field, but no practice candy carries the letter.
        letterOnBoard_ = true;
        letterPending_ = false;
    }
    addFish(1, kind, static_cast<int>(spot.x), static_cast<int>(spot.y), "", false);
}

void TeachEntity::addFish(int id, int kind, int x, int y, const std::string& letter, bool grow) {
    auto* fish = new Fish(id, kind, x, y, letter);
    if (grow) {
        fish->setRotation(static_cast<float>(engine::rand() % 180 - 90));
        fish->into(true);
    } else {
        fish->into(playArea_);
    }
    candyLayer_->addChild(fish);
    board_.pushBack(fish);
}

void TeachEntity::update(float) {
    wallClock_ = field_setup::wallClock();
    const double gameTime = wallClock_ - startTime_ - pausedTime_;
    if (static_cast<long long>(std::fabs(gameTime - lastPosted_)) >= 1) {
        lastPosted_ = gameTime;
        post(RUNNING, &lastPosted_);
    }
    if (static_cast<int>(candyLayer_->getChildrenCount()) < boardSize_ && gameTime - lastSpawn_ >= spawnGap_) {
        lastSpawn_ = gameTime;
        addFish();
    }
    if (touching_) catching(touchPoint_);
}

Fish* TeachEntity::getFishByPoint(const engine::Point& p) const { return chain_search::fishAt(board_, p); }

Fish* TeachEntity::getFishByPoint(const engine::Point&, Fish* first) const {
    return chain_search::nextLink(board_, first, chain_.size(), *line_);
}

void TeachEntity::catching(const engine::Point& p) {
    if (chain_.size() >= 3) {
        Fish* first = chain_.front();
        if (first->getCollision().containsPoint(p) && getFishByPoint(p, first)) {
            line_->drawNode(first->getPosition(), first->getType());
            catchRound();
            catchEnd(p);
            return;
        }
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

void TeachEntity::catchRound() {
    for (Fish* fish : chain_) fish->beRound();
    int enclosed = 0;
    engine::RefVector<Fish> board = board_;
    for (Fish* fish : board) {
        if (!fish->isCanRound() || !line_->isRounded(fish->getPosition())) continue;
        fish->beCapture();
        fish->dead();
        chain_.pushBack(fish);
        board_.eraseObject(fish);
        ++enclosed;
    }
    if (enclosed >= loopLetterCount_) letterPending_ = true;
}

void TeachEntity::catchEnd(const engine::Point& p) {
    if (chain_.size() == 1) {
        Fish* fish = chain_.front();
        fish->pull(p);
        board_.pushBack(fish);
    } else {
        if (!letterPending_ && static_cast<int>(chain_.size()) >= chainLetterCount_) letterPending_ = true;
        bool letterCaught = false;
        float delay = 0;
        for (Fish* fish : chain_) {
            if (!fish->getAward().empty()) letterCaught = true;
            data::Game::getInstance()->delFish(fish->getID());
            delay += 0.1f;
            if (fish->getState() != Fish::kDying) fish->dead(delay);
        }
        if (letterCaught) letterOnBoard_ = false;
        // A listener may not keep the list: it is emptied below.
        post(FISH_CATCHED, &chain_);
    }
    chain_.clear();
    line_->drawEnd();
    touching_ = false;
}

void TeachEntity::pause() {
    pauseStart_ = static_cast<double>(engine::time(nullptr));
    // As on the play field: the gesture ends first, so that a candy it
    // throws back stands with the others.
    catchEnd(touchPoint_);
    for (Fish* fish : board_) fish->pause();
    Layer::pause();
}

void TeachEntity::resume() {
    pausedTime_ += static_cast<double>(engine::time(nullptr)) - pauseStart_;
    for (engine::Node* candy : candyLayer_->getChildren()) candy->resume();
    Layer::resume();
}

void TeachEntity::gameOver() {
    unscheduleUpdate();
    auto* sweep = engine::Sequence::create(engine::DelayTime::create(kBoardSweepDelay), engine::CallFunc::create([this] {
        catchEnd({0, 0});
        kinds_.clear();
        engine::RefVector<engine::Node> candies = candyLayer_->getChildren();
        for (engine::Node* candy : candies) static_cast<Fish*>(candy)->dead();
    }));
    sweep->setTag(kBoardSweepTag);
    runAction(sweep);
}
