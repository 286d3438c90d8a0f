#include "popup/modals.h"

#include <memory>

#include "engine/event/event_listener.h"
#include "engine/runtime/director.h"
#include "engine/scene/node.h"
#include "popup/pop_base.h"
#include "popup/pop_up.h"
#include "popup/quit.h"

namespace popup {

namespace {

constexpr const char* kStackName = "popup";
constexpr const char* kQuitName = "quit";
constexpr const char* kWatchKey = "popup::Modals";

}  // namespace

Modals::Modals(engine::Node* root, int quitZ, std::function<bool()> beforeQuit)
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

Modals::~Modals() {
    root_->unschedule(kWatchKey);
    // By handle: another scene's listeners of these names may be alive.
    engine::EventDispatcher::removeListener(key_);
    engine::EventDispatcher::removeListener(moveIn_);
    engine::EventDispatcher::removeListener(moveOut_);
}

PopUp* Modals::stack() const { return dynamic_cast<PopUp*>(root_->getChildByName(kStackName)); }

bool Modals::dialogOpen() const {
    PopUp* popups = stack();
    if (!popups) return false;
    for (PopBase* dialog : popups->pops()) {
        if (dialog->leaving() != PopBase::Leaving::Closing) return true;
    }
    return !waiting_.empty();
}

Modals::Top Modals::top() const {
    if (quitShown_) return Top::Quit;
    if (hintShown_) return Top::Hint;
    if (dialogOpen()) return Top::Dialog;
    return Top::None;
}

bool Modals::clear() const {
    PopUp* popups = stack();
    return top() == Top::None && (!popups || popups->popNum() == 0);
}

void Modals::open(PopBase* dialog) {
    PopUp* popups = stack();
    if (!popups || !dialog) return;
    PopBase* current = popups->topPop();
    if (waiting_.empty() && (!current || !current->isInTransition())) {
        popups->addTopPop(dialog);
        return;
    }
    waiting_.emplace_back(dialog);
    watch();
}

void Modals::whenStackEmpty(std::function<void()> then) {
    PopUp* popups = stack();
    if (!popups || popups->popNum() == 0) {
        then();
        return;
    }
    afterStack_.push_back(std::move(then));
    watch();
}

void Modals::watch() {
    if (!root_->isScheduled(kWatchKey)) root_->schedule([this](float) { step(); }, kWatchKey);
}

void Modals::step() {
    PopUp* popups = stack();
    if (!popups) {
        waiting_.clear();
        afterStack_.clear();
    }
    while (popups && !waiting_.empty()) {
        PopBase* current = popups->topPop();
        if (current && current->isInTransition()) break;
        engine::RefPtr<PopBase> next = waiting_.front();
        waiting_.erase(waiting_.begin());
        popups->addTopPop(next.get());
    }
    if (popups && popups->popNum() == 0 && waiting_.empty() && !afterStack_.empty()) {
        std::vector<std::function<void()>> due;
        due.swap(afterStack_);
        for (auto& then : due) then();
    }
    if (waiting_.empty() && afterStack_.empty()) root_->unschedule(kWatchKey);
}

void Modals::released() {
    // The confirmation lies over everything: the key answers it first.
    if (quitShown_) {
        engine::Director::getInstance()->end();
        return;
    }
    PopUp* popups = stack();
    if (popups && popups->closeTopPop()) return;
    if (beforeQuit_ && beforeQuit_()) return;
    root_->addChild(Quit::create(), quitZ_, kQuitName);
}

}  // namespace popup
