#include "app/game_application.h"

#include <cstdlib>

#include "app/analytics_tick.h"
#include "app/scenes.h"
#include "cache/music.h"
#include "data/records.h"
#include "engine/event/event_dispatcher.h"
#include "engine/render/texture_2d.h"
#include "engine/runtime/director.h"
#include "engine/runtime/gl_view.h"
#include "zorvi_analytics.h"

namespace {

constexpr float kDesignWidth = 2208;
constexpr float kDesignHeight = 1242;
constexpr float kFrameWidth = 1300;
constexpr float kFrameHeight = 621;
constexpr const char* kTitle = "Zorvi";
constexpr const char* kAnalyticsChannel = "2";

// The key is a setting, never part of the program; without one the library
// refuses to start and says so.
const char* analyticsKey() {
    const char* key = std::getenv(ZORVI_ANALYTICS_KEY_VARIABLE);
    return key ? key : "";
}

}  // namespace

const std::string GameApplication::GAMEPAUSE = "app_game_pause";
const std::string GameApplication::GAMERESUME = "app_game_resume";

GameApplication::~GameApplication() = default;

void GameApplication::initGLContextAttributes() { engine::GLView::setGLContextAttributes({8, 8, 8, 8, 24, 8}); }

bool GameApplication::launchFinished() {
    AnalyticsTick::install();
    zorvi_analytics_start(analyticsKey(), kAnalyticsChannel);

    engine::Director* director = engine::Director::getInstance();
    engine::GLView* view = director->getOpenGLView();
    if (!view) {
        view = engine::GLView::create(kTitle);
        director->setOpenGLView(view);
        view->setFrameSize(kFrameWidth, kFrameHeight);
    }
    view->setDesignResolutionSize(kDesignWidth, kDesignHeight, engine::ResolutionPolicy::FixedHeight);
    director->setAnimationInterval(1.0 / 60);
    director->setProjection(engine::Director::Projection::TwoD);
    engine::Texture2D::setPVRImagesHavePMA(true);

    Scenes::runFirst();
    return true;
}

bool GameApplication::isInBackground() {
    auto* app = dynamic_cast<GameApplication*>(engine::Application::getInstance());
    return app && app->inBackground_;
}

// The frame loop goes on in the background, but nothing is heard there.
void GameApplication::enteredBackground() {
    inBackground_ = true;
    zorvi_analytics_entered_background();
    cache::Music::getInstance()->pauseAll();
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(GAMEPAUSE);
}

// The records are closed last, after the play scene stored its values: the
// log is then copied into save.db, which is left as one file.
void GameApplication::willTerminate() { data::Records::close(); }

void GameApplication::willEnterForeground() {
    inBackground_ = false;
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(GAMERESUME);
    cache::Music::getInstance()->resumeAll();
}
