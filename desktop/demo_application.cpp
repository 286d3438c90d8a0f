#include "demo_application.h"

#include "demo_scene.h"
#include "engine/base/log.h"
#include "engine/runtime/director.h"
#include "engine/runtime/gl_view.h"
#include "engine/scene/scene.h"

// Stands in for the app library's entry point until the game defines its own,
// which then takes precedence (the host links the whole game library).
extern "C" __attribute__((weak)) void zorvi_app_init(void*, void*) { new DemoApplication(); }

bool DemoApplication::launchFinished() {
    auto* director = engine::Director::getInstance();
    if (!director->getOpenGLView()) {
        engine::GLView* view = engine::GLView::create("Zorvi (engine demo)");
        view->setFrameSize(1300, 621);
        director->setOpenGLView(view);
    }
    director->getOpenGLView()->setDesignResolutionSize(2208, 1242, engine::ResolutionPolicy::FixedHeight);
    director->setAnimationInterval(1.0 / 60);
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(DemoScene::create());
    director->runWithScene(scene);
    return true;
}

void DemoApplication::enteredBackground() { engine::log("demo: entered the background"); }

void DemoApplication::willEnterForeground() { engine::log("demo: back in the foreground"); }

void DemoApplication::initGLContextAttributes() { engine::GLView::setGLContextAttributes({8, 8, 8, 8, 24, 8}); }
