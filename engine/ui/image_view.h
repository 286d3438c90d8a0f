#pragma once

#include <string>

#include "engine/ui/picture.h"
#include "engine/ui/widget.h"

namespace engine::ui {

// A picture widget. Its content size is the picture's until a size is set;
// from then on the picture stretches over it (nine slices with cap insets)
// and loading another picture keeps the size and the place.
class ImageView : public Widget {
public:
    static ImageView* create();
    static ImageView* create(const std::string& path);
    bool init() override { return true; }
    bool init(const std::string& path);

    void loadTexture(const std::string& path);
    const std::string& getTexturePath() const { return picture_.getPath(); }
    Texture2D* getTexture() const { return picture_.getTexture(); }
    void setCapInsets(const Rectangle& insets) { picture_.setCapInsets(insets); }
    const Rectangle& getCapInsets() const { return picture_.getCapInsets(); }

    void draw(DrawContext& context, const DrawState& state) override;

protected:
    Widget* createCloneInstance() const override { return ImageView::create(); }
    void copyProperties(const Widget& from) override;

private:
    Picture picture_;
};

}  // namespace engine::ui
