/*
 * Wraps a label that lays out and draws the text, while the widget keeps the font name and size as
 * they were asked for. Setters that can change the measure end in followLabel, which only marks
 * the content size as pending; updateContentSize fetches it from the label later. The methods use
 * label_ unchecked, so init must have run first.
 */
#include "engine/ui/text.h"

namespace engine::ui {

namespace {

// The match is case-sensitive, so "a.TTF" counts as a system font name, and so does a bare ".ttf".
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
    label_ = isFontFile(font_) ? Label::createWithTTF(text, font_, size_) : Label::createWithSystemFont(text, font_, size_);
    followLabel();
    return true;
}

void Text::applyFont() {
    if (isFontFile(font_)) {
        label_->setTTF(font_, size_);
    } else {
        label_->setSystemFont(font_, size_);
    }
    followLabel();
}

void Text::updateContentSize() { Node::setContentSize(label_->getContentSize()); }

void Text::setString(const std::string& text) {
    label_->setString(text);
    followLabel();
}

void Text::setFontName(const std::string& font) {
    if (font == font_) return;
    font_ = font;
    applyFont();
}

// Only the size changes, so the label's present font path is passed back and the name is not
// resolved again.
void Text::setFontSize(float size) {
    if (size == size_) return;
    size_ = size;
    label_->setFontPath(label_->getFontPath(), size_);
    followLabel();
}

void Text::setTextHorizontalAlignment(TextHAlignment alignment) {
    label_->setHorizontalAlignment(alignment);
    followLabel();
}

// Moves the text inside its area without changing the measure, so no followLabel is needed.
void Text::setTextVerticalAlignment(TextVAlignment alignment) { label_->setVerticalAlignment(alignment); }

void Text::setTextAreaSize(const Size& size) {
    label_->setDimensions(size);
    followLabel();
}

void Text::draw(DrawContext& context, const DrawState& state) { label_->draw(context, state); }

// Writes to the label that create() made for the clone, and marks the size once, after all values
// are in.
void Text::copyProperties(const Widget& from) {
    Widget::copyProperties(from);
    const auto& other = static_cast<const Text&>(from);
    font_ = other.font_;
    size_ = other.size_;
    // The font was found for the original already.
    label_->setFontPath(other.label_->getFontPath(), size_);
    label_->setString(other.getString());
    label_->setDimensions(other.getTextAreaSize());
    label_->setHorizontalAlignment(other.getTextHorizontalAlignment());
    label_->setVerticalAlignment(other.getTextVerticalAlignment());
    label_->setTextColor(other.getTextColor());
    followLabel();
}

}  // namespace engine::ui
