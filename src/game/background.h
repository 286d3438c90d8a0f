#pragma once

#include "engine/scene/layer.h"

namespace engine {
class Sprite;
}

// The full-screen backdrop behind the menus and the play: a map picture
// scaled to cover the screen and, while an item or the shine mode runs, a
// particle effect over it. Its owner switches the look.
class Background : public engine::Layer {
public:
    enum State : int {
        RANDOM = 0,    // the random map picture
        RANDOM_1 = 1,  // the same
        SHOCK = 2,
        SHING = 3,
        RAGE = 4,
        MAIN = 5,
        LOADING = 6,
        MAP5 = 8,
    };

    static Background* create();
    ~Background() override;
    bool init() override;

    // Draws a new random map picture, shown at the next look 0 or 1.
    void randBg();
    void changeBgState(State state);

    engine::Sprite* getPicture() const { return picture_; }
    const char* getRandomPictureName() const { return randomName_; }

private:
    engine::Sprite* picture_ = nullptr;
    char randomName_[20] = {};
};
