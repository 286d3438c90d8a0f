/*
 * Puts one map picture, with or without a particle effect over it, on the layer and swaps the
 * whole set when the state changes. A table indexed by state gives the picture, the effect and the
 * effect's scale; a null picture falls back to the random name the object holds. That name must
 * therefore be drawn before the first look is applied, and a later draw shows only once a look
 * that uses it is set.
 */
#include "game/background.h"

#include <algorithm>
#include <cstdio>

#include "engine/action/interval_actions.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/runtime/director.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/sprite.h"

namespace {

constexpr int kPictureZ = 1;
constexpr int kParticleZ = 20;

struct Look {
    const char* picture;   // null: the random map picture
    const char* particle;  // null: none
    float particleScale;   // 0: the file's own
};

// By state; 7 is no look.
const Look* lookOf(Background::State state) {
    // Rows are indexed directly by State, so their order must match the enum: nine rows for 0 to
    // 8, where row 7 only keeps MAP5 at index 8.
    static const Look looks[] = {
        {nullptr, nullptr, 0},
        {nullptr, nullptr, 0},
        {"map/map3_blur.jpg", "particle/shock.plist", 1.5f},
        {"map/map2_blur.jpg", "particle/shing.plist", 1.5f},
        {"map/map6_blur.jpg", "particle/rage.plist", 0},
        {"map/map2_blur.jpg", nullptr, 0},
        {"map/map2_blur.jpg", nullptr, 0},
        {nullptr, nullptr, 0},
        {"map/map5_blur.jpg", nullptr, 0},
    };
    if (state < 0 || state > Background::MAP5 || state == 7) return nullptr;
    return &looks[state];
}

}  // namespace

Background* Background::create() { return engine::createAutoreleased<Background>(); }

Background::~Background() = default;

bool Background::init() {
    if (!Layer::init()) return false;
    randBg();
    changeBgState(RANDOM);
    return true;
}

void Background::randBg() {
    int n = static_cast<int>(engine::rand() % 5 + 1);
    std::snprintf(randomName_, sizeof randomName_, "map/map%d_blur.jpg", n);
}

void Background::changeBgState(State state) {
    // Removing all children takes the old particle effect away with the picture. The pointer is
    // cleared at once because it does not keep the sprite alive, and it stays null when the state
    // has no look.
    if (picture_) {
        removeAllChildrenWithCleanup(true);
        picture_ = nullptr;
    }
    const Look* look = lookOf(state);
    if (!look) {
        engine::log("Background: %d is not a look; the backdrop stays empty", static_cast<int>(state));
        return;
    }
    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    engine::Point centre(visible.width / 2, visible.height / 2);
    picture_ = engine::Sprite::create(look->picture ? look->picture : randomName_);
    if (look->particle) {
        engine::ParticleSystem* particles = engine::ParticleSystem::create(look->particle);
        particles->setAnchorPoint(engine::Point(0.5f, 0.5f));
        particles->setPosition(centre);
        addChild(particles, kParticleZ);
        if (look->particleScale > 0) particles->setScale(look->particleScale);
        picture_->setOpacity(0);
        picture_->runAction(engine::FadeIn::create(1.0f));
    }
    picture_->setPosition(centre);
    engine::Size size = picture_->getContentSize();
    // The larger ratio covers the screen without distortion: a 1000 x 500 picture on 800 x 600
    // gets max(0.8, 1.2) = 1.2, becomes 1200 x 600 and runs 200 over on the left and right.
    picture_->setScale(std::max(visible.width / size.width, visible.height / size.height));
    addChild(picture_, kPictureZ);
}
