/*
 * Shows a share of one picture, worked out from percent_ at each draw, so a new percentage needs
 * no other update. Loading a picture also passes its size on as the natural size.
 */
#include "engine/ui/loading_bar.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

LoadingBar* LoadingBar::create() { return createAutoreleased<LoadingBar>(); }

LoadingBar* LoadingBar::create(const std::string& path, float percent) {
    return createAutoreleased<LoadingBar>(path, percent);
}

bool LoadingBar::init(const std::string& path, float percent) {
    loadTexture(path);
    setPercent(percent);
    return true;
}

void LoadingBar::loadTexture(const std::string& path) {
    picture_.load(path);
    setNaturalSize(picture_.getSize());
}

// NaN is caught first because clamp would let it through; 130 becomes 100 and -5 becomes 0.
void LoadingBar::setPercent(float percent) { percent_ = std::isnan(percent) ? 0 : std::clamp(percent, 0.0f, 100.0f); }

void LoadingBar::draw(DrawContext& context, const DrawState& state) {
    const Size& size = getContentSize();
    float share = percent_ / 100;
    Rectangle box(0, 0, size.width, size.height);
    // At 25 percent Left draws the share 0 to 0.25 and Right 0.75 to 1. At 0 both ranges are empty
    // and nothing is drawn.
    if (direction_ == Direction::Left) {
        picture_.drawHorizontalPart(context, state, box, 0, share);
    } else {
        picture_.drawHorizontalPart(context, state, box, 1 - share, 1);
    }
}

void LoadingBar::copyProperties(const Widget& from) {
    Widget::copyProperties(from);
    const auto& other = static_cast<const LoadingBar&>(from);
    picture_ = other.picture_;
    percent_ = other.percent_;
    direction_ = other.direction_;
}

}  // namespace engine::ui
