/*
 * Runs the chain gesture on a board of candies, from laying out the board to sweeping it away.
 * Touches update the line and the last finger point; each gesture step moves a candy from the
 * board list to the chain list, and the end of the gesture either returns a single candy or hands
 * the chain to the field's own catch handling. A closed loop adds the candies it encloses to the
 * same chain first. Setup must run before anything else, since the line, the candy layer and the
 * dispatcher are created there.
 */
#include "game/candy_field.h"

#include <sys/time.h>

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
#include "popup/holds.h"

const std::string CandyField::FISH_CATCHED = "fishCatched";
const std::string CandyField::RUNNING = "gameRunning";

namespace {

constexpr int kBoardSweepTag = 4;
constexpr float kBoardSweepDelay = 0.2f;

}  // namespace

CandyField::~CandyField() {
    if (dispatcher_) dispatcher_->release();
}

bool CandyField::initField(engine::PhysicsWorld* world) {
    struct timeval now {};
    engine::gettimeofday(&now);
    srand48(static_cast<long>(static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_usec / 1000));
    letterOnBoard_ = false;

    dispatcher_ = new engine::EventDispatcher();
    dispatcher_->setEnabled(true);
    world_ = world;

    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // The margin is negative, so the walls stand outside the screen: with -100 and a visible width
    // of 800 the area runs from x = -100 to 900, 1000 wide.
    playArea_ = engine::Rectangle(static_cast<float>(margin_), static_cast<float>(margin_),
                                  visible.width - static_cast<float>(2 * margin_),
                                  visible.height - static_cast<float>(2 * margin_));
    addChild(field_setup::createWalls(playArea_));

    line_ = Line::create();
    addChild(line_);
    candyLayer_ = engine::Layer::create();
    addChild(candyLayer_);

    listenToTouches();
    return true;
}

