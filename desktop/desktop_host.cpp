#include "desktop_host.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "app/java_activity.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/platform/audio_engine.h"
#include "engine/platform/file_utils.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_cache.h"
#include "engine/runtime/application.h"
#include "engine/runtime/director.h"
#include "engine/runtime/gl_view.h"
#include "data_folder.h"
#include "frame_pacer.h"

namespace fs = std::filesystem;

namespace {

constexpr float kFixedStep = 1.0f / 60.0f;
constexpr const char* kWindowIcon = "icon/zorvi.png";

// One of the game's folders ("assets", "java"): where the installation put
// it, found from the executable's own folder, else next to the executable as
// the build leaves it.
std::string gameFolder(const char* name) {
    std::error_code error;
    fs::path exe = fs::read_symlink("/proc/self/exe", error);
    const fs::path own = error ? fs::current_path() : exe.parent_path();
    const fs::path installed = (own / ZORVI_DATA_FROM_BIN / name).lexically_normal();
    if (fs::is_directory(installed, error) || !fs::is_directory(own / name, error)) return installed.string();
    return (own / name).string();
}

engine::Director* director() { return engine::Director::getInstance(); }

// Set by SIGTERM, SIGINT and SIGHUP (the terminal closed, a log-out); the
// frame loop ends at the next frame, as when the window is closed.
volatile std::sig_atomic_t quitSignal = 0;

void onQuitSignal(int number) { quitSignal = number; }

const char* quitSignalName(int number) {
    switch (number) {
        case SIGINT: return "SIGINT";
        case SIGHUP: return "SIGHUP";
        default: return "SIGTERM";
    }
}

// Ours, in every mode: SDL's own handlers only reach the loop through window
// events, which a headless run does not poll. SDL leaves handlers it did not
// install alone.
void installQuitSignals() {
    struct sigaction action {};
    action.sa_handler = &onQuitSignal;
    sigemptyset(&action.sa_mask);
    for (int number : {SIGTERM, SIGINT, SIGHUP}) sigaction(number, &action, nullptr);
    // A log reader that went away makes a write fail, not the game end.
    std::signal(SIGPIPE, SIG_IGN);
}

// True when a file can be made in the folder (it is removed again).
bool canCreateFileIn(const fs::path& folder, std::string& why) {
    fs::path probe = folder / ".zorvi-write-check";
    {
        std::ofstream out(probe);
        if (!out) {
            why = std::strerror(errno);
            return false;
        }
    }
    std::error_code ignored;
    fs::remove(probe, ignored);
    return true;
}

// The screenshot file can be written: it is opened for appending (so an
// existing one keeps its content until the run replaces it), and a file made
// only for the check is removed.
bool canWriteFile(const std::string& path, std::string& why) {
    std::error_code error;
    if (fs::is_directory(path, error)) {
        why = "it is a folder";
        return false;
    }
    bool existed = fs::exists(path, error);
    {
        std::ofstream out(path, std::ios::app);
        if (!out) {
            why = std::strerror(errno);
            return false;
        }
    }
    if (!existed) fs::remove(path, error);
    return true;
}

// A folder the game can start from holds its picture list or its layouts.
bool holdsAssets(const fs::path& folder) {
    std::error_code error;
    return fs::is_regular_file(folder / "pic.xml", error) || fs::is_directory(folder / "csb", error);
}

// SDL drivers that show nothing on any screen.
bool showsNothing(const char* driver) {
    const std::string name = driver ? driver : "";
    return name.empty() || name == "offscreen" || name == "dummy" || name == "evdev";
}

}  // namespace

DesktopHost::DesktopHost(HostOptions options) : options_(std::move(options)) {}

DesktopHost::~DesktopHost() {
    director()->reset();
    if (app_) app_->willTerminate();
    renderer_.reset();
    engine::AudioEngine::getInstance()->closeDevice();
    SDL_Quit();
}

int DesktopHost::run() {
    installQuitSignals();
    if (!options_.inputFile.empty()) {
        std::string error;
        if (!script_.load(options_.inputFile, error)) {
            engine::log("zorvi: input script %s", error.c_str());
            return 2;
        }
    }
    // Seed 0 is the default run: the same numbers with or without --seed 0.
    srand48(options_.seed);
    if (!setUpFolders()) return 1;
    if (!options_.screenshot.empty()) {
        std::string why;
        if (!canWriteFile(options_.screenshot, why)) {
            engine::log("zorvi: cannot write the screenshot %s: %s", options_.screenshot.c_str(), why.c_str());
            return 1;
        }
    }
    if (!options_.headless && !hasDisplay()) {
        engine::log("zorvi: no display; use --headless");
        return 1;
    }
    startPlatform();
    if (!startApplication() || !openTarget()) return 1;
    runFrames();
    if (!options_.screenshot.empty() && !renderer_->saveScreenshot(options_.screenshot)) return 1;
    return 0;
}

