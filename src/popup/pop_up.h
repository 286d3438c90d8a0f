#pragma once

#include <functional>
#include <vector>

#include "engine/scene/layer.h"

namespace popup {

class PopBase;

// A scene's dialog stack, added to the scene's root layer as the child
// "popup". Dialogs open on top of each other in order; nothing is opened or
// closed while the top dialog still slides in or out.
//
// The list does not own the dialogs: each is a child of this layer, and the
// node tree holds it until the dialog leaves through popBack().
class PopUp : public engine::Layer {
public:
    static PopUp* create();
    PopUp();
    ~PopUp() override;
    bool init() override;

    // Shows `pop` on top (child z = the new number of dialogs) unless the top
    // dialog is sliding: then nothing happens and the unreferenced dialog is
    // dropped at the end of the frame.
    void addTopPop(PopBase* pop);
    // False only when no dialog is open. Otherwise asks the top dialog to
    // close, unless it is sliding, in which case the request is swallowed.
    bool closeTopPop();
    // Removes the top dialog (with cleanup) and drops it from the list. Only
    // the top dialog calls it, at the end of its slide-out. Nothing when empty.
    void popBack();
    int popNum() const;
    // The dialogs, bottom first, and the top one (null when none).
    const std::vector<PopBase*>& pops() const { return stack_; }
    PopBase* topPop() const { return stack_.empty() ? nullptr : stack_.back(); }

    // Told after each change of what is on the stack and of how its dialogs
    // leave (one watcher: the scene's popup::Modals).
    void setWatcher(std::function<void()> watcher) { watcher_ = std::move(watcher); }
    void changed();

    // While one lives, the watcher hears of the changes once, at its end: a
    // hand-over's going and coming are one change.
    class Batch {
    public:
        explicit Batch(PopUp& stack);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        engine::RefPtr<PopUp> stack_;
    };

private:
    std::vector<PopBase*> stack_;
    std::function<void()> watcher_;
    int batches_ = 0;
    bool pending_ = false;
};

}  // namespace popup
