#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/layer.h"
#include "engine/ui/layout_lookup.h"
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

    // `name`: the dialog's own, for what its lookups tell.
    explicit PopBase(std::string name);
    ~PopBase() override;

    // Starts the dialog's own close.
    virtual void closePop() = 0;

    bool isInTransition() const { return inTransition; }

    // How a dialog goes once it has begun to leave.
    enum class Leaving {
        // Still showing (or still sliding in).
        No,
        // For good: the game it stood over is handed back.
        Closing,
        // Another dialog takes its place once it is out.
        HandingOver,
        // The running scene is replaced (the main menu).
        Away,
    };
    Leaving leaving() const { return leaving_; }

    // Whether the player pauses with this dialog (the pause menus and the
    // confirmations over them): under it the play stands, not only the board.
    virtual bool pausesPlay() const { return false; }
    // Whether the dialog stands over a stage that is over (its result, the
    // save list and the confirmations opened from it): the board stands under
    // it, but no play waits for it, so the music plays on.
    virtual bool afterStage() const { return false; }

protected:
    // The stack this dialog is on, or null (the quit confirmation, or a
    // dialog not added yet).
    PopUp* getStack() const;

    // Every way out of a dialog starts here: true the first time, once the
    // dialog has slid in; false while it slides in or once it is already
    // leaving, so a second touch or key during the slide-out does nothing.
    // Sets inTransition, so its stack takes no close and no new dialog.
    bool beginLeaving(Leaving how);
    // For a dialog whose buttons act while it slides in (the quit
    // confirmation, which has no slide-in call-back).
    void settled() { slidingIn_ = false; }
    // A way out that turned out to have nowhere to go: the dialog shows on.
    void stayAfterAll() {
        setLeaving(Leaving::No);
        inTransition = false;
    }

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
    // A hand-over: the dialog slides out, leaves its stack, and the dialog
    // `next` makes then takes its place; the scene stays dimmed throughout.
    void handOver(engine::Node* sliding, float duration, std::function<PopBase*()> next);

    // A widget of the dialog's layout by name (depth first, the first match);
    // a missing one is told (engine::ui::LayoutLookup) and left out: null.
    engine::ui::Widget* findWidget(engine::Node* root, const std::string& name, const std::string& layout) const;
    // The same for any node, by the node search.
    engine::Node* findNode(engine::Node* root, const std::string& name, const std::string& layout) const;
    // The lookup both use, for other kinds and the other searches.
    engine::ui::LayoutLookup lookup(const std::string& layout) const;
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

    // Sets inTransition, moves `sliding` out, fades the mask when asked, and
    // runs `then` once the move ends, with the dialog kept alive through it.
    void slideOut(engine::Node* sliding, float duration, bool fadeMask, std::function<void()> then);

    // True from construction until the slide-in ends, and again from the
    // start of a close or hand-over until the dialog leaves its stack.
    bool inTransition = true;

private:
    // Its stack hears of each change: whether the dialog still holds the game.
    void setLeaving(Leaving how);

    std::string name_;
    bool slidingIn_ = true;
    Leaving leaving_ = Leaving::No;
    // The dimming the mask fades to.
    unsigned char maskOpacity_ = MASK_OPACITY;
};

}  // namespace popup
