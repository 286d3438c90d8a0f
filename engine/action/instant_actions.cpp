/*
 * Actions that do their work in a single update call and ignore the progress value: run a closure,
 * remove the node, or switch its visibility.
 */
#include "engine/action/instant_actions.h"

#include "engine/scene/node.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> callback) {
    return createAutoreleased<CallFunc>(std::move(callback));
}

bool CallFunc::init(std::function<void()> callback) {
    callback_ = std::move(callback);
    return true;
}

void CallFunc::update(float) {
    if (!callback_) return;
    // Declared before the copy, so it is let go last: the copied closure is destroyed while the
    // node is still held.
    RefPtr<Node> keep(target_);
    // Copy: the call may destroy this action.
    auto callback = callback_;
    callback();
}

RemoveSelf* RemoveSelf::create(bool cleanup) { return createAutoreleased<RemoveSelf>(cleanup); }

bool RemoveSelf::init(bool cleanup) {
    cleanup_ = cleanup;
    return true;
}

void RemoveSelf::update(float) {
    if (target_) target_->removeFromParentAndCleanup(cleanup_);
}

Hide* Hide::create() { return createAutoreleased<Hide>(); }

void Hide::update(float) {
    if (target_) target_->setVisible(false);
}

Show* Show::create() { return createAutoreleased<Show>(); }

void Show::update(float) {
    if (target_) target_->setVisible(true);
}

}  // namespace engine
