/*
 * Picks one of three pictures for the button's current state and draws it over the content size.
 * Where the state has no picture of its own, the normal one is drawn with a darker tint instead.
 * The state is read from the widget on each draw, so nothing has to be refreshed when it changes.
 */
#include "engine/ui/button.h"

#include "engine/scene/draw_context.h"

namespace engine::ui {

namespace {

// Multiplies the drawn colour: a pressed button without its own picture is
// darker, a disabled one without its own picture grey.
const Color3B kPressedTint(200, 200, 200);
const Color3B kDisabledTint(140, 140, 140);

// Treats 255 as one, so white takes on the tint unchanged and no channel gets brighter: 200 times
// 140 gives 28000 / 255, cut to 109. The products are computed as int and can't overflow a byte
// before the division.
Color3B times(const Color3B& a, const Color3B& b) {
    return Color3B(static_cast<unsigned char>(a.r * b.r / 255), static_cast<unsigned char>(a.g * b.g / 255),
                   static_cast<unsigned char>(a.b * b.b / 255));
}

}  // namespace

Button* Button::create() { return createAutoreleased<Button>(); }

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    return createAutoreleased<Button>(normal, pressed, disabled);
}

bool Button::init() {
    setTouchEnabled(true);
    return true;
}

bool Button::init(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    loadTextures(normal, pressed, disabled);
    return init();
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    loadTextureNormal(normal);
    loadTexturePressed(pressed);
    loadTextureDisabled(disabled);
}

void Button::loadTextureNormal(const std::string& path) {
    normal_.load(path);
    // Only the normal picture sets the natural size; the other two are stretched to the same box.
    setNaturalSize(normal_.getSize());
}

void Button::setCapInsets(const Rectangle& insets) {
    normal_.setCapInsets(insets);
    pressed_.setCapInsets(insets);
    disabled_.setCapInsets(insets);
}

void Button::draw(DrawContext& context, const DrawState& state) {
    const Size& size = getContentSize();
    Rectangle box(0, 0, size.width, size.height);
    // A copy, because the caller's state is const and the tint is meant for this draw alone.
    DrawState look = state;
    const Picture* picture = &normal_;
    // Tested before the highlight, so a disabled button looks disabled even while it is
    // highlighted.
    if (!isEnabled() || !isBright()) {
        if (disabled_.isEmpty()) {
            look.color = times(look.color, kDisabledTint);
        } else {
            picture = &disabled_;
        }
    } else if (isHighlighted()) {
        if (pressed_.isEmpty()) {
            look.color = times(look.color, kPressedTint);
        } else {
            picture = &pressed_;
        }
    }
    picture->draw(context, look, box);
}

void Button::copyProperties(const Widget& from) {
    Widget::copyProperties(from);
    // The cast is unchecked: the source must be a Button, as when a clone made by
    // createCloneInstance is filled from its original.
    const auto& other = static_cast<const Button&>(from);
    normal_ = other.normal_;
    pressed_ = other.pressed_;
    disabled_ = other.disabled_;
}

}  // namespace engine::ui
