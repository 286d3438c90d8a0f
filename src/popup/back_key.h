#pragma once

#include <functional>

#include "engine/event/event_dispatcher.h"

namespace engine {
class Node;
}

namespace popup {

// The back key of a scene that owns a dialog stack (its root layer's child
// "popup"). On the key's release: the top dialog is asked to close, and that
// is all while a dialog is open (even one still sliding); with none open the
// quit confirmation comes up on the root layer as "quit", and pressed again
// while the confirmation shows the application ends. Other keys do nothing.
//
// A scene layer keeps one from its init to its destructor; it follows
// "movein" and "moveout" for the scene's `quitShown`.
class BackKey {
public:
    // `root`: the scene's root layer, which outlives this. `quitZ`: where the
    // confirmation goes among the root's children. `beforeQuit`, when given,
    // runs once the stack was found empty; true means the scene dealt with
    // the key itself (the main menu's panels).
    BackKey(engine::Node* root, int quitZ, std::function<bool()> beforeQuit = nullptr);
    ~BackKey();
    BackKey(const BackKey&) = delete;
    BackKey& operator=(const BackKey&) = delete;

    // The confirmation has said "movein" and not yet "moveout".
    bool quitShown() const { return quitShown_; }
    // What a release of the back key does.
    void released();

private:
    engine::Node* root_;
    int quitZ_;
    std::function<bool()> beforeQuit_;
    bool quitShown_ = false;
    engine::ListenerHandle key_;
    engine::ListenerHandle moveIn_;
    engine::ListenerHandle moveOut_;
};

}  // namespace popup
