/*
 * Builds the splash as a scene holding one transparent layer with a centred picture, and drives it
 * by timed actions. createScene() goes through create() to init(), which starts the sequence that
 * ends by asking Scenes for the loading scene.
 */
#include "app/logo.h"

#include <algorithm>

#include "app/scenes.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/runtime/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

engine::Scene* Scenes::Build::logo() { return Logo::createScene(); }

engine::Scene* Logo::createScene() {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(Logo::create());
    return scene;
}

Logo* Logo::create() { return engine::createAutoreleased<Logo>(); }

Logo::~Logo() = default;

bool Logo::init() {
    if (!initWithColor(engine::Color4B(0, 0, 0, 0))) return false;
    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    engine::Sprite* logo = engine::Sprite::create("KIRsip_logo.png");
    logo->setPosition(visible.width / 2, visible.height / 2);
    engine::Size picture = logo->getContentSize();
    // The smaller ratio fits both sides: a 600x300 picture in 720x1280 gives min(1.2, 4.27) = 1.2,
    // and 0.6 of that makes it 432 wide, 60% of the screen.
    float scale = std::min(visible.width / picture.width, visible.height / picture.height);
    logo->setScale(0.6f * scale);
    logo->setOpacity(0);
    addChild(logo, 1);

    // The logo stays clear until 0.8 s, is fully shown at 1.5 s and gone at 2.2 s.
    runAction(engine::Sequence::create(
        engine::DelayTime::create(0.5f), engine::CallFunc::create([logo] {
            // These fades add up to 1.7 s, the same as the outer delay that follows; change both
            // together, or the scene change no longer meets the end of the fade.
            logo->runAction(engine::Sequence::create(engine::FadeOut::create(0.3f), engine::FadeIn::create(0.7f),
                                                     engine::FadeOut::create(0.7f)));
        }),
        engine::DelayTime::create(1.7f),
        engine::CallFunc::create([] { Scenes::toLoading(); })));
    return true;
}
