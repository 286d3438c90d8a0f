#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/layer.h"
#include "engine/ui/widget.h"

namespace engine {
class ActionInterval;
}

namespace popup {

class PopUp;

// The base of every dialog. A dialog is a layer over a dimming mask; it
// slides in from one visible height above and out the same way, and while it
// slides (`inTransition`) its stack takes no new dialog and no close.
//
// A stacked dialog reaches its stack as its parent node and never keeps a
// pointer to it.
class PopBase : public engine::Layer {
public:
    // Posted by the dialogs that hand the game back as their close starts.
    static const std::string GAMESUME;

    // The mask's tag among the dialog's children.
    static constexpr int MASK_TAG = 10;
    // The mask's usual dimming.
    static constexpr unsigned char MASK_OPACITY = 127;

    PopBase();
    ~PopBase() override;

    // Starts the dialog's own close.
    virtual void closePop() = 0;

    bool isInTransition() const { return inTransition; }

protected:
    // The stack this dialog is on, or null (the quit confirmation, or a
    // dialog not added yet).
    PopUp* getStack() const;

    // The dimming mask: a picture covering the visible area that swallows
    // every touch, faded in from 0 to `opacity` over half a second; child
    // z 0, tag MASK_TAG.
    engine::ui::Widget* addMask(unsigned char opacity = MASK_OPACITY);

    // Down by one visible height with a short overshoot.
    static engine::ActionInterval* slideInMove(float duration);
    // Up by one visible height, slow at first and fast at the end.
    static engine::ActionInterval* slideOutMove(float duration);

    // The slide-in of a stacked dialog: `sliding` moves down into view, then
    // the dialog takes buttons and closes.
    void slideIn(engine::Node* sliding, float duration);
    // The usual close: `sliding` moves up out of view while the mask fades
    // out; then the dialog leaves its stack.
    void slideOutAndPop(engine::Node* sliding, float duration);
    // A hand-over: the dialog slides out (the mask fading only when asked),
    // leaves its stack, and the dialog `next` makes then takes its place.
    void handOver(engine::Node* sliding, float duration, std::function<PopBase*()> next, bool fadeMask = false);

    // A widget of the dialog's layout by name (depth first, the first match);
    // a missing one gives a log line naming the layout, and null.
    static engine::ui::Widget* findWidget(engine::Node* root, const std::string& name, const std::string& layout);
    // The same for any node (Main::seekNodeByName).
    static engine::Node* findNode(engine::Node* root, const std::string& name, const std::string& layout);
    // Binds a member handler of the dialog to a widget, when there is one.
    template <class Dialog>
    void bind(engine::ui::Widget* widget,
              void (Dialog::*handler)(engine::ui::Widget*, engine::ui::Widget::TouchEventType)) {
        if (!widget) return;
        Dialog* self = static_cast<Dialog*>(this);
        widget->addTouchEventListener(
            [self, handler](engine::ui::Widget* sender, engine::ui::Widget::TouchEventType type) {
                (self->*handler)(sender, type);
            });
    }
    // Shows or hides a node that may be missing from a damaged layout.
    static void setShown(engine::Node* node, bool shown);
    // The phase buttons act on.
    static bool isEnded(engine::ui::Widget::TouchEventType type) {
        return type == engine::ui::Widget::TouchEventType::Ended;
    }
    // The button click.
    static void click();
    // Posts a custom event on the global dispatcher.
    static void post(const std::string& name, void* payload = nullptr);

    // Runs `then` on the next frame, as an action of this dialog (so after the
    // touch handler that asks for it has returned, and not once the dialog is gone).
    void nextFrame(std::function<void()> then);
    // The way out of a game to the main menu: every global listener of the
    // play scene's names goes first, so the ones the new main menu registers
    // while it is built stay; then a new main menu replaces the running scene
    // at once, without a fade.
    static void removeListeners(const std::vector<std::string>& names);
    static void replaceWithMainMenu();
    static void leaveForMainMenu(const std::vector<std::string>& listenerNames);

    // True from construction until the slide-in ends, and again from the
    // start of a close or hand-over until the dialog leaves its stack.
    bool inTransition = true;

private:
    // Sets inTransition, moves `sliding` out, fades the mask when asked, and
    // runs `then` once the move ends, with the dialog kept alive through it.
    void slideOut(engine::Node* sliding, float duration, bool fadeMask, std::function<void()> then);
};

}  // namespace popup
