#pragma once

#include <string>

#include "engine/ui/picture.h"
#include "engine/ui/widget.h"

namespace engine::ui {

// A picture shown up to a percentage of its width, growing from the left
// (Direction::Left) or from the right. Its content size is the picture's
// until a size is set, which the picture then stretches over.
class LoadingBar : public Widget {
public:
    enum class Direction { Left, Right };

    static LoadingBar* create();
    static LoadingBar* create(const std::string& path, float percent = 0);
    bool init() override { return true; }
    bool init(const std::string& path, float percent);

    void loadTexture(const std::string& path);
    const std::string& getTexturePath() const { return picture_.getPath(); }
    // Kept within 0 to 100.
    void setPercent(float percent);
    float getPercent() const { return percent_; }
    void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }

    void draw(DrawContext& context, const DrawState& state) override;

protected:
    Widget* createCloneInstance() const override { return LoadingBar::create(); }
    void copyProperties(const Widget& from) override;

private:
    Picture picture_;
    float percent_ = 0;
    Direction direction_ = Direction::Left;
};

}  // namespace engine::ui
