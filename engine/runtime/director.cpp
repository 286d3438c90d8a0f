/*
 * Drives each frame in mainLoop() and holds the scene on screen. Input and scene changes are not
 * acted on when they are asked for: queueTouch(), queueKey() and replaceScene() only store them,
 * and dispatchInput() or applyPendingScene() carries them out at a fixed point of a frame. A
 * cross-fade is itself the running scene while it lasts, so isInTransition() just tests the type
 * of running_, and advanceTransition() puts the incoming scene in its place at the end.
 */
#include "engine/runtime/director.h"

#include "engine/action/action_manager.h"
#include "engine/base/autorelease_pool.h"
#include "engine/base/log.h"
#include "engine/event/event_dispatcher.h"
#include "engine/event/notification_center.h"
#include "engine/runtime/gl_view.h"
#include "engine/runtime/scheduler.h"
#include "engine/runtime/transition_fade.h"
#include "engine/scene/scene.h"

namespace engine {

Director* Director::getInstance() {
    // Never destroyed: nodes released at process exit still reach it.
    static Director* director = new Director();
    return director;
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actionManager_(std::make_unique<ActionManager>()),
      dispatcher_(new EventDispatcher()) {}

void Director::setOpenGLView(GLView* view) { view_ = view; }

Size Director::getVisibleSize() const { return view_ ? view_->getVisibleSize() : Size(2208, 1242); }

Point Director::getVisibleOrigin() const { return view_ ? view_->getVisibleOrigin() : Point(0, 0); }

bool Director::isInTransition() const { return dynamic_cast<TransitionFade*>(running_.get()) != nullptr; }

void Director::setRunningScene(Scene* scene) { running_ = scene; }

// Starts the scene at once only when none is running; otherwise the call becomes a replacement,
// applied after a frame's updates.
void Director::runWithScene(Scene* scene) {
    if (!scene) {
        log("Director::runWithScene: scene is null");
        return;
    }
    if (running_) {
        replaceScene(scene);
        return;
    }
    setRunningScene(scene);
    scene->enterTree();
    scene->enteredTree();
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        log("Director::replaceScene: scene is null");
        return;
    }
    if (isInTransition()) {
        log("Director::replaceScene: a cross-fade is running, the new scene is dropped");
        return;
    }
    // A second request in the same frame overwrites the first, which is then dropped without being
    // entered.
    next_ = scene;
}

void Director::applyPendingScene() {
    if (!next_) return;
    RefPtr<Scene> incoming = next_;
    // Cleared before any scene callback runs, so a replaceScene() made from enterTree() is kept
    // for the next frame.
    next_ = nullptr;
    RefPtr<Scene> outgoing = running_;
    if (auto* fade = dynamic_cast<TransitionFade*>(incoming.get())) {
        // Must come before the switch: the cancellation goes to the old scene, and the touch's own
        // end would be dropped during the fade.
        if (touchDown_) cancelTouch();
        setRunningScene(fade);
        fade->begin(outgoing.get());
        return;
    }
    if (outgoing) {
        if (outgoing->isRunning()) outgoing->exitTree();
        outgoing->cleanup();
    }
    setRunningScene(incoming.get());
    outgoing = nullptr;
    incoming->enterTree();
    incoming->enteredTree();
}

void Director::advanceTransition(float dt) {
    auto* fade = dynamic_cast<TransitionFade*>(running_.get());
    if (!fade || !fade->advance(dt)) return;
    // setRunningScene() releases the fade held by running_, so the fade and the incoming scene are
    // held locally until the handover is done.
    RefPtr<TransitionFade> keep(fade);
    RefPtr<Scene> incoming = fade->getInScene();
    fade->finish();
    setRunningScene(incoming.get());
    incoming->enteredTree();
}

void Director::queueTouch(TouchPhase phase, const Point& location) {
    input_.push_back({true, phase, location, KeyCode::Unknown, false});
}

void Director::queueKey(KeyCode key, bool pressed) { input_.push_back({false, TouchPhase::Began, {}, key, pressed}); }

void Director::cancelTouch() {
    if (!touchDown_) return;
    touchDown_ = false;
    dispatcher_->cancelTouches(&touch_, running_.get());
}

void Director::dispatchInput() {
    std::vector<InputEvent> events;
    // Events queued by a handler land in the emptied input_ and wait for the next frame.
    events.swap(input_);
    for (const InputEvent& e : events) {
        // Nothing reaches either scene during a cross-fade: a second tap would
        // otherwise start a second scene change.
        if (!running_ || isInTransition()) continue;
        if (!e.isTouch) {
            dispatcher_->dispatchKey(e.key, e.pressed, running_.get());
            continue;
        }
        switch (e.phase) {
            case TouchPhase::Began:
                if (touchDown_) cancelTouch();
                touch_ = Touch(nextTouchId_++, e.location);
                touchDown_ = true;
                dispatcher_->dispatchTouch(TouchPhase::Began, &touch_, running_.get());
                break;
            case TouchPhase::Moved:
                if (!touchDown_) break;
                touch_.moveTo(e.location);
                dispatcher_->dispatchTouch(TouchPhase::Moved, &touch_, running_.get());
                break;
            case TouchPhase::Ended:
            case TouchPhase::Cancelled:
                if (!touchDown_) break;
                touch_.moveTo(e.location);
                // Cleared before the dispatch, so a cancelTouch() called by a listener does
                // nothing.
                touchDown_ = false;
                dispatcher_->dispatchTouch(e.phase, &touch_, running_.get());
                break;
        }
    }
}

void Director::addFrameStartHook(std::function<void()> hook) { frameStartHooks_.push_back(std::move(hook)); }

void Director::mainLoop(float dt) {
    if (ended_) return;
    deltaTime_ = dt;
    dispatchInput();
    for (const auto& hook : frameStartHooks_) hook();
    scheduler_->update(dt);
    actionManager_->update(dt);
    if (running_) running_->stepPhysics(dt);
    applyPendingScene();
    // Also runs in the frame that began a fade, so with dt = 0.02 the fade has advanced by 0.02
    // before it is first drawn.
    advanceTransition(dt);
    lastFrameShown_ = showFrame();
    AutoreleasePool::getInstance().drain();
    ++frames_;
    // The frame that sees the request is still completed; later calls of mainLoop() return at once
    // until reset().
    if (endRequested_) {
        ended_ = true;
    }
}

// The one decision of what a frame costs: nothing under a hidden window,
// nothing when the scene would draw what is on screen already (the renderer
// compares what it would draw with what it drew), else the whole frame.
FrameShown Director::showFrame() {
    if (windowHidden_ || !renderer_ || !running_) return FrameShown::Hidden;
    return renderer_->renderFrame(running_.get()) ? FrameShown::Drawn : FrameShown::Unchanged;
}

// Scenes are torn down and the pool drained while the scheduler, action manager and dispatcher
// still hold their entries, so exit and cleanup code can still work with them. Frame-start hooks
// are kept, since TextureCache adds its own only once.
void Director::reset() {
    input_.clear();
    touchDown_ = false;
    next_ = nullptr;
    if (running_) {
        RefPtr<Scene> old = running_;
        running_ = nullptr;
        if (old->isRunning()) old->exitTree();
        old->cleanup();
        if (auto* fade = dynamic_cast<TransitionFade*>(old.get())) {
            fade->finish();
            if (Scene* in = fade->getInScene()) {
                if (in->isRunning()) in->exitTree();
                in->cleanup();
            }
        }
    }
    AutoreleasePool::getInstance().drain();
    scheduler_->clear();
    actionManager_->clear();
    dispatcher_->removeAllEventListeners();
    dispatcher_->setEnabled(true);
    renderer_ = nullptr;
    view_ = nullptr;
    animationInterval_ = 1.0 / 60;
    deltaTime_ = 0;
    frames_ = 0;
    endRequested_ = false;
    ended_ = false;
    windowHidden_ = false;
    lastFrameShown_ = FrameShown::Hidden;
}

}  // namespace engine
