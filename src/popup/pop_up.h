#pragma once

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

private:
    std::vector<PopBase*> stack_;
};

}  // namespace popup
