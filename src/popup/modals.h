#pragma once

#include <functional>
#include <vector>

#include "engine/base/ref.h"
#include "engine/event/event_dispatcher.h"
#include "popup/holds.h"

namespace engine {
class Node;
}

namespace popup {

class PopBase;
class PopUp;
class Quit;

// The one owner of what stands over a scene and holds its game: the dialog
// stack (the root layer's child "popup"), a hint of the play scene, and the
// quit confirmation (the root's child "quit"). One rule says which of them is
// on top and takes the touches and the back key:
//
//   1. the quit confirmation, above everything else;
//   2. then a hint, whose mask lies above the dialog stack;
//   3. then the top dialog of the stack.
//
// A hint comes up only when none of the three is up (it waits otherwise),
// and nothing opens a dialog under a hint or the confirmation; so at most one
// of them takes touches, the one on top. The game runs only while none is up:
// a dialog that is closing for good no longer counts (the game comes back as
// it slides out), one handing over to the next still does. Each of them
// holds the scene's board through holds(), and counts only what this scene
// raised: a confirmation another scene brought up is not this one's.
//
// A scene layer keeps one from its init to its destructor. On the back key's
// release: with the confirmation showing the application ends; else an open
// dialog is asked to close (a press while it slides is swallowed); else,
// unless `beforeQuit` takes the key, the confirmation comes up. Other keys do
// nothing.
class Modals {
public:
    enum class Top { None, Dialog, Hint, Quit };

    // `root`: the scene's root layer, which outlives this. `quitZ`: where the
    // confirmation goes among the root's children, above the stack and the
    // heads-up widgets. `beforeQuit`, when given, runs once the stack was
    // found empty; true means the scene dealt with the key itself.
    Modals(engine::Node* root, int quitZ, std::function<bool()> beforeQuit = nullptr);
    ~Modals();
    Modals(const Modals&) = delete;
    Modals& operator=(const Modals&) = delete;

    // What is on top now, by the rule above.
    Top top() const;
    // Anything at all holds the game.
    bool anyUp() const { return top() != Top::None; }
    // The confirmation this scene raised shows and has not said "moveout".
    bool quitShown() const { return quit_.get() != nullptr; }
    // A hint shows, from the moment it holds the game until its close.
    bool hintUp() const { return hintUp_; }
    void setHintUp(bool shown);
    // The stack holds a dialog that is not closing for good, or one is on
    // its way to it.
    bool dialogOpen() const;
    // Nothing is up and no dialog is on the stack at all, not even one
    // sliding out: a new dialog would land at once.
    bool clear() const;

    // Puts a dialog on the stack. While the top dialog slides it waits, and
    // lands as soon as the top is idle or gone, so a dialog the game needs
    // (the end of a stage, the pause menu) is never lost to a slide.
    void open(PopBase* dialog);
    // Runs `then` once nothing is on the stack any more (at once when it is
    // empty now): for what must come after a dialog has slid away.
    void whenStackEmpty(std::function<void()> then);

    // What a release of the back key does.
    void released();

    // The app went to the background: the board stands until it comes back,
    // and with nothing up the pause menu `pauseMenu` makes comes up (once a
    // dialog still sliding away has gone), so that the game waits in it.
    void enteredBackground(std::function<PopBase*()> pauseMenu);
    void leftBackground();

    PopUp* stack() const;
    // What holds the scene's board: each of the above, and whatever else the
    // scene has take a hold.
    Holds& holds() { return holds_; }
    const Holds& holds() const { return holds_; }

private:
    void watch();
    void step();
    // The dialogs that hold the board now: each on the stack that is not
    // closing for good, and each waiting to land.
    void followStack();

    engine::Node* root_;
    int quitZ_;
    std::function<bool()> beforeQuit_;
    Holds holds_;
    engine::RefPtr<PopUp> stack_;
    engine::RefPtr<Quit> quit_;
    bool hintUp_ = false;
    bool inBackground_ = false;
    bool pauseMenuDue_ = false;
    std::vector<engine::RefPtr<PopBase>> waiting_;
    std::vector<std::pair<const PopBase*, Holds::Owner>> holding_;
    std::vector<std::function<void()>> afterStack_;
    engine::ListenerHandle key_;
    engine::ListenerHandle moveOut_;
};

}  // namespace popup
