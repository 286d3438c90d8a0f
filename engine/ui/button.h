#pragma once

#include <string>

#include "engine/ui/picture.h"
#include "engine/ui/widget.h"

namespace engine::ui {

// A touch-enabled widget with a normal, a pressed and a disabled picture.
// Pressed (the touch over it) shows the pressed picture, or the normal one
// darkened when there is none; disabled or not bright shows the disabled
// picture, or the normal one greyed. Its content size is the normal picture's
// until a size is set, which the pictures then stretch over.
class Button : public Widget {
public:
    static Button* create();
    static Button* create(const std::string& normal, const std::string& pressed = "",
                          const std::string& disabled = "");
    bool init() override;
    bool init(const std::string& normal, const std::string& pressed, const std::string& disabled);

    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled);
    void loadTextureNormal(const std::string& path);
    void loadTexturePressed(const std::string& path) { pressed_.load(path); }
    void loadTextureDisabled(const std::string& path) { disabled_.load(path); }
    const std::string& getNormalPath() const { return normal_.getPath(); }
    const std::string& getPressedPath() const { return pressed_.getPath(); }
    const std::string& getDisabledPath() const { return disabled_.getPath(); }
    // Applies to all three pictures.
    void setCapInsets(const Rectangle& insets);
    const Rectangle& getCapInsets() const { return normal_.getCapInsets(); }

    void draw(DrawContext& context, const DrawState& state) override;

protected:
    Widget* createCloneInstance() const override { return Button::create(); }
    void copyProperties(const Widget& from) override;

private:
    Picture normal_;
    Picture pressed_;
    Picture disabled_;
};

}  // namespace engine::ui
