#pragma once

#include <string>

#include "engine/base/geometry.h"
#include "engine/scene/node.h"

// The picture of one candy that the play field and the play scene read.
struct FishDataTag {
    int id = 0;
    // The kind: colour 0-7, -1 the shine candy.
    int type = 0;
    // 0 free, 1 in a chain, 2 loop member, 3 enclosed by a loop, 4 hit by a
    // bomb, 5 caught in rage.
    int status = 0;
    // The candy's letter, empty for none.
    std::string award;
};

// One candy on the play field: a look from the candy factory, an optional
// letter, and a circular body in the field's zero-gravity world. It hops on
// its own timer, brakes by its body's drag, swaps looks on random timers and
// reacts to what the play field tells it.
//
// Callers allocate it with new and add it to a parent in the same frame: the
// constructor autoreleases it.
class Fish : public engine::Node {
public:
    enum Status { kFree = 0, kChained = 1, kLoop = 2, kEnclosed = 3, kBombed = 4, kRaged = 5 };
    enum MotionState { kMoving = 0, kPressed = 1, kDying = 4 };

    Fish(int id, int kind, int x, int y, std::string letter);
    ~Fish() override;
    // Besides the node's own: the body enabled and the look resumed, also
    // when the engine calls them as the candy enters the running scene.
    void resume() override;
    void pause() override;
    void update(float dt) override;

    // Grow-in entrance; the argument has no effect.
    void into(bool grow);
    // Slide-in entrance from the nearest edge of the play area.
    void into(const engine::Rectangle& area);
    // Free again: body enabled, hopping on the current rhythm.
    void move();
    // Pressed into a chain.
    void stop();
    // A released single candy, pushed away from the release point.
    void pull(const engine::Point& from);
    // Let go from a chain without a catch: the resting look back, hopping
    // again from where it is.
    void letGo();
    // Dies after `delay` seconds, with its particle and sound; a second call does nothing.
    void dead(float delay);
    void dead() { dead(0); }
    // End of an item or of the shine mode.
    void normal();
    // Frozen by the shock item, until thaw(): whatever it is told meanwhile
    // (a mode that begins or ends, a release, the end of its entrance), it
    // keeps the frozen look and does not hop.
    void shock();
    // The freeze is over: the resting look back and hopping on the rhythm of
    // the modes still on (the rage's look with it).
    void thaw(bool rage, bool shine);
    // Sped up by the rage item.
    void rage();
    // Sped up by the shine mode.
    void shining();
    void beRound();
    void beCapture();
    void beBomb();
    void beRage();

    int getID() const { return id_; }
    int getType() const { return kind_; }
    int getState() const { return motionState_; }
    std::string getAward() const { return letter_; }
    bool isBomb() const { return kind_ == -1; }
    bool isCanCatch() const { return motionState_ == kMoving; }
    bool isCanRound() const { return motionState_ == kMoving; }
    FishDataTag getFishData() const;
    // The touch box: 260 x 180 around the candy.
    engine::Rectangle getCollision() const;

    // For tests and the play field's checks.
    engine::Node* getLook() const { return look_; }
    engine::Node* getLetterPicture() const { return letterPicture_; }
    int getStatus() const { return status_; }
    bool isChanged() const { return changed_; }
    bool isRage() const { return rageFlag_; }
    bool isShining() const { return shineFlag_; }
    bool isFrozen() const { return frozen_; }

    static const std::string HOP_KEY;
    static const std::string CHANGE_BODY_KEY;
    static const std::string CHANGE_NORMAL_KEY;

private:
    // The hop step: a squash-and-stretch on the look with a kick in the middle.
    void moveChange(float dt);
    void changeBody(float dt);
    void changeNormal(float dt);
    // Re-arms the hop step at an interval and runs it once at once.
    void hopEvery(float interval);
    // The hop direction, by quarter turns from the body's rotation: steered
    // toward the centre when the candy is outside the central rectangle.
    int hopQuarter(int drawn) const;
    void setLook(engine::Node* look);
    // The look for a released or restored candy: disco, smile or normal.
    engine::Node* restingLook() const;
    // Out of every mode: letter shown, flags cleared, the resting look.
    void leaveModes();

    std::string letter_;
    int status_ = kFree;
    int kind_ = 0;
    bool changed_ = false;
    bool rageFlag_ = false;
    bool shineFlag_ = false;
    // Frozen by the shock until thawed.
    bool frozen_ = false;
    int id_ = 0;
    int motionState_ = kMoving;
    engine::Node* letterPicture_ = nullptr;
    const float hopSpeed_ = 1800;
    const float normalInterval_ = 2.0f;
    const float rageInterval_ = 0.5f;
    const float shineInterval_ = 1.0f;
    const float mass_ = 1.0f;
    engine::Node* look_ = nullptr;
};
