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
    linesChanged_ = true;
    textChanged_ = true;
    setContentSizePending();
}

TTF_Font* Label::font(float scale) const {
    return FontCache::getInstance()->getFont(fontPath_, static_cast<int>(std::lround(fontSize_ * scale)));
}

int Label::wrapWidth(float scale) const {
    return dimensions_.width > 0 ? static_cast<int>(std::max(1L, std::lround(dimensions_.width * scale))) : 0;
}

const TextBlock* Label::lines() const {
    TTF_Font* design = text_.empty() ? nullptr : font(1);
    if (!design) return nullptr;
    if (linesChanged_) {
        linesChanged_ = false;
        block_ = TextBlock(design, text_, wrapWidth(1), hAlignment_);
    }
    return &block_;
}

std::vector<std::string> Label::getLines() const {
    const TextBlock* block = lines();
    return block ? block->lines() : std::vector<std::string>();
}

TextBlock::Shown Label::measureShown(float scale) const {
    const TextBlock* block = lines();
    TTF_Font* shown = block ? font(scale) : nullptr;
    return shown ? block->shownIn(shown, scale, wrapWidth(scale)) : TextBlock::Shown();
}

void Label::renderIfChanged() const {
    const float scale = onScreenScale();
    if (!textChanged_ && scale == rasterScale_) return;
    textChanged_ = false;
    rasterScale_ = scale;
    SDL_Surface* surface = nullptr;
    const TextBlock* block = lines();
    TTF_Font* ttf = block ? font(scale) : nullptr;
    if (ttf) {
        ++renders;
        surface = block->render(ttf, scale, wrapWidth(scale));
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
    // is its box; any other is the block its lines make, measured without
    // drawing.
    if (!font(1)) {
        Node::setContentSize(Size());
    } else if (isBoxed()) {
        Node::setContentSize(dimensions_);
    } else {
        const TextBlock* block = lines();
        Node::setContentSize(block ? Size(static_cast<float>(block->width()), static_cast<float>(block->height()))
                                   : Size());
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
