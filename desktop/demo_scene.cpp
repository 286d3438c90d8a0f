/*
 * Paints candies and a ring pixel by pixel into SDL surfaces and sets them moving. init builds the
 * whole scene once; after that no code here runs per frame, as endless actions move the candies
 * and the event listeners handle input. The touch handlers use ring_ unchecked, so it is set
 * before they are registered.
 */
#include "demo_scene.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/action/interval_actions.h"
#include "engine/event/event_dispatcher.h"
#include "engine/render/texture_2d.h"
#include "engine/runtime/director.h"
#include "engine/scene/sprite.h"

namespace {

// A round candy of the given colour with two eyes; a ring when hollow.
engine::Texture2D* makeCandy(int size, const engine::Color4B& color, bool hollow) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return nullptr;
    float r = size / 2.0f;
    for (int y = 0; y < size; ++y) {
        auto* row = static_cast<Uint8*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < size; ++x) {
            // Distances are taken from the pixel's centre, hence the 0.5, so the shape is
            // symmetric for even sizes too.
            float dx = x + 0.5f - r, dy = y + 0.5f - r, d = std::sqrt(dx * dx + dy * dy);
            // One pixel of soft edge.
            float alpha = std::clamp(r - d, 0.0f, 1.0f);
            // Cuts the hole with the same soft edge: at size 120, r is 60, so alpha is 0 up to a
            // distance of 45 and full from 46 to 59.
            if (hollow) alpha *= std::clamp(d - r * 0.75f, 0.0f, 1.0f);
            // fabs mirrors one eye into two. At size 150 they sit 26.25 to either side and 15
            // above the centre, with a radius of 10.5.
            bool eye = !hollow && std::hypot(std::fabs(dx) - r * 0.35f, dy + r * 0.2f) < r * 0.14f;
            // Darkens evenly from about 1 at the top row to about 0.65 at the bottom.
            float shade = 1.0f - 0.35f * (dy + r) / (2 * r);
            Uint8* p = row + 4 * x;
            p[0] = eye ? 30 : static_cast<Uint8>(color.r * shade);
            p[1] = eye ? 20 : static_cast<Uint8>(color.g * shade);
            p[2] = eye ? 40 : static_cast<Uint8>(color.b * shade);
            p[3] = static_cast<Uint8>(alpha * 255);
        }
    }
    return engine::Texture2D::createWithSurface(surface);
}

}  // namespace

bool DemoScene::init() {
    if (!Layer::init()) return false;
    engine::Size size = getContentSize();
    addChild(engine::LayerColor::create(engine::Color4B(46, 28, 78, 255)), -2);

    const engine::Color4B colours[] = {{235, 64, 80, 255},  {255, 160, 40, 255}, {250, 220, 60, 255},
                                       {90, 200, 90, 255},  {60, 170, 240, 255}, {150, 90, 230, 255},
                                       {240, 110, 200, 255}, {240, 240, 240, 255}};
    int i = 0;
    for (const engine::Color4B& colour : colours) {
        engine::Sprite* candy = engine::Sprite::createWithTexture(makeCandy(150, colour, false));
        // Eight candies stand on the inner ninths of the width, alternating between 0.3 and 0.7 of
        // the height.
        float x = size.width * (i + 1) / 9.0f, y = size.height * (0.3f + 0.4f * (i % 2));
        candy->setPosition(x, y);
        candy->setRotation(i * 20.0f);
        addChild(candy);
        // Even candies first move by (90, 180), odd ones by (-90, -180). The second move undoes
        // the first, so the endless repeat never carries a candy away from its place.
        float drift = (i % 2 ? -1.0f : 1.0f) * 180.0f;
        candy->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::MoveBy::create(1.5f + 0.2f * i, {drift * 0.5f, drift}),
            engine::MoveBy::create(1.5f + 0.2f * i, {-drift * 0.5f, -drift}))));
        candy->runAction(engine::RepeatForever::create(engine::RotateBy::create(3.0f, i % 2 ? -360.0f : 360.0f)));
        ++i;
    }
    // The missing-picture checker, so it is known on sight.
    engine::Sprite* fallback = engine::Sprite::createWithTexture(engine::Texture2D::createFallback());
    fallback->setPosition(size.width / 2, size.height - 120);
    fallback->setScale(1.5f);
    addChild(fallback);

    ring_ = engine::Sprite::createWithTexture(makeCandy(120, {255, 255, 255, 255}, true));
    ring_->setVisible(false);
    addChild(ring_, 10);

    auto touch = std::make_shared<engine::EventListenerTouchOneByOne>();
    touch->onTouchBegan = [this](engine::Touch* t, engine::Event*) {
        ring_->setPosition(t->getLocation());
        ring_->setVisible(true);
        return true;
    };
    touch->onTouchMoved = [this](engine::Touch* t, engine::Event*) { ring_->setPosition(t->getLocation()); };
    touch->onTouchEnded = [this](engine::Touch*, engine::Event*) { ring_->setVisible(false); };
    // A touch cut short, as when the host goes to the background, must hide the ring too, or it
    // would stay on screen.
    touch->onTouchCancelled = touch->onTouchEnded;
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    dispatcher->addEventListenerWithSceneGraphPriority(touch, this);

    auto keys = std::make_shared<engine::EventListenerKeyboard>();
    keys->onKeyReleased = [](engine::KeyCode key, engine::Event*) {
        // The host queues both the press and the release of the key; acting on the release alone
        // ends the demo once per stroke.
        if (key == engine::KeyCode::Back) engine::Director::getInstance()->end();
    };
    dispatcher->addEventListenerWithSceneGraphPriority(keys, this);
    return true;
}
