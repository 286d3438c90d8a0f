#include "engine/scene/label.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/platform/file_utils.h"
#include "engine/render/texture_2d.h"
#include "engine/runtime/director.h"
#include "engine/runtime/gl_view.h"
#include "engine/scene/draw_context.h"
#include "engine/scene/font_cache.h"
#include "engine/scene/font_resolver.h"
#include "engine/scene/text_cap.h"

namespace engine {

namespace {

// The resolver says once what stands in for a face, or that none can.
std::string systemFontPath(const std::string& name) { return FontResolver::getInstance()->pathFor(name); }

// A font file's path; a file that is not there is reported (once per name).
std::string ttfPath(const std::string& fontFile) {
    std::string path = FileUtils::getInstance()->fullPathForFilename(fontFile);
    if (path.empty()) FontCache::getInstance()->reportMissing(fontFile);
    return path;
}

int wrappedAlign(TextHAlignment alignment) {
    switch (alignment) {
        case TextHAlignment::Left: return TTF_WRAPPED_ALIGN_LEFT;
        case TextHAlignment::Center: return TTF_WRAPPED_ALIGN_CENTER;
        case TextHAlignment::Right: return TTF_WRAPPED_ALIGN_RIGHT;
    }
    return TTF_WRAPPED_ALIGN_LEFT;
}

// Where the text block sits in its box, as a share of the room left over
// (0: left or bottom, 1: right or top).
float hShare(TextHAlignment a) { return a == TextHAlignment::Left ? 0.0f : a == TextHAlignment::Center ? 0.5f : 1.0f; }
size_t renders = 0;

float vShare(TextVAlignment a) { return a == TextVAlignment::Bottom ? 0.0f : a == TextVAlignment::Center ? 0.5f : 1.0f; }

// Screen pixels per design unit: the text is rasterised at the size it is
// shown, sharp on a large window and no bigger than needed on a small one.
float onScreenScale() {
    GLView* view = Director::getInstance()->getOpenGLView();
    float scale = view ? view->getScale() : 1.0f;
    return scale > 0 && std::isfinite(scale) ? scale : 1.0f;
}

// A text's size in a font as the wrapping renderer lays it out: its widest
// line, and a line skip per line.
Size measure(TTF_Font* font, const std::string& text) {
    int widest = 0, lines = 0;
    size_t from = 0;
    for (;;) {
        size_t end = text.find('\n', from);
        std::string line = text.substr(from, end == std::string::npos ? std::string::npos : end - from);
        int w = 0, h = 0;
        if (!line.empty() && TTF_SizeUTF8(font, line.c_str(), &w, &h) == 0) widest = std::max(widest, w);
        ++lines;
        if (end == std::string::npos) break;
        from = end + 1;
    }
    return Size(static_cast<float>(widest), static_cast<float>(lines * TTF_FontLineSkip(font)));
}

}  // namespace

Label* Label::createWithSystemFont(const std::string& text, const std::string& font, float size,
                                   const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    return createAutoreleased<Label>(text, systemFontPath(font), size, dimensions, hAlignment, vAlignment);
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float size, const Size& dimensions,
                            TextHAlignment hAlignment, TextVAlignment vAlignment) {
    return createAutoreleased<Label>(text, ttfPath(fontFile), size, dimensions, hAlignment, vAlignment);
}

Label::~Label() = default;

bool Label::init(const std::string& text, const std::string& fontPath, float size, const Size& dimensions,
                 TextHAlignment hAlignment, TextVAlignment vAlignment) {
    setAnchorPoint({0.5f, 0.5f});
    fontPath_ = fontPath;
    fontSize_ = size;
    dimensions_ = dimensions;
    hAlignment_ = hAlignment;
    vAlignment_ = vAlignment;
    setString(text);
    changed();
    return true;
}

void Label::setSystemFont(const std::string& font, float size) { setFontPath(systemFontPath(font), size); }

void Label::setTTF(const std::string& fontFile, float size) { setFontPath(ttfPath(fontFile), size); }

void Label::setFontPath(const std::string& fontPath, float size) {
    if (fontPath == fontPath_ && size == fontSize_) return;
    fontPath_ = fontPath;
    fontSize_ = size;
    changed();
}

void Label::setString(const std::string& text) {
    bool cut = false;
    std::string shown = capLabelText(text, cut);
    // Callers may set the same text every frame; only a change counts.
    if (shown == text_) return;
    if (cut) log("Label: a text of %zu bytes is cut to its first %zu", text.size(), shown.size());
    text_ = std::move(shown);
    changed();
}

void Label::setDimensions(const Size& dimensions) {
    if (dimensions == dimensions_) return;
    dimensions_ = dimensions;
    changed();
}

void Label::setHorizontalAlignment(TextHAlignment alignment) {
    if (alignment == hAlignment_) return;
    hAlignment_ = alignment;
    changed();
}

void Label::changed() {
    textChanged_ = true;
    setContentSizePending();
}

TTF_Font* Label::font(float scale) const {
    return FontCache::getInstance()->getFont(fontPath_, static_cast<int>(std::lround(fontSize_ * scale)));
}

void Label::renderIfChanged() const {
    const float scale = onScreenScale();
    if (!textChanged_ && scale == rasterScale_) return;
    textChanged_ = false;
    rasterScale_ = scale;
    SDL_Surface* surface = nullptr;
    TTF_Font* ttf = text_.empty() || !font(1) ? nullptr : font(scale);
    if (ttf) {
        // The font is shared: its wrapping alignment is set for each render.
        TTF_SetFontWrappedAlign(ttf, wrappedAlign(hAlignment_));
        // Rendered white: the text colour and the node's tint apply when drawn.
        Uint32 wrap = dimensions_.width > 0 ? static_cast<Uint32>(std::max(1L, std::lround(dimensions_.width * scale))) : 0;
        ++renders;
        surface = TTF_RenderUTF8_Blended_Wrapped(ttf, text_.c_str(), SDL_Color{255, 255, 255, 255}, wrap);
        if (!surface) log("Label: cannot render \"%s\": %s", text_.c_str(), TTF_GetError());
    }
    if (!surface) {
        texture_ = nullptr;
        textSize_ = Size();
        return;
    }
    textSize_ = Size(static_cast<float>(surface->w) / scale, static_cast<float>(surface->h) / scale);
    if (texture_) {
        texture_->setSurface(surface);
    } else {
        texture_ = Texture2D::createWithSurface(surface);
    }
}

size_t Label::getRenderCount() { return renders; }

Texture2D* Label::getTexture() const {
    renderIfChanged();
    return texture_.get();
}

bool Label::isBoxed() const { return dimensions_.width > 0 && dimensions_.height > 0; }

void Label::updateContentSize() {
    // The size is the text's at the design size, whatever size it is drawn
    // at, so that layouts are the same on every window. A boxed label's size
    // is its box; a text without a wrap width is measured without drawing it.
    TTF_Font* design = font(1);
    if (!design) {
        Node::setContentSize(Size());
    } else if (isBoxed()) {
        Node::setContentSize(dimensions_);
    } else if (dimensions_.width <= 0) {
        Node::setContentSize(text_.empty() ? Size() : measure(design, text_));
    } else {
        renderIfChanged();
        Node::setContentSize(textSize_);
    }
}

void Label::draw(DrawContext& context, const DrawState& state) {
    const Size box = getContentSize();
    renderIfChanged();
    if (!texture_) return;
    const Size text = textSize_;
    // The text block inside the box; a box that was given cuts what overflows it.
    float x = (box.width - text.width) * hShare(hAlignment_);
    float y = (box.height - text.height) * vShare(vAlignment_);
    float minX = x, maxX = x + text.width, minY = y, maxY = y + text.height;
    if (isBoxed()) {
        minX = std::max(0.0f, minX);
        maxX = std::min(box.width, maxX);
        minY = std::max(0.0f, minY);
        maxY = std::min(box.height, maxY);
    }
    if (maxX <= minX || maxY <= minY) return;
    Rectangle nodeRect(minX, minY, maxX - minX, maxY - minY);
    // Texture rows go down from the block's top edge, in the raster's pixels.
    const float s = rasterScale_;
    Rectangle textureRect((minX - x) * s, ((y + text.height) - maxY) * s, nodeRect.size.width * s,
                          nodeRect.size.height * s);

    Color4B c = DrawContext::tint(state, textColor_);
    DrawState textState = state;
    textState.color = Color3B(c.r, c.g, c.b);
    textState.opacity = c.a / 255.0f;
    context.drawTexturedQuad(textState, texture_.get(), textureRect, nodeRect);
}

}  // namespace engine
