#pragma once

#include "engine/runtime/application.h"

// What the host runs while the game's own application object is not linked
// in: the same start-up a game makes (a view, the design resolution, a first
// scene), with the demo scene.
class DemoApplication : public engine::Application {
public:
    bool launchFinished() override;
    void enteredBackground() override;
    void willEnterForeground() override;
    void initGLContextAttributes() override;
};
