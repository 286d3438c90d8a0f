#include "app/game_application.h"
#include "engine/base/log.h"

// The library's entry point: the platform calls it before it asks for the GL
// context attributes. The application object lives as long as the process.
extern "C" void zorvi_app_init(void*, void*) {
    engine::logWithTag(engine::LogPriority::Debug, "main", "zorvi_app_init: creating the application");
    new GameApplication();
}
