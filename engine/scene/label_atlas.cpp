/*
 * Draws a text as a row of equal cells cut from one picture. init stores the cell size and first
 * character, then hands the text to setString, which caps it and derives the content size from
 * those fields, so they must be set first. draw works from the stored text and turns each byte
 * into a cell number.
 */
#include "engine/scene/label_atlas.h"

#include "engine/base/log.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/draw_context.h"
#include "engine/scene/text_cap.h"

namespace engine {

LabelAtlas* LabelAtlas::create(const std::string& text, const std::string& charMapFile, int itemWidth,
                               int itemHeight, int startCharMap) {
    return createAutoreleased<LabelAtlas>(text, charMapFile, itemWidth, itemHeight, startCharMap);
}

bool LabelAtlas::init(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                      int startCharMap) {
    // draw divides by both sizes, so zero must not get past this point.
    if (itemWidth <= 0 || itemHeight <= 0) {
        log("LabelAtlas: %s: cell size %d x %d is not usable", charMapFile.c_str(), itemWidth, itemHeight);
        return false;
    }
    setAnchorPoint({0.5f, 0.5f});
    texture_ = TextureCache::getInstance()->addImage(charMapFile);
    itemWidth_ = itemWidth;
    itemHeight_ = itemHeight;
    startChar_ = startCharMap;
    setString(text);
    return true;
}

void LabelAtlas::setString(const std::string& text) {
    bool cut = false;
    std::string shown = capLabelText(text, cut);
    // Setting the same overlong text again logs nothing, because its cut form equals the text
    // already held.
    if (cut && shown != text_) log("LabelAtlas: a text of %zu bytes is cut to its first %zu", text.size(), shown.size());
    text_ = std::move(shown);
    setContentSize(Size(static_cast<float>(text_.size() * itemWidth_), static_cast<float>(itemHeight_)));
}

void LabelAtlas::draw(DrawContext& context, const DrawState& state) {
    const int columns = texture_->getPixelsWide() / itemWidth_;
    const int cells = columns * (texture_->getPixelsHigh() / itemHeight_);
    const float w = static_cast<float>(itemWidth_), h = static_cast<float>(itemHeight_);
    for (size_t i = 0; i < text_.size(); ++i) {
        // Read as unsigned so that bytes above 127 stay positive. With startChar_ 48, the byte 54
        // gives cell 6, which in a picture of 4 columns is column 2 of row 1.
        int cell = static_cast<unsigned char>(text_[i]) - startChar_;
        if (cell < 0 || cell >= cells) continue;
        Rectangle glyph(static_cast<float>(cell % columns) * w, static_cast<float>(cell / columns) * h, w, h);
        context.drawTexturedQuad(state, texture_.get(), glyph, Rectangle(static_cast<float>(i) * w, 0, w, h));
    }
}

}  // namespace engine