bool DesktopHost::setUpFolders() {
    std::string data = options_.dataDir;
    if (data.empty()) {
        std::string note;
        data = DataFolder::ofThisProcess().resolve(note);
        if (!note.empty()) engine::log("zorvi: %s", note.c_str());
        if (data.empty()) {
            engine::log("zorvi: no home folder (HOME is unset and the password database has none); use --data-dir");
            return false;
        }
    }
    std::error_code error;
    fs::create_directories(data, error);
    if (error || !fs::is_directory(data)) {
        engine::log("zorvi: cannot create the data folder %s: %s", data.c_str(), error.message().c_str());
        return false;
    }
    // Once, at start: a relative folder would be read against the asset path later.
    data = fs::absolute(data, error).lexically_normal().string();
    // Else every statement on save.db would fail and the game would run on, saving nothing.
    std::string why;
    if (!canCreateFileIn(data, why)) {
        engine::log("zorvi: cannot write in the data folder %s: %s", data.c_str(), why.c_str());
        return false;
    }
    if (!dataFolderLock_.take(data, why)) {
        engine::log("zorvi: another zorvi is playing on the data folder %s; one game at a time can use it", data.c_str());
        return false;
    }
    if (!why.empty()) engine::log("zorvi: the data folder cannot be locked (%s); playing on without the lock", why.c_str());
    engine::FileUtils::getInstance()->setWritablePath(data);
    std::string assets = options_.assetsDir.empty() ? gameFolder("assets") : options_.assetsDir;
    if (!holdsAssets(assets)) {
        engine::log("zorvi: %s holds no assets (no pic.xml, no csb folder)", assets.c_str());
        return false;
    }
    engine::FileUtils::getInstance()->setSearchPaths({assets});
    return true;
}

void DesktopHost::startPlatform() {
    // As on a device, the activity's VM runs before the app library starts.
    // Without a VM that is said once and every bridge call does nothing.
    // A crash report of the VM goes with the game's other files, not into
    // whatever folder the game was started from.
    JavaActivity::start({{gameFolder("java")}, {}, "", engine::FileUtils::getInstance()->getWritablePath()});
    // A run without a window has nobody listening.
    if (!options_.headless) engine::AudioEngine::getInstance()->openDevice();
}

bool DesktopHost::startApplication() {
    if (options_.fixedStep) {
        // The play field reseeds from the clock at every board: the seed moves
        // the clock so that it reaches the boards too.
        engine::Clock::get().useManual(engine::Clock::kManualStart + static_cast<int64_t>(options_.seed) * 1000000);
        engine::TextureCache::getInstance()->setDeterministicLoading(true);
    } else {
        engine::Clock::get().useReal();
    }
    zorvi_app_init(nullptr, nullptr);
    app_ = engine::Application::getInstance();
    if (!app_) {
        engine::log("zorvi: the app library made no application object");
        return false;
    }
    app_->initGLContextAttributes();
    if (!app_->launchFinished()) {
        engine::log("zorvi: the application did not finish launching");
        return false;
    }
    return true;
}

bool DesktopHost::openTarget() {
    // The app names the view it wants; make one if it did not.
    engine::GLView* view = director()->getOpenGLView();
    if (!view) {
        view = engine::GLView::create("Zorvi");
        view->setFrameSize(1300, 621);
        director()->setOpenGLView(view);
    }
    int width = static_cast<int>(view->getFrameSize().width), height = static_cast<int>(view->getFrameSize().height);
    if (options_.headless) {
        renderer_ = engine::Renderer::createOffscreen(width, height);
    } else {
        renderer_ = engine::Renderer::createWindow(view->getTitle(), width, height);
        if (!renderer_) engine::log("zorvi: no window could be opened (without a display, use --headless)");
    }
    if (!renderer_) return false;
    if (SDL_Window* window = renderer_->getWindow()) setWindowIcon(window);
    director()->setRenderer(renderer_.get());
    return true;
}

// The game's own icon, the one the desktop entry names.
void DesktopHost::setWindowIcon(SDL_Window* window) {
    const std::string path = engine::FileUtils::getInstance()->fullPathForFilename(kWindowIcon);
    SDL_Surface* icon = path.empty() ? nullptr : IMG_Load(path.c_str());
    if (!icon) {
        engine::log("zorvi: no window icon %s (%s)", kWindowIcon, path.empty() ? "missing" : IMG_GetError());
        return;
    }
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

// Without a display SDL falls back to a driver that draws where nobody sees.
bool DesktopHost::hasDisplay() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    // Kept on when it shows: the window opens on it next.
    if (!showsNothing(SDL_GetCurrentVideoDriver())) return true;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
}

