/*
 * Shows text through a cell atlas, translating it first when a cell order is set. text_ keeps what
 * the caller gave, and only the atlas sees the result of cellText, so getString returns the
 * original.
 */
#include "engine/ui/text_atlas.h"

namespace engine::ui {

TextAtlas* TextAtlas::create() { return createAutoreleased<TextAtlas>(); }

TextAtlas* TextAtlas::create(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                             int startChar) {
    return createAutoreleased<TextAtlas>(text, charMapFile, itemWidth, itemHeight, startChar);
}

bool TextAtlas::init(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                     int startChar) {
    setProperty(text, charMapFile, itemWidth, itemHeight, startChar);
    return true;
}

// The atlas starts with empty text because setString must translate it first, using the start
// character stored above.
void TextAtlas::setProperty(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                            int startChar) {
    charMapFile_ = charMapFile;
    itemWidth_ = itemWidth;
    itemHeight_ = itemHeight;
    startChar_ = startChar;
    atlas_ = LabelAtlas::create("", charMapFile, itemWidth, itemHeight, startChar);
    setString(text);
}

void TextAtlas::setString(const std::string& text) {
    text_ = text;
    // Without an atlas the text is still kept, and the content size stays as it was.
    if (!atlas_) return;
    atlas_->setString(cellText());
    Node::setContentSize(atlas_->getContentSize());
}

void TextAtlas::setCellOrder(const std::string& characters) {
    cellOrder_ = characters;
    setString(text_);
}

// With start character '0' and order "0123456789-", the minus is cell 10 and becomes character 58,
// while an unlisted character becomes 59. Each byte is replaced by one byte, so the text keeps its
// length.
std::string TextAtlas::cellText() const {
    if (cellOrder_.empty()) return text_;
    // Past the last listed cell: a character no cell shows.
    const int missing = startChar_ + static_cast<int>(cellOrder_.size());
    std::string cells = text_;
    for (char& c : cells) {
        size_t cell = cellOrder_.find(c);
        c = static_cast<char>(cell == std::string::npos ? missing : startChar_ + static_cast<int>(cell));
    }
    return cells;
}

void TextAtlas::draw(DrawContext& context, const DrawState& state) {
    if (atlas_) atlas_->draw(context, state);
}

void TextAtlas::copyProperties(const Widget& from) {
    Widget::copyProperties(from);
    const auto& other = static_cast<const TextAtlas&>(from);
    // Must come before setProperty, whose setString translates with this order.
    cellOrder_ = other.cellOrder_;
    setProperty(other.text_, other.charMapFile_, other.itemWidth_, other.itemHeight_, other.startChar_);
}

}  // namespace engine::ui
