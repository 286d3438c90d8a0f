/*
 * Builds a fixed drawing load: one backdrop, then 300 sprites that share eight disc textures
 * painted through makeTexture. Placement, angle and opacity come from lrand48, so the sequence
 * must be seeded beforehand for a repeatable scene.
 */
#include "support/probe_scene.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/action/interval_actions.h"
#include "engine/render/texture_2d.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "support/pictures.h"

namespace testing_support {

namespace {

// A soft-edged disc (alpha blended at its rim) or, for the backdrop, a
// gradient (with an alpha channel, so it is blended too).
engine::Texture2D* makePicture(int w, int h, int r, int g, int b, bool disc) {
    return makeTexture(w, h, [=](int x, int y) {
        float dx = x + 0.5f - w / 2.0f, dy = y + 0.5f - h / 2.0f;
        // Alpha is the radius minus the distance from the centre, held to 0..1. With w = 112 the
        // radius is 56, so a pixel 55.5 away gets 0.5, stored as 127, and only the outer unit is
        // soft.
        float alpha = disc ? std::clamp(w / 2.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f) : 1.0f;
        float shade = 0.6f + 0.4f * y / h;
        auto channel = [shade](int c) { return static_cast<unsigned char>(c * shade); };
        return engine::Color4B(channel(r), channel(g), channel(b), static_cast<unsigned char>(alpha * 255));
    });
}

}  // namespace

engine::Scene* makeProbeScene(const engine::Size& visible, bool spinning) {
    engine::Scene* scene = engine::Scene::create();
    engine::Sprite* backdrop = engine::Sprite::createWithTexture(makePicture(1104, 621, 60, 40, 120, false));
    backdrop->setPosition(visible.width / 2, visible.height / 2);
    // The larger ratio covers both sides: for 1200 x 600 the ratios are about 1.087 and 0.966, and
    // 1.087 makes the backdrop 1200 x 675.
    backdrop->setScale(std::max(visible.width / 1104, visible.height / 621));
    scene->addChild(backdrop);
    std::vector<engine::Texture2D*> candies;
    // The last step, i = 7, gives 220, 100, 225, so each channel stays within a byte.
    for (int i = 0; i < 8; ++i) candies.push_back(makePicture(112, 112, 80 + 20 * i, 240 - 20 * i, 120 + 15 * i, true));
    for (int i = 0; i < 300; ++i) {
        // Taking the textures in turn means two consecutive sprites never share one.
        engine::Sprite* sprite = engine::Sprite::createWithTexture(candies[i % candies.size()]);
        // The modulo needs a visible width and height of at least 1.
        sprite->setPosition(static_cast<float>(lrand48() % static_cast<long>(visible.width)),
                            static_cast<float>(lrand48() % static_cast<long>(visible.height)));
        sprite->setRotation(static_cast<float>(lrand48() % 360));
        // Gives 160 to 255, so no sprite is nearly invisible.
        sprite->setOpacity(static_cast<unsigned char>(160 + lrand48() % 96));
        if (spinning) sprite->runAction(engine::RepeatForever::create(engine::RotateBy::create(2.0f, 360)));
        scene->addChild(sprite);
    }
    return scene;
}

}  // namespace testing_support