void DesktopHost::runFrames() {
    engine::Clock& clock = engine::Clock::get();
    double last = clock.now();
    FramePacer pacer;
    if (renderer_->followsDisplay()) pacer.followDisplay(renderer_->getDisplayInterval());
    pacer.start();
    unsigned long frame = 0;
    for (; !director()->isEnded(); ++frame) {
        if (options_.frames > 0 && frame >= options_.frames) break;
        double interval = director()->getAnimationInterval();
        if (SDL_Window* window = renderer_->getWindow()) {
            pollWindowEvents();
            director()->setWindowHidden((SDL_GetWindowFlags(window) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) != 0);
        }
        if (quitSignal) {
            engine::log("zorvi: %s: leaving as when the window closes", quitSignalName(quitSignal));
            quit_ = true;
        }
        if (quit_) break;
        script_.queueFrame(frame, {[this] { enterBackground(); }, [this] { enterForeground(); },
                                   [this](int w, int h) { resizeWindow(w, h); },
                                   [this](float x, float y) { pressMouse(x, y); },
                                   [this](float x, float y) { releaseMouse(x, y); }});
        float dt = kFixedStep;
        if (options_.fixedStep) {
            clock.advance(dt);
        } else {
            double now = clock.now();
            // Hidden frames come in batches, each one interval of the schedule the pacer keeps.
            dt = static_cast<float>(director()->isWindowHidden() ? interval
                                                                 : FramePacer::frameDelta(frame == 0, now, last, interval));
            last = now;
        }
        director()->mainLoop(dt);
        if (!options_.fixedStep) pacer.waitAfter(director()->getLastFrameShown(), interval);
    }
    // Scripted runs tell an app that left on its own from one that ran its frames.
    if (director()->isEnded()) engine::log("zorvi: the app ended itself after %lu frames", frame);
}

void DesktopHost::pollWindowEvents() {
    engine::GLView* view = director()->getOpenGLView();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                quit_ = true;
                break;
            case SDL_WINDOWEVENT:
                switch (event.window.event) {
                    // The window system may have dropped the picture: draw the next frame whatever it holds.
                    case SDL_WINDOWEVENT_EXPOSED:
                    case SDL_WINDOWEVENT_SHOWN: renderer_->forgetShownFrame(); break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_FOCUS_LOST: enterBackground(); break;
                    case SDL_WINDOWEVENT_RESTORED:
                        renderer_->forgetShownFrame();
                        enterForeground();
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED: enterForeground(); break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        view->setSurfaceSize(static_cast<float>(event.window.data1),
                                             static_cast<float>(event.window.data2));
                        break;
                    default: break;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.button == SDL_BUTTON_LEFT) pressMouse(event.button.x, event.button.y);
                break;
            case SDL_MOUSEMOTION:
                if (mouseDown_) {
                    director()->queueTouch(engine::TouchPhase::Moved,
                                           view->convertFramePointToDesign(event.motion.x, event.motion.y));
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.button == SDL_BUTTON_LEFT) releaseMouse(event.button.x, event.button.y);
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                SDL_Keycode key = event.key.keysym.sym;
                if (key == SDLK_F11 && event.type == SDL_KEYDOWN && !event.key.repeat) toggleFullscreen();
                if ((key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK) && !event.key.repeat) {
                    director()->queueKey(engine::KeyCode::Back, event.type == SDL_KEYDOWN);
                }
                break;
            }
            default:
                break;
        }
    }
}

// The left button at a pixel of the window is the finger.
void DesktopHost::pressMouse(float x, float y) {
    engine::GLView* view = director()->getOpenGLView();
    // Nothing is drawn in the bars beside the scene: a press there touches nothing.
    if (!view->isFramePointInViewport(x, y)) return;
    mouseDown_ = true;
    director()->queueTouch(engine::TouchPhase::Began, view->convertFramePointToDesign(x, y));
}

void DesktopHost::releaseMouse(float x, float y) {
    if (!mouseDown_) return;
    mouseDown_ = false;
    director()->queueTouch(engine::TouchPhase::Ended, director()->getOpenGLView()->convertFramePointToDesign(x, y));
}

// A window is resized for real, its new size coming back as its event;
// headless, the offscreen surface takes the size as a window would.
void DesktopHost::resizeWindow(int width, int height) {
    if (SDL_Window* window = renderer_->getWindow()) {
        SDL_SetWindowSize(window, width, height);
        return;
    }
    director()->getOpenGLView()->setSurfaceSize(static_cast<float>(width), static_cast<float>(height));
}

// Fullscreen on the desktop's own mode: no mode change, the window just
// covers the screen, and the scene is fitted into it like any other size.
void DesktopHost::toggleFullscreen() {
    SDL_Window* window = renderer_->getWindow();
    const bool fullscreen = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (SDL_SetWindowFullscreen(window, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        engine::log("zorvi: cannot %s fullscreen: %s", fullscreen ? "leave" : "go", SDL_GetError());
    }
}

void DesktopHost::enterBackground() {
    if (inBackground_) return;
    inBackground_ = true;
    // The button-up of a held touch will not come: end the gesture now (a
    // scripted finger held down is ended the same way).
    mouseDown_ = false;
    director()->cancelTouch();
    app_->enteredBackground();
}

void DesktopHost::enterForeground() {
    if (!inBackground_) return;
    inBackground_ = false;
    app_->willEnterForeground();
}
