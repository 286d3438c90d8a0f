/*
 * Runs a candy from its entrance to its death through scheduled timers, node actions and a physics
 * body. The hop timer starts moveChange(), whose animation on the look sets the body's velocity
 * partway through; drag and update() then bring the body to rest. motionState_ decides whether the
 * candy can be caught, while status_ records what happened to it for getFishData(). The frozen,
 * rage and shine flags are kept apart from both, and they choose the hop rhythm and the look.
 */
#include "game/fish.h"

#include <cmath>
#include <limits>

#include "cache/fish.h"
#include "cache/music.h"
#include "engine/action/ease_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/physics/physics_body.h"
#include "engine/platform/file_utils.h"
#include "engine/render/texture_cache.h"
#include "engine/runtime/director.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/sprite.h"

const std::string Fish::HOP_KEY = "moveChange";
const std::string Fish::CHANGE_BODY_KEY = "changeBody";
const std::string Fish::CHANGE_NORMAL_KEY = "changeNormal";

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr float kBodyRadius = 75;
const engine::PhysicsMaterial kBodyMaterial(0.5f, 0.5f, 0.5f);
// Below this speed a candy is at rest; above it the drag slows it by this
// many times its velocity (per second of the world's time).
constexpr float kRestSpeed = 1.0f;
// With this drag an unobstructed kick coasts about speed / 2.5: a kick of 900 carries roughly 360
// units.
constexpr float kDrag = 2.5f;
// Entrances start this far inside the play area's edge (outside the screen).
constexpr float kEntranceInset = 50;
constexpr float kEntranceSeconds = 1.0f;
constexpr float kPullDelay = 2.0f;
constexpr float kDeathSeconds = 0.3f;
constexpr int kCandySound = 4;

// The letter overlay, or null (with one log line) when its picture is
// missing: a letter candy then plays on without it.
engine::Sprite* createLetterPicture(const std::string& letter) {
    const std::string path = "pic/public/KI_" + letter + ".png";
    if (!engine::FileUtils::getInstance()->isFileExist(path)) {
        engine::log("Fish: no picture \"%s\" for the letter %s; the candy shows no letter", path.c_str(),
                    letter.c_str());
        return nullptr;
    }
    engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(path);
    // An undecodable file: the cache has said so.
    if (texture->isFallback()) return nullptr;
    return engine::Sprite::createWithTexture(texture);
}

}  // namespace

Fish::Fish(int id, int kind, int x, int y, std::string letter)
    : letter_(std::move(letter)), status_(kFree), kind_(kind), id_(id), motionState_(kMoving) {
    setAnchorPoint({0.5f, 0.5f});

    auto* factory = cache::Fish::getInstance();
    setLook(isBomb() ? factory->getDiscoNormalFish() : factory->getNormalFish(kind_));

    if (!letter_.empty()) {
        letterPicture_ = createLetterPicture(letter_);
        if (letterPicture_) addChild(letterPicture_, 1);
    }

    engine::PhysicsBody* body = engine::PhysicsBody::createCircle(kBodyRadius, kBodyMaterial);
    body->setMass(mass_);
    body->setRotationEnable(true);
    // The drag brings every hop to rest; the world applies it on each of its
    // steps, so a hop brakes the same way however long the frames are.
    body->setLinearDamping(kDrag);
    setPhysicsBody(body);
    setPosition(static_cast<float>(x), static_cast<float>(y));

    autorelease();
    scheduleUpdate();
    // First smile after 3 to 6 seconds. changeBody() and changeNormal() then schedule each other,
    // one timer at a time.
    scheduleOnce([this](float dt) { changeBody(dt); }, static_cast<float>(engine::rand() % 4 + 3), CHANGE_BODY_KEY);
}

Fish::~Fish() = default;

// Replaces the look and owns the only place where look_ changes. A hop's actions run on the look,
// so a swap in mid-hop takes them away with the old node, the kick included if it is still to
// come.
void Fish::setLook(engine::Node* look) {
    if (look_) look_->removeFromParentAndCleanup(true);
    look_ = look;
    addChild(look_, 0);
}