void CandyField::listenToTouches() {
    auto listener = std::make_shared<engine::EventListenerTouchOneByOne>();
    listener->setSwallowTouches(false);
    // Once play is over the board takes no gesture: nothing drawn or tapped
    // after the end may catch.
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        return !over_ && touchBegan(touch->getLocation());
    };
    listener->onTouchMoved = [this](engine::Touch* touch, engine::Event*) {
        // A finger already down when play ends can still report moves and its lift, so these
        // handlers check over_ again instead of relying on the check in onTouchBegan.
        if (!over_) touchMoved(touch->getLocation());
    };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event*) {
        if (!over_) touchEnded(touch->getLocation());
    };
    // A touch the system takes away ends like a lifted finger, so the field
    // is idle again for the next one.
    listener->onTouchCancelled = [this](engine::Touch* touch, engine::Event*) {
        if (!over_) touchEnded(touch->getLocation());
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

bool CandyField::touchBegan(const engine::Point& at) {
    // One finger plays at a time.
    if (touching_) return false;
    touching_ = true;
    touchPoint_ = at;
    return true;
}

void CandyField::touchMoved(const engine::Point& at) {
    // A closed loop, a pause or a released gesture clears this flag while the finger may still be
    // down; the next move sets it again, so the same finger can go on playing.
    touching_ = true;
    touchPoint_ = at;
    line_->drawing(touchPoint_);
}

void CandyField::touchEnded(const engine::Point& at) {
    touching_ = false;
    touchPoint_ = at;
    catchEnd(touchPoint_);
}

engine::ListenerHandle CandyField::addListener(const std::string& name,
                                               std::function<void(engine::EventCustom*)> callback) {
    return dispatcher_->addCustomEventListener(name, std::move(callback), 1);
}

void CandyField::post(const std::string& name, void* payload) { dispatcher_->dispatchCustomEvent(name, payload); }

void CandyField::clearField() {
    // The sweep of a game that has just ended would kill the new board.
    stopActionByTag(kBoardSweepTag);
    candyLayer_->removeAllChildren();
    line_->drawEnd();
    board_.clear();
    chain_.clear();
}

// Starts play on a field that clearField has emptied; nothing here removes old candies itself. The
// kinds are drawn before recoveryFish runs, so that the grid can be filled from them.
void CandyField::newBoard() {
    letterOnBoard_ = false;
    kinds_ = board_rules::drawKinds();
    recoveryFish();

    boardTime_ = 0;
    frozenTime_ = 0;
    lastSpawn_ = 0;
    over_ = false;
    scheduleUpdate();
}

void CandyField::endPlay() {
    unscheduleUpdate();
    over_ = true;
    dropGesture();
    sweepLater();
}

// letGo must come first, because dropGesture empties the chain. endPlay skips it, as its candies
// are about to die.
void CandyField::releaseGesture() {
    for (Fish* fish : chain_) fish->letGo();
    dropGesture();
}

void CandyField::dropGesture() {
    // Back on the board: at the end of play they die with the rest of it.
    for (Fish* fish : chain_) board_.pushBack(fish);
    chain_.clear();
    line_->drawEnd();
    touching_ = false;
}

void CandyField::sweepLater() {
    auto* sweep = engine::Sequence::create(engine::DelayTime::create(kBoardSweepDelay),
                                           engine::CallFunc::create([this] {
                                               kinds_.clear();
                                               // The loop runs over a copy of the list, so it stays
                                               // valid if a dying candy leaves the layer. The cast
                                               // relies on the layer holding nothing but the Fish
                                               // that addFish puts there.
                                               engine::RefVector<engine::Node> candies = candyLayer_->getChildren();
                                               for (engine::Node* candy : candies) static_cast<Fish*>(candy)->dead();
                                           }));
    sweep->setTag(kBoardSweepTag);
    runAction(sweep);
}

void CandyField::addFish(int kind) {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Point spot = board_rules::drawRefillSpot(visible.width, visible.height);
    std::string letter;
    // A pending letter goes to the next refill that may carry one, and only while no other letter
    // is on the board. Taking it spends the reward; letterOnBoard_ then blocks another until
    // settleCatch sees this one caught. The shine candy leaves the reward pending.
    if (kind != -1 && letterPending_ && !letterOnBoard_ && lettersAllowed()) {
        letterOnBoard_ = true;
        letterPending_ = false;
        letter = letterFor(kind);
    }
    addFish(1, kind, static_cast<int>(spot.x), static_cast<int>(spot.y), letter, false);
}

void CandyField::addFish(int id, int kind, int x, int y, const std::string& letter, bool grow) {
    auto* fish = new Fish(id, kind, x, y, letter);
    if (grow) {
        // Gives whole degrees from -90 to 89.
        fish->setRotation(static_cast<float>(engine::rand() % 180 - 90));
        fish->into(true);
    } else {
        fish->into(playArea_);
    }
    dress(fish);
    candyLayer_->addChild(fish);
    // Entering the running scene resumed it: on a board that stands it stands too.
    if (isPausedByEngine()) fish->pause();
    board_.pushBack(fish);
}

Fish* CandyField::getFishByPoint(const engine::Point& p) const { return chain_search::fishAt(board_, p); }

// The point is not used: the search works from the line, which touchMoved has already brought to
// the finger.
Fish* CandyField::getFishByPoint(const engine::Point&, Fish* first) const {
    return chain_search::nextLink(board_, first, chain_.size(), *line_);
}

// Closing a loop is tried before extending the chain. With A, B and C chained, coming back to A
// closes the loop and ends the gesture; with only A and B it does nothing, because the search may
// return A and the check against the chain's front keeps it from being added twice.
void CandyField::catching(const engine::Point& p) {
    if (chain_.size() >= 3) {
        Fish* first = chain_.front();
        if (first->getCollision().containsPoint(p) && getFishByPoint(p, first)) {
            line_->drawNode(first->getPosition(), first->getType());
            catchRound();
            catchEnd(p);
            // catchEnd has emptied the chain, so going on from here could start a new one at the
            // same point.
            return;
        }
    }
    if (catchOutsideChain(p)) return;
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

void CandyField::catchRound() {
    for (Fish* fish : chain_) fish->beRound();
    int count = 0;
    // A copy, because the loop erases from board_ as it goes.
    engine::RefVector<Fish> board = board_;
    for (Fish* fish : board) {
        if (!fish->isCanRound() || !line_->isRounded(fish->getPosition())) continue;
        fish->beCapture();
        fish->dead();
        enclosed(fish);
        // Enclosed candies join the chain, so the catch includes them and they count towards the
        // long-chain letter. Four candies round six miss the loop's own threshold of 7, but the
        // chain of 10 still earns the letter in settleCatch.
        chain_.pushBack(fish);
        board_.eraseObject(fish);
        ++count;
    }
    if (count >= loopLetterCount_) letterPending_ = true;
}

// An empty chain also ends in caught(), for instance after a tap that met no candy, so each
// field's caught() must cope with one. The chain is cleared only afterwards, so caught() can still
// read it.
void CandyField::catchEnd(const engine::Point& p) {
    if (chain_.size() == 1 && throwsBackSingle()) {
        Fish* fish = chain_.front();
        fish->pull(p);
        thrownBack(fish);
        board_.pushBack(fish);
    } else {
        caught();
    }
    chain_.clear();
    line_->drawEnd();
    touching_ = false;
}

void CandyField::settleCatch() {
    if (!letterPending_ && static_cast<int>(chain_.size()) >= chainLetterCount_) letterPending_ = true;
    bool letterCaught = false;
    float delay = 0;
    // A listener may have changed the chain; the candies die as it is now.
    engine::RefVector<Fish> caught = chain_;
    for (Fish* fish : caught) {
        if (!fish->getAward().empty()) letterCaught = true;
        data::Game::getInstance()->delFish(fish->getID());
        // The candies die 0.1 s apart in chain order, the first after 0.1 s and the third after
        // 0.3 s. One that is already dying, as after a closed loop, keeps its own timing but still
        // takes up a step.
        delay += 0.1f;
        if (fish->getState() != Fish::kDying) fish->dead(delay);
    }
    if (letterCaught) letterOnBoard_ = false;
}

// With 12.5 s on the board and 3 s of them frozen, the game time is 9.5 s. Time spent frozen still
// adds to boardTime_; only the difference stands still, provided frozenTime_ grows along with it.
double CandyField::advanceClock(float dt) {
    boardTime_ += static_cast<double>(dt);
    return boardTime_ - frozenTime_;
}

void CandyField::followHolds(popup::Holds& holds) {
    // Set before follow(), so that a resume() made from there already asks these holds. The field
    // keeps only a pointer, so the holds must outlive its use of them.
    holds_ = &holds;
    holds.follow(this, popup::Holds::Clock::Board);
}

void CandyField::pause() {
    if (isPausedByEngine()) return;
    // The gesture ends first, so that a candy it throws back is back on the
    // board and stands with the others.
    catchEnd(touchPoint_);
    // Only candies on the board are paused. Those just caught are no longer in board_, so this
    // loop leaves their dying alone.
    for (Fish* fish : board_) fish->pause();
    Layer::pause();
}

void CandyField::resume() {
    // The engine resumes the field as it enters the running scene, and
    // anyone may ask: while anything holds the board it stands.
    if (!isPausedByEngine() || (holds_ && holds_->held())) return;
    // Goes through the whole layer rather than board_, so a candy that was paused and has since
    // left the board is resumed too.
    for (engine::Node* candy : candyLayer_->getChildren()) candy->resume();
    Layer::resume();
}
