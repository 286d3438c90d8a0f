#pragma once

#include "engine/runtime/gl_view.h"

namespace engine {

// The one application object. The platform (the desktop host) asks it for the
// GL context attributes, then reports launch finished, and later the trips to
// the background and back. Constructing it registers it.
class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application* getInstance();

    virtual bool launchFinished() = 0;
    virtual void enteredBackground() = 0;
    virtual void willEnterForeground() = 0;
    virtual void initGLContextAttributes() {}
};

}  // namespace engine
