/*
 * Keeps the open dialogs in a list beside the layer's children, so both must change together in
 * addTopPop() and popBack(). Closing takes two steps: closeTopPop() only asks the top dialog, and
 * the list shrinks when popBack() is called.
 */
#include "popup/pop_up.h"

#include "engine/base/log.h"
#include "popup/pop_base.h"

namespace popup {

PopUp* PopUp::create() { return engine::createAutoreleased<PopUp>(); }

PopUp::PopUp() = default;

PopUp::~PopUp() = default;

bool PopUp::init() { return Layer::init(); }

void PopUp::addTopPop(PopBase* pop) {
    if (!pop) {
        engine::log("PopUp::addTopPop: no dialog to add");
        return;
    }
    if (!stack_.empty() && stack_.back()->isInTransition()) return;
    stack_.push_back(pop);
    addChild(pop, static_cast<int>(stack_.size()));
    changed();
}

bool PopUp::closeTopPop() {
    if (stack_.empty()) return false;
    PopBase* top = stack_.back();
    if (!top->isInTransition()) top->closePop();
    return true;
}

void PopUp::popBack() {
    if (stack_.empty()) return;
    PopBase* top = stack_.back();
    // Leaves the list first, since the removal may destroy the dialog.
    stack_.pop_back();
    top->removeFromParentAndCleanup(true);
    changed();
}

int PopUp::popNum() const { return static_cast<int>(stack_.size()); }

void PopUp::changed() {
    if (batches_ > 0) {
        pending_ = true;
        return;
    }
    if (watcher_) watcher_();
}

PopUp::Batch::Batch(PopUp& stack) : stack_(&stack) { ++stack.batches_; }

PopUp::Batch::~Batch() {
    // With two nested batches the inner end takes the count from 2 to 1 and stays silent; the
    // outer one reports.
    if (--stack_->batches_ > 0 || !stack_->pending_) return;
    stack_->pending_ = false;
    stack_->changed();
}

}  // namespace popup
