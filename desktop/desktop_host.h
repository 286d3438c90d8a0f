#pragma once

#include <memory>

#include "data_folder_lock.h"
#include "host_options.h"
#include "input_script.h"

struct SDL_Window;

namespace engine {
class Application;
class Renderer;
}  // namespace engine

// The platform around the app: sets up the folders and the clock, starts the
// Java VM with the app's activity and the sound card, starts the app library
// (its entry point, the GL attributes, launch finished), opens the window (or the offscreen target), and runs
// the frame loop, turning the mouse, keys and window events into the engine's
// touches, back key and life-cycle calls.
class DesktopHost {
public:
    explicit DesktopHost(HostOptions options);
    ~DesktopHost();
    // The process exit code.
    int run();

private:
    bool setUpFolders();
    void startPlatform();
    bool startApplication();
    bool openTarget();
    static bool hasDisplay();
    static void setWindowIcon(SDL_Window* window);
    void runFrames();
    void pollWindowEvents();
    void pressMouse(float x, float y);
    void releaseMouse(float x, float y);
    void resizeWindow(int width, int height);
    void toggleFullscreen();
    void enterBackground();
    void enterForeground();

    HostOptions options_;
    InputScript script_;
    DataFolderLock dataFolderLock_;
    engine::Application* app_ = nullptr;
    std::unique_ptr<engine::Renderer> renderer_;
    bool quit_ = false;
    bool inBackground_ = false;
    bool mouseDown_ = false;
};
