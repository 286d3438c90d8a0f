#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/event/event.h"
#include "engine/event/touch.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class GLView;
class Scene;
class Scheduler;
class TransitionFade;

// Draws a frame; the render module provides one, logic-only runs have none.
class FrameRenderer {
public:
    virtual ~FrameRenderer() = default;
    // Draws the scene and shows it; false, having drawn nothing, when the
    // scene would show exactly what the output already shows.
    virtual bool renderFrame(Scene* scene) = 0;
};

// What a frame did about the screen, which tells the loop how to wait after it.
enum class FrameShown {
    // Drawn and presented.
    Drawn,
    // The scene would draw what is already shown: nothing was drawn.
    Unchanged,
    // The window is hidden (or there is nothing to draw on): nothing was drawn.
    Hidden,
};

// Runs the scenes and the frame loop. One frame (mainLoop) does, in order:
//  1. input: queued touches and keys (dropped while a cross-fade runs);
//  2. the frame-start hooks (finished texture loads);
//  3. the scheduler (timers, then updates), then the actions;
//  4. physics of the running scene(s);
//  5. a pending scene replacement, and the cross-fade's progress;
//  6. the frame shown or not (see showFrame); then the autorelease pool is
//     drained.
// Every frame runs its updates whether or not it is drawn, so timers,
// actions and events keep their schedule under a hidden window.
class Director {
public:
    static Director* getInstance();

    Scheduler* getScheduler() const { return scheduler_.get(); }
    ActionManager* getActionManager() const { return actionManager_.get(); }
    EventDispatcher* getEventDispatcher() const { return dispatcher_; }

    GLView* getOpenGLView() const { return view_.get(); }
    void setOpenGLView(GLView* view);
    // The visible part of the design area (the whole frame under fixed height).
    Size getVisibleSize() const;
    Point getVisibleOrigin() const;
    Size getWinSize() const { return getVisibleSize(); }

    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double getAnimationInterval() const { return animationInterval_; }
    enum class Projection { TwoD, ThreeD };
    void setProjection(Projection projection) { projection_ = projection; }
    Projection getProjection() const { return projection_; }

    void runWithScene(Scene* scene);
    // Takes effect between frames, after the current frame's updates. Pass a
    // TransitionFade for a cross-fade. A request made while a cross-fade runs
    // is dropped (with a log line), so the choice that started it stands.
    void replaceScene(Scene* scene);
    // The running scene (the cross-fade itself while one runs).
    Scene* getRunningScene() const { return running_.get(); }
    // What a replacement asked for in this frame brings in at its end (the
    // cross-fade itself for one), or null.
    Scene* getPendingScene() const { return next_.get(); }
    bool isInTransition() const;

    // Ends the application at the end of the frame.
    void end() { endRequested_ = true; }
    bool isEnded() const { return ended_; }

    // Input from the platform, in design coordinates; delivered at the start
    // of the next frame.
    void queueTouch(TouchPhase phase, const Point& location);
    void queueKey(KeyCode key, bool pressed);
    // Tells every listener holding the touch in progress that it was cancelled.
    void cancelTouch();

    // The platform's window is hidden (minimised, unmapped): frames run but
    // draw nothing.
    void setWindowHidden(bool hidden) { windowHidden_ = hidden; }
    bool isWindowHidden() const { return windowHidden_; }
    FrameShown getLastFrameShown() const { return lastFrameShown_; }

    void addFrameStartHook(std::function<void()> hook);
    void setRenderer(FrameRenderer* renderer) { renderer_ = renderer; }
    FrameRenderer* getRenderer() const { return renderer_; }

    // One frame with the given delta.
    void mainLoop(float dt);
    float getDeltaTime() const { return deltaTime_; }
    unsigned long getTotalFrames() const { return frames_; }

    // Tears everything down to a fresh state (tests, and the host at exit).
    void reset();

private:
    Director();
    void dispatchInput();
    void applyPendingScene();
    void advanceTransition(float dt);
    void setRunningScene(Scene* scene);
    FrameShown showFrame();

    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    EventDispatcher* dispatcher_ = nullptr;
    RefPtr<GLView> view_;
    RefPtr<Scene> running_;
    RefPtr<Scene> next_;
    FrameRenderer* renderer_ = nullptr;
    std::vector<std::function<void()>> frameStartHooks_;

    struct InputEvent {
        bool isTouch;
        TouchPhase phase;
        Point location;
        KeyCode key;
        bool pressed;
    };
    std::vector<InputEvent> input_;
    Touch touch_;
    bool touchDown_ = false;
    int nextTouchId_ = 0;

    double animationInterval_ = 1.0 / 60;
    Projection projection_ = Projection::TwoD;
    float deltaTime_ = 0;
    unsigned long frames_ = 0;
    bool endRequested_ = false;
    bool ended_ = false;
    bool windowHidden_ = false;
    FrameShown lastFrameShown_ = FrameShown::Hidden;
};

}  // namespace engine
