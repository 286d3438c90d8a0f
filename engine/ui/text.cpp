#include "engine/ui/text.h"

namespace engine::ui {

namespace {

bool isFontFile(const std::string& font) {
    return font.size() > 4 && font.compare(font.size() - 4, 4, ".ttf") == 0;
}

}  // namespace

Text* Text::create() { return createAutoreleased<Text>(); }

Text* Text::create(const std::string& text, const std::string& font, float size) {
    return createAutoreleased<Text>(text, font, size);
}

bool Text::init() { return init("", kDefaultFont, kDefaultFontSize); }

bool Text::init(const std::string& text, const std::string& font, float size) {
    font_ = font;
    size_ = size;
    makeLabel(text, Size(), TextHAlignment::Left, TextVAlignment::Top, Color4B::WHITE);
    return true;
}

void Text::makeLabel(const std::string& text, const Size& area, TextHAlignment h, TextVAlignment v,
                     const Color4B& color) {
    label_ = isFontFile(font_) ? Label::createWithTTF(text, font_, size_, area, h, v)
                               : Label::createWithSystemFont(text, font_, size_, area, h, v);
    label_->setTextColor(color);
    followLabel();
}

void Text::remakeLabel() {
    makeLabel(getString(), getTextAreaSize(), getTextHorizontalAlignment(), getTextVerticalAlignment(),
              getTextColor());
}

void Text::followLabel() { Node::setContentSize(label_->getContentSize()); }

void Text::setString(const std::string& text) {
    label_->setString(text);
    followLabel();
}

void Text::setFontName(const std::string& font) {
    font_ = font;
    remakeLabel();
}

void Text::setFontSize(float size) {
    size_ = size;
    remakeLabel();
}

void Text::setTextHorizontalAlignment(TextHAlignment alignment) { label_->setHorizontalAlignment(alignment); }

void Text::setTextVerticalAlignment(TextVAlignment alignment) { label_->setVerticalAlignment(alignment); }

void Text::setTextAreaSize(const Size& size) {
    label_->setDimensions(size);
    followLabel();
}

void Text::draw(DrawContext& context, const DrawState& state) { label_->draw(context, state); }

void Text::copyProperties(const Widget& from) {
    Widget::copyProperties(from);
    const auto& other = static_cast<const Text&>(from);
    font_ = other.font_;
    size_ = other.size_;
    makeLabel(other.getString(), other.getTextAreaSize(), other.getTextHorizontalAlignment(),
              other.getTextVerticalAlignment(), other.getTextColor());
}

}  // namespace engine::ui