engine::Node* Fish::restingLook() const {
    auto* factory = cache::Fish::getInstance();
    // Tested first, so that the frozen look wins over the smile and the disco look.
    if (frozen_) return isBomb() ? factory->getDiscoPressFish() : factory->getShockFish(kind_);
    if (isBomb()) return factory->getDiscoNormalFish();
    return changed_ ? factory->getSmileFish(kind_) : factory->getNormalFish(kind_);
}

void Fish::update(float) {
    engine::PhysicsBody* body = getPhysicsBody();
    // The node turns with its body; the look and the letter stay upright.
    float rotation = body->getRotation();
    look_->setRotation(-rotation);
    if (letterPicture_) letterPicture_->setRotation(-rotation);

    body->resetForces();
    // Drag shrinks the speed by a proportion and would never quite reach zero, so the remainder is
    // cut off here.
    if (body->getVelocity().length() < kRestSpeed) body->setVelocity(engine::Vec2());
}

void Fish::pause() {
    Node::pause();
    getPhysicsBody()->setEnabled(false);
    // The look runs its own actions, which pausing this node alone would not cover; without this a
    // hop's kick could still fire.
    look_->pause();
}

void Fish::resume() {
    Node::resume();
    getPhysicsBody()->setEnabled(true);
    look_->resume();
}

void Fish::into(bool) {
    // The body stays out of the simulation while the candy grows; move() at the end of the
    // sequence enables it and starts the hops.
    getPhysicsBody()->setEnabled(false);
    look_->setScale(0.1f);
    // Run by the candy, so that stopping the candy's actions also stops the growth.
    runAction(engine::Sequence::create(
        engine::TargetedAction::create(look_, engine::EaseSineIn::create(engine::ScaleTo::create(kEntranceSeconds, 1))),
        engine::CallFunc::create([this] { move(); })));
}

void Fish::into(const engine::Rectangle& area) {
    getPhysicsBody()->setEnabled(false);
    const engine::Point spot = getPosition();
    const bool left = spot.x < area.getMidX();
    const bool lower = spot.y < area.getMidY();
    // Distance to the nearer left or right edge; the next value is the distance to the nearer
    // lower or upper one.
    const int toVertical = static_cast<int>(std::fabs(spot.x - (left ? area.getMinX() : area.getMaxX())));
    const int toHorizontal = static_cast<int>(std::fabs(spot.y - (lower ? area.getMinY() : area.getMaxY())));
    engine::Point start;
    // Enters from the closer edge, with ties going to the side. In an area from (0,0) to
    // (1000,600), the spot (300,100) has distances 300 and 100 and starts at (300,50); the spot
    // (200,250) has 200 and 250 and starts at (50,250).
    if (toVertical > toHorizontal) {
        start = {spot.x, lower ? area.getMinY() + kEntranceInset : area.getMaxY() - kEntranceInset};
    } else {
        start = {left ? area.getMinX() + kEntranceInset : area.getMaxX() - kEntranceInset, spot.y};
    }
    setPosition(start);
    runAction(engine::Sequence::create(engine::EaseSineOut::create(engine::MoveTo::create(kEntranceSeconds, spot)),
                                       engine::CallFunc::create([this] { move(); })));
}

void Fish::move() {
    motionState_ = kMoving;
    status_ = kFree;
    getPhysicsBody()->setEnabled(true);
    // The body is already enabled, so a frozen candy can still be pushed; only the hop timer stays
    // off until thaw().
    if (frozen_) return;
    // Rage outranks shine when both flags are set: 0.5 s rather than 1 s.
    float interval = rageFlag_ ? rageInterval_ : shineFlag_ ? shineInterval_ : normalInterval_;
    // The shine candy hops twice as often, but only on this path.
    if (isBomb()) interval /= 2;
    hopEvery(interval);
}

void Fish::hopEvery(float interval) {
    schedule([this](float dt) { moveChange(dt); }, HOP_KEY, interval);
    moveChange(0);
}

