#pragma once

#include <string>

#include "engine/runtime/application.h"

// The game's application object: sets up the screen and the frame rate,
// starts the analytics library, runs the splash scene, and turns the trips to
// the background and back into two events for the play scene.
class GameApplication : public engine::Application {
public:
    static const std::string GAMEPAUSE;
    static const std::string GAMERESUME;

    ~GameApplication() override;

    bool launchFinished() override;
    void enteredBackground() override;
    void willEnterForeground() override;
    void initGLContextAttributes() override;
    void willTerminate() override;

    // The app is in the background now (false with no application): a scene
    // made there, as when a tap and the trip there fall in one frame, has not
    // heard the event and must know.
    static bool isInBackground();

private:
    bool inBackground_ = false;
};
