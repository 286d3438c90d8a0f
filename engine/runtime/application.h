#pragma once

#include "engine/runtime/gl_view.h"

// The app library's entry point. The platform calls it first, before asking
// for the GL context attributes: on a device with the JNI environment and the
// activity, on the desktop with nulls. It creates the application object.
extern "C" void zorvi_app_init(void* jniEnv, void* activity);

namespace engine {

// The one application object. The platform (the desktop host) asks it for the
// GL context attributes, then reports launch finished, later the trips to the
// background and back, and last, once the scenes are gone, that the process
// ends. Constructing it registers it.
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
    // The scenes are gone and the process ends: what the app holds open is
    // closed now.
    virtual void willTerminate() {}
};

}  // namespace engine