int Fish::hopQuarter(int drawn) const {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Point p = getPosition();
    const engine::Rectangle central(visible.width / 6, visible.height / 6, 4 * visible.width / 6,
                                    4 * visible.height / 6);
    // Well inside the screen the random quarter stands. At 1200 x 900 this rectangle runs from
    // (200,150) to (1000,750).
    if (central.containsPoint(p)) return drawn;

    // Of the four axes the hop may take, the one pointing most nearly to the centre.
    const double base = static_cast<int>(getPhysicsBody()->getRotation()) % 360 * kPi / 180;
    // Both this angle and the target are brought into the range from 0 to a full turn before they
    // are compared.
    const double b = base < 0 ? base + 2 * kPi : base;
    double target = std::atan2(double{visible.height} / 2 - p.y, double{visible.width} / 2 - p.x);
    if (target < 0) target += 2 * kPi;
    int best = 0;
    double bestDifference = std::numeric_limits<double>::infinity();
    // For a candy at (600,850) on a 1200 x 900 screen the target is 270 degrees. With a rotation
    // of 30 the axes are 30, 120, 210 and 300, so j = 3 wins with a difference of 30.
    for (int j = 0; j < 4; ++j) {
        double axis = b + j * kPi / 2;
        if (axis >= 2 * kPi) axis -= 2 * kPi;
        double difference = std::fabs(target - axis);
        if (difference < bestDifference) {
            best = j;
            bestDifference = difference;
        }
    }
    return best;
}

void Fish::moveChange(float) {
    const float i = rageFlag_ ? rageInterval_ : shineFlag_ ? shineInterval_ : normalInterval_;
    const int k = hopQuarter(static_cast<int>(engine::rand() % 4));
    // Fixed when the hop begins: if the body turns during the squash, the kick still goes the way
    // chosen here.
    const float angle = static_cast<float>((k * 90 + getPhysicsBody()->getRotation()) * kPi / 180);
    const bool even = k % 2 == 0;
    auto* kick = engine::CallFunc::create([this, angle] {
        // The draw gives 5 to 9 tenths of hopSpeed_, so 900 to 1620.
        const float speed = hopSpeed_ * static_cast<float>(engine::rand() % 5 + 5) / 10;
        engine::PhysicsBody* body = getPhysicsBody();
        body->resetForces();
        body->setVelocity(engine::Vec2(speed, 0).rotateByAngle(angle));
    });
    // The three steps take 0.625 of i. At the normal 2 s the kick comes after 0.5 s and the look
    // is back at full size after 1.25 s.
    look_->runAction(engine::Sequence::create(engine::ScaleTo::create(0.25f * i, even ? 0.9f : 1.1f, even ? 1.1f : 0.9f),
                                              kick,
                                              engine::ScaleTo::create(0.125f * i, even ? 1.2f : 1.0f, even ? 1.0f : 1.2f),
                                              engine::ScaleTo::create(0.25f * i, 1)));
}

void Fish::changeBody(float) {
    if (isBomb()) return;
    // Set before the checks below, so a candy that was pressed at this moment shows the smile once
    // restingLook() is asked for it.
    changed_ = true;
    // Pressed or raging: the timer chain ends here for good.
    if (motionState_ != kMoving || rageFlag_) return;
    // Frozen, the candy keeps its frozen look; the thaw shows the look the timer is at.
    if (!frozen_) setLook(cache::Fish::getInstance()->getChangeFish(kind_));
    // The smile lasts 8 to 20 seconds.
    scheduleOnce([this](float dt) { changeNormal(dt); }, static_cast<float>(engine::rand() % 13 + 8),
                 CHANGE_NORMAL_KEY);
}

void Fish::changeNormal(float) {
    if (isBomb()) return;
    changed_ = false;
    if (motionState_ != kMoving || rageFlag_) return;
    if (!frozen_) setLook(cache::Fish::getInstance()->getNormalFish(kind_));
    scheduleOnce([this](float dt) { changeBody(dt); }, static_cast<float>(engine::rand() % 4 + 3), CHANGE_BODY_KEY);
}

void Fish::stop() {
    auto* factory = cache::Fish::getInstance();
    setLook(isBomb() ? factory->getDiscoPressFish() : factory->getPressFish(kind_));
    // From here isCanCatch() is false, which keeps the candy out of later searches, and a look
    // timer that fires meanwhile changes no picture.
    motionState_ = kPressed;
    status_ = kChained;
    // An entrance or a pending return to hopping.
    stopAllActions();
    getPhysicsBody()->setEnabled(false);
    unschedule(HOP_KEY);
    cache::Music::getInstance()->playEffect(kCandySound);
}

