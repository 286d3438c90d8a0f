#include "popup/modals.h"

#include <algorithm>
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
    // Every confirmation says "moveout"; only this scene's own counts here.
    moveOut_ = dispatcher->addCustomEventListener(Quit::MOVEOUT, [this](engine::EventCustom*) {
        if (!quit_ || quit_->leaving() == PopBase::Leaving::No) return;
        holds_.release(Holds::Owner::Quit, quit_.get());
        quit_ = nullptr;
    });
    stack_ = stack();
    if (stack_) stack_->setWatcher([this] { followStack(); });
}

Modals::~Modals() {
    root_->unschedule(kWatchKey);
    if (stack_) stack_->setWatcher(nullptr);
    // By handle: another scene's listeners of these names may be alive.
    engine::EventDispatcher::removeListener(key_);
    engine::EventDispatcher::removeListener(moveOut_);
}

PopUp* Modals::stack() const { return dynamic_cast<PopUp*>(root_->getChildByName(kStackName)); }

void Modals::setHintUp(bool shown) {
    hintUp_ = shown;
    if (shown) {
        holds_.take(Holds::Owner::Hint);
    } else {
        holds_.release(Holds::Owner::Hint);
    }
}

void Modals::followStack() {
    std::vector<std::pair<const PopBase*, Holds::Owner>> now;
    auto add = [&now](const PopBase* dialog) {
        const Holds::Owner owner = dialog->pausesPlay()   ? Holds::Owner::PauseDialog
                                   : dialog->afterStage() ? Holds::Owner::ResultDialog
                                                          : Holds::Owner::Dialog;
        for (const auto& held : now) {
            if (held.first == dialog) return;
        }
        now.emplace_back(dialog, owner);
    };
    if (stack_) {
        for (const PopBase* dialog : stack_->pops()) {
            if (dialog->leaving() != PopBase::Leaving::Closing) add(dialog);
        }
    }
    for (const auto& dialog : waiting_) add(dialog.get());
    // The new ones first: a dialog that follows another keeps the board held.
    for (const auto& [dialog, owner] : now) holds_.take(owner, dialog);
    for (const auto& [dialog, owner] : holding_) {
        if (std::find(now.begin(), now.end(), std::make_pair(dialog, owner)) == now.end()) holds_.release(owner, dialog);
    }
    holding_ = std::move(now);
}

bool Modals::dialogOpen() const {
    PopUp* popups = stack();
    if (!popups) return false;
    for (PopBase* dialog : popups->pops()) {
        if (dialog->leaving() != PopBase::Leaving::Closing) return true;
    }
    // One asked for counts from then on: the pause menu of the background too.
    return !waiting_.empty() || pauseMenuDue_;
}

Modals::Top Modals::top() const {
    if (quitShown()) return Top::Quit;
    if (hintUp_) return Top::Hint;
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
    // It holds the game from now, not from its landing.
    followStack();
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
        // On the stack before it stops waiting: it holds the game throughout.
        popups->addTopPop(next.get());
        waiting_.erase(waiting_.begin());
    }
    followStack();
    if (popups && popups->popNum() == 0 && waiting_.empty() && !afterStack_.empty()) {
        std::vector<std::function<void()>> due;
        due.swap(afterStack_);
        for (auto& then : due) then();
    }
    if (waiting_.empty() && afterStack_.empty()) root_->unschedule(kWatchKey);
}

void Modals::released() {
    // The confirmation lies over everything: the key answers it first.
    if (quitShown()) {
        engine::Director::getInstance()->end();
        return;
    }
    PopUp* popups = stack();
    if (popups && popups->closeTopPop()) return;
    if (beforeQuit_ && beforeQuit_()) return;
    quit_ = Quit::create();
    if (!quit_) return;
    holds_.take(Holds::Owner::Quit, quit_.get());
    root_->addChild(quit_.get(), quitZ_, kQuitName);
}

void Modals::enteredBackground(std::function<PopBase*()> pauseMenu) {
    inBackground_ = true;
    holds_.take(Holds::Owner::Background);
    // Over a dialog, a hint or the confirmation the game already waits; a
    // pause menu would open under them.
    if (top() != Top::None || pauseMenuDue_) return;
    pauseMenuDue_ = true;
    whenStackEmpty([this, pauseMenu] {
        pauseMenuDue_ = false;
        if (top() == Top::None) open(pauseMenu());
        // Back already: the menu holds from here.
        if (!inBackground_) holds_.release(Holds::Owner::Background);
    });
}

void Modals::leftBackground() {
    inBackground_ = false;
    // Until a menu still due has landed the background holds for it.
    if (!pauseMenuDue_) holds_.release(Holds::Owner::Background);
}

}  // namespace popup
