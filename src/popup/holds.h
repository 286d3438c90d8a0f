#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/base/ref.h"
#include "engine/scene/node.h"

namespace popup {

// Whether a scene's board runs. The board (the field's physics, hops and
// refills, its clock, the item recharges, and what counts into the stage)
// runs exactly when nothing holds it. Each hold is taken and released by its
// owner; taking again what one already holds, or releasing what one does not
// hold, changes nothing, so no owner can resume what another still holds and
// nobody has to remember to resume: the last release does.
//
// Two clocks follow the holds. Board time stops while anything holds.
// Play time stops only while the player has paused (the pause menu, a
// confirmation, the background): the things that hold the board themselves
// (the stage-end delay, the +20 s picture in flight) run on it, so that they
// go on under a hint or a dialog of theirs but wait under a pause.
class Holds {
public:
    enum class Owner {
        // The scene's own pause, the "gamepause" event's, until its resume.
        Scene,
        // A dialog on the scene's stack (by the dialog), from the moment it is
        // asked for until it begins to close for good; one handing over holds
        // until it has gone, and the next one holds from its landing.
        Dialog,
        // The same for a dialog with which the player pauses: the pause
        // menus and the confirmations over them.
        PauseDialog,
        // The same for a dialog over a stage that is over: its result and
        // what that opens (the save list and its confirmations). The board
        // stands under it, but the play has ended, not been interrupted.
        ResultDialog,
        // The quit confirmation the scene raised, until its "no".
        Quit,
        // A hint, from the moment it shows until its close.
        Hint,
        // The app in the background.
        Background,
        // A cross-fade into or out of the scene.
        Fade,
        // A stage's end, until its result dialog is up.
        StageEnd,
        // The +20 s picture on its way to the clock.
        TimeBonus,
    };
    enum class Clock { Board, Play };

    Holds() = default;
    Holds(const Holds&) = delete;
    Holds& operator=(const Holds&) = delete;

    // `who` tells apart several holds of one kind (each dialog by itself).
    void take(Owner owner, const void* who = nullptr);
    void release(Owner owner, const void* who = nullptr);
    // Releases every hold of one kind.
    void releaseAll(Owner owner);

    bool held() const { return !taken_.empty(); }
    bool heldBy(Owner owner) const;
    // The player has paused: play time stands too.
    bool paused() const;
    // Something has interrupted the play and stands over it: a dialog over a
    // stage in play, a hint, a confirmation, the background, the scene's own
    // pause. Not the dialogs of a stage that is over, the stage-end delay, a
    // fade or a bonus in flight: the board stands under those, but nothing
    // waits for the player to come back to it. The play music follows this.
    bool playInterrupted() const;
    bool stops(Clock clock) const { return clock == Clock::Board ? held() : paused(); }

    // `node` stands (its pause()) whenever its clock stops and goes on (its
    // resume()) when it runs again, from now on: paused at once when the clock
    // stops now. The node is kept until nothing else keeps it. A node that the
    // engine may resume while its clock stops (as it enters the running
    // scene) must refuse in its own resume(): see HeldTimers.
    void follow(engine::Node* node, Clock clock);

    // Told after each change of what holds, once the followers have followed.
    void onChange(std::function<void()> changed) { changed_ = std::move(changed); }

private:
    void apply();

    std::vector<std::pair<Owner, const void*>> taken_;
    std::vector<std::pair<engine::RefPtr<engine::Node>, Clock>> followers_;
    std::function<void()> changed_;
    // A follower's pause or resume may take or release a hold (a gesture it
    // ends is caught and scored): the change is applied after the round.
    bool applying_ = false;
    bool again_ = false;
};

// A node whose actions run on one of the holds' clocks: a scene runs the
// timed steps that belong to its board or to its play on it.
class HeldTimers : public engine::Node {
public:
    static HeldTimers* create(Holds& holds, Holds::Clock clock);
    bool init(Holds& holds, Holds::Clock clock);
    // The engine resumes a node as it enters the running scene: not while
    // its clock stops.
    void resume() override;

private:
    Holds* holds_ = nullptr;
    Holds::Clock clock_ = Holds::Clock::Board;
};

}  // namespace popup