void Fish::pull(const engine::Point& from) {
    setLook(restingLook());
    // The hop timer was removed by stop(), so the candy glides for two seconds before move()
    // starts it again. It can be caught during the glide, and stop() then cancels this wait.
    runAction(engine::Sequence::create(engine::DelayTime::create(kPullDelay),
                                       engine::CallFunc::create([this] { move(); })));
    motionState_ = kMoving;
    status_ = kFree;
    engine::PhysicsBody* body = getPhysicsBody();
    body->setEnabled(true);
    // The offset itself is the velocity: released at (100,100), a candy at (130,60) leaves with
    // (30,-40), a speed of 50. A release exactly on its centre gives no push.
    body->setVelocity(getPosition() - from);
}

void Fish::letGo() {
    setLook(restingLook());
    move();
}

void Fish::dead(float delay) {
    if (motionState_ == kDying) return;
    // Ends catching at once, even while the delay is still running. With a delay of 0.5 the burst
    // comes at 0.5 s and the candy is removed at 0.8 s.
    motionState_ = kDying;
    auto* burst = engine::CallFunc::create([this] {
        // Into the layer that holds the play field, so the burst outlives the candy.
        engine::Node* field = getParent();
        engine::Node* holder = field ? field->getParent() : nullptr;
        if (holder) {
            auto* particle = engine::ParticleSystem::create("particle/dead.plist");
            particle->setScale(2.0f);
            particle->setAnchorPoint({0.5f, 0.5f});
            // The candy's position is in the field's space, so it goes through world space to
            // reach the holder's.
            particle->setPosition(holder->convertToNodeSpace(field->convertToWorldSpace(getPosition())));
            particle->setAutoRemoveOnFinish(true);
            holder->addChild(particle);
        }
        cache::Music::getInstance()->playEffect(kCandySound);
    });
    runAction(engine::Sequence::create(engine::DelayTime::create(delay), burst,
                                       engine::DelayTime::create(kDeathSeconds), engine::RemoveSelf::create()));
}

void Fish::leaveModes() {
    if (letterPicture_) letterPicture_->setVisible(true);
    rageFlag_ = false;
    shineFlag_ = false;
    setLook(restingLook());
}

void Fish::normal() {
    leaveModes();
    // While frozen only the flags and the letter change; thaw() starts the timer later.
    if (!frozen_) hopEvery(normalInterval_);
}

void Fish::shock() {
    unschedule(HOP_KEY);
    // Set before restingLook() is called, which reads it to choose the frozen picture.
    frozen_ = true;
    // Pressed into a chain it keeps its pressed look; it freezes as it is let go.
    if (motionState_ != kPressed) setLook(restingLook());
}

void Fish::thaw(bool rage, bool shine) {
    // Must be cleared first: the calls below read it, and would otherwise keep the frozen look and
    // start no hops.
    frozen_ = false;
    leaveModes();
    if (shine) shining();
    // After shining(), so that with both modes on the last interval set is the rage's 0.5 s.
    if (rage) this->rage();
    if (!rage && !shine) hopEvery(normalInterval_);
}

void Fish::rage() {
    rageFlag_ = true;
    if (letterPicture_) letterPicture_->setVisible(false);
    // The flag is kept even when frozen, but the look and the rhythm wait for thaw().
    if (frozen_) return;
    setLook(cache::Fish::getInstance()->getRageFish());
    hopEvery(rageInterval_);
}

void Fish::shining() {
    shineFlag_ = true;
    if (!frozen_) hopEvery(shineInterval_);
}

// Changes the status only; unlike beCapture() and beRage() it leaves the body colliding.
void Fish::beRound() { status_ = kLoop; }

void Fish::beCapture() {
    status_ = kEnclosed;
    getPhysicsBody()->setEnabled(false);
}

void Fish::beBomb() { status_ = kBombed; }

void Fish::beRage() {
    status_ = kRaged;
    getPhysicsBody()->setEnabled(false);
}

FishDataTag Fish::getFishData() const { return {id_, kind_, status_, letter_}; }

engine::Rectangle Fish::getCollision() const {
    // Centred on the position and not turned with the body: at (500,400) it covers x 370 to 630
    // and y 310 to 490, wider than the body's circle of radius 75.
    return engine::Rectangle(getPositionX() - 130, getPositionY() - 90, 260, 180);
}
