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

namespace popup {
class Holds;
}

class Fish;
class Line;

// What the play field and the practice field share: a board of candies
// inside walls, the chain line a finger draws over it, the gesture that
// builds chains and closes loops, the board's own clock, and a dispatcher of
// its own for the field's events. Each field says how its board is filled and
// what it posts.
//
// The board's clock counts the seconds the board has run since it was laid
// out, frame by frame: it stands while the field is paused, whatever the
// system clock does meanwhile.
class CandyField : public engine::Layer {
public:
    // Payload: the caught candies, a `engine::RefVector<Fish>*` in chain order.
    static const std::string FISH_CATCHED;
    // Payload: `double*`, the game time in seconds; about once a second.
    static const std::string RUNNING;

    ~CandyField() override;
    // Besides the node's own: the clock, the candies and the gesture, also
    // when the engine calls them as the field enters or leaves the scene.
    // They pair up: a pause while paused and a resume while running do
    // nothing, so the last call decides and each pause counts once.
    void pause() override;
    void resume() override;

    // From now on the board runs exactly when `holds` let it: it stands at
    // once while they hold, and nothing resumes it before their last release.
    // A field made or reset while held starts held.
    void followHolds(popup::Holds& holds);

    // Listeners of the field's events, on its private dispatcher.
    engine::ListenerHandle addListener(const std::string& name, std::function<void(engine::EventCustom*)> callback);

    // The initial 5 x 4 grid.
    virtual void recoveryFish() = 0;
    // A refill candy of this kind (-1: the shine candy), sliding in near a side.
    void addFish(int kind);
    void addFish(int id, int kind, int x, int y, const std::string& letter, bool grow);

    // One step of the gesture at the finger's point.
    void catching(const engine::Point& p);
    // Catches what a closed loop encloses.
    void catchRound();
    // Finishes a gesture: a single candy is thrown back (where the field
    // allows it), anything more is caught.
    void catchEnd(const engine::Point& p);
    // The gesture in progress ends without a catch and its candies play on:
    // for a stop that play may come back from.
    void releaseGesture();
    // The first free candy of the board whose touch box holds p.
    Fish* getFishByPoint(const engine::Point& p) const;
    // The next candy of a chain that starts with `first`: the only candy on
    // the live segment, when it is of first's kind.
    Fish* getFishByPoint(const engine::Point& p, Fish* first) const;

    const engine::RefVector<Fish>& getBoard() const { return board_; }
    const engine::RefVector<Fish>& getChain() const { return chain_; }
    const std::vector<int>& getKinds() const { return kinds_; }
    engine::Node* getCandyLayer() const { return candyLayer_; }
    bool isTouching() const { return touching_; }
    // From the end of play until the next board: no clock, no spawns, no gesture.
    bool isOver() const { return over_; }
    double getLastPostedTime() const { return lastPosted_; }

protected:
    CandyField() = default;

    // The walls, the line, the candy layer and the touch listener on
    // `world`; the random source seeded from the time of day.
    bool initField(engine::PhysicsWorld* world);
    // An empty field: no candies, no chain, no pending sweep.
    void clearField();
    // Fresh kinds, the grid and a restarted clock.
    void newBoard();
    // Ends play on the board: no clock, no spawns and no new gesture; the
    // gesture in progress is dropped without a catch, and the candies die
    // shortly after.
    void endPlay();
    // Neither paused nor over: a step that may have paused or ended the field
    // (a listener of its events) ends the frame's work when this turns false.
    bool isPlaying() const { return !over_ && !isPausedByEngine(); }
    void post(const std::string& name, void* payload = nullptr);
    // One frame of the board's clock: the game time, its seconds less those
    // the board stood frozen.
    double advanceClock(float dt);

    virtual bool touchBegan(const engine::Point& at);
    virtual void touchMoved(const engine::Point& at);
    void touchEnded(const engine::Point& at);

    // A step of the gesture outside the chain rules; true when it took the step.
    virtual bool catchOutsideChain(const engine::Point&) { return false; }
    // A candy the closed loop has just enclosed.
    virtual void enclosed(Fish*) {}
    // Whether a chain of one candy goes back onto the board.
    virtual bool throwsBackSingle() const { return true; }
    // The chain is caught: posts and settles it (see settleCatch).
    virtual void caught() = 0;
    // The caught candies die one after the other; a long chain earns a letter.
    void settleCatch();
    // Whether a refill may carry the pending letter, and which letter it is.
    virtual bool lettersAllowed() const { return true; }
    virtual std::string letterFor(int kind) = 0;
    // Dresses a new candy for the field's current mode.
    virtual void dress(Fish*) {}
    // A candy thrown back onto the board, into whatever holds the board now.
    virtual void thrownBack(Fish*) {}

    bool touching_ = false;
    Line* line_ = nullptr;
    engine::Layer* candyLayer_ = nullptr;
    engine::PhysicsWorld* world_ = nullptr;
    engine::Rectangle playArea_;
    engine::EventDispatcher* dispatcher_ = nullptr;
    engine::RefVector<Fish> board_;
    engine::RefVector<Fish> chain_;
    engine::Point touchPoint_;
    double lastPosted_ = 0;
    // Seconds the board has run since it was laid out.
    double boardTime_ = 0;
    // Of them, the seconds during which the clock stood (the shock's freeze).
    double frozenTime_ = 0;
    double lastSpawn_ = 0;
    const int boardSize_ = 20;
    const double spawnGap_ = 0;
    bool letterPending_ = false;
    const int chainLetterCount_ = 10;
    const int loopLetterCount_ = 7;
    const int margin_ = -100;
    std::vector<int> kinds_;
    bool letterOnBoard_ = false;
    bool over_ = false;
    const popup::Holds* holds_ = nullptr;

private:
    void listenToTouches();
    // The gesture in progress ends uncaught: its candies go back onto the board.
    void dropGesture();
    // After a short delay the kinds are gone and every candy dies.
    void sweepLater();
};
