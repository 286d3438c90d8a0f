/*
 * Decides what a released back key does, by asking in turn the dialog stack, the scene's own
 * callback and the quit confirmation. Two custom events keep quitShown_ up to date, and that flag
 * makes the difference between opening the confirmation and ending the application.
 */
#include "popup/back_key.h"

#include <memory>

#include "engine/event/event_listener.h"
#include "engine/runtime/director.h"
#include "engine/scene/node.h"
#include "popup/pop_up.h"
#include "popup/quit.h"

namespace popup {

namespace {

constexpr const char* kStackName = "popup";
constexpr const char* kQuitName = "quit";

}  // namespace

BackKey::BackKey(engine::Node* root, int quitZ, std::function<bool()> beforeQuit)
    : root_(root), quitZ_(quitZ), beforeQuit_(std::move(beforeQuit)) {
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    auto keys = std::make_shared<engine::EventListenerKeyboard>();
    keys->onKeyReleased = [this](engine::KeyCode key, engine::Event*) {
        if (key == engine::KeyCode::Back) released();
    };
    key_ = dispatcher->addEventListenerWithSceneGraphPriority(keys, root_);
    moveIn_ = dispatcher->addCustomEventListener(Quit::MOVEIN, [this](engine::EventCustom*) { quitShown_ = true; });
    moveOut_ = dispatcher->addCustomEventListener(Quit::MOVEOUT, [this](engine::EventCustom*) { quitShown_ = false; });
}

// The listeners' lambdas hold this, so they must be gone before the object is.
BackKey::~BackKey() {
    // By handle: another scene's listeners of these names may be alive.
    engine::EventDispatcher::removeListener(key_);
    engine::EventDispatcher::removeListener(moveIn_);
    engine::EventDispatcher::removeListener(moveOut_);
}

void BackKey::released() {
    auto* stack = dynamic_cast<PopUp*>(root_->getChildByName(kStackName));
    if (stack && stack->closeTopPop()) return;
    // The callback may be empty, and calling an empty std::function throws. It is asked even while
    // the confirmation shows, so returning true also holds back the end of the application.
    if (beforeQuit_ && beforeQuit_()) return;
    if (quitShown_) {
        engine::Director::getInstance()->end();
        return;
    }
    root_->addChild(Quit::create(), quitZ_, kQuitName);
}

}  // namespace popup
