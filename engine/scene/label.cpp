#include "engine/scene/label.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/platform/file_utils.h"
#include "engine/render/texture_2d.h"
#include "engine/scene/draw_context.h"
#include "engine/scene/text_cap.h"

namespace engine {

namespace {

// Where Debian's fonts-liberation (and its successor) put the regular sans.
constexpr const char* kSansFonts[] = {
    "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
};

bool ttfReady() {
    static const bool ready = [] {
        if (TTF_WasInit() || TTF_Init() == 0) return true;
        log("Label: cannot start the font library: %s", TTF_GetError());
        return false;
    }();
    return ready;
}

std::string systemFontPath(const std::string& name) {
    std::string shipped = FileUtils::getInstance()->fullPathForFilename("fonts/" + name + ".ttf");
    if (!shipped.empty()) return shipped;
    for (const char* path : kSansFonts) {
        if (FileUtils::getInstance()->isFileExist(path)) return path;
    }
    return "";
}

Label* createLabel(const std::string& text, const std::string& fontName, const std::string& fontPath, float size,
                   const Size& dimensions, TextHAlignment h, TextVAlignment v) {
    if (fontPath.empty()) log("Label: font \"%s\" not found, the label draws nothing", fontName.c_str());
    return createAutoreleased<Label>(text, fontPath, size, dimensions, h, v);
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
float vShare(TextVAlignment a) { return a == TextVAlignment::Bottom ? 0.0f : a == TextVAlignment::Center ? 0.5f : 1.0f; }

}  // namespace

Label* Label::createWithSystemFont(const std::string& text, const std::string& font, float size,
                                   const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    return createLabel(text, font, systemFontPath(font), size, dimensions, hAlignment, vAlignment);
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float size, const Size& dimensions,
                            TextHAlignment hAlignment, TextVAlignment vAlignment) {
    return createLabel(text, fontFile, FileUtils::getInstance()->fullPathForFilename(fontFile), size, dimensions,
                       hAlignment, vAlignment);
}

Label::~Label() {
    if (font_) TTF_CloseFont(font_);
}

bool Label::init(const std::string& text, const std::string& fontPath, float size, const Size& dimensions,
                 TextHAlignment hAlignment, TextVAlignment vAlignment) {
    setAnchorPoint({0.5f, 0.5f});
    fontSize_ = size;
    dimensions_ = dimensions;
    hAlignment_ = hAlignment;
    vAlignment_ = vAlignment;
    if (!fontPath.empty() && ttfReady()) {
        font_ = TTF_OpenFont(fontPath.c_str(), std::max(1, static_cast<int>(std::lround(size))));
        if (!font_) log("Label: cannot open font %s: %s", fontPath.c_str(), TTF_GetError());
    }
    setString(text);
    return true;
}

void Label::setString(const std::string& text) {
    bool cut = false;
    std::string shown = capLabelText(text, cut);
    // Callers may set the same text every frame; render only a change.
    if (texture_ && shown == text_) return;
    if (cut && shown != text_) log("Label: a text of %zu bytes is cut to its first %zu", text.size(), shown.size());
    text_ = std::move(shown);
    renderText();
}

void Label::setDimensions(const Size& dimensions) {
    dimensions_ = dimensions;
    renderText();
}

void Label::setHorizontalAlignment(TextHAlignment alignment) {
    hAlignment_ = alignment;
    renderText();
}

void Label::renderText() {
    SDL_Surface* surface = nullptr;
    if (font_ && !text_.empty()) {
        TTF_SetFontWrappedAlign(font_, wrappedAlign(hAlignment_));
        // Rendered white: the text colour and the node's tint apply when drawn.
        Uint32 wrap = dimensions_.width > 0 ? static_cast<Uint32>(dimensions_.width) : 0;
        surface = TTF_RenderUTF8_Blended_Wrapped(font_, text_.c_str(), SDL_Color{255, 255, 255, 255}, wrap);
        if (!surface) log("Label: cannot render \"%s\": %s", text_.c_str(), TTF_GetError());
    }
    if (!surface) {
        texture_ = nullptr;
    } else if (texture_) {
        texture_->setSurface(surface);
    } else {
        texture_ = Texture2D::createWithSurface(surface);
    }
    bool boxed = dimensions_.width > 0 && dimensions_.height > 0;
    if (!font_) {
        setContentSize(Size());
    } else if (boxed) {
        setContentSize(dimensions_);
    } else {
        setContentSize(texture_ ? texture_->getContentSize() : Size());
    }
}

void Label::draw(DrawContext& context, const DrawState& state) {
    if (!texture_) return;
    const Size text = texture_->getContentSize();
    const Size box = getContentSize();
    // The text block inside the box, then cut to the box.
    float x = (box.width - text.width) * hShare(hAlignment_);
    float y = (box.height - text.height) * vShare(vAlignment_);
    float minX = std::max(0.0f, x), maxX = std::min(box.width, x + text.width);
    float minY = std::max(0.0f, y), maxY = std::min(box.height, y + text.height);
    if (maxX <= minX || maxY <= minY) return;
    Rectangle nodeRect(minX, minY, maxX - minX, maxY - minY);
    // Texture rows go down from the block's top edge.
    Rectangle textureRect(minX - x, (y + text.height) - maxY, nodeRect.size.width, nodeRect.size.height);

    Color4B c = DrawContext::tint(state, textColor_);
    DrawState textState = state;
    textState.color = Color3B(c.r, c.g, c.b);
    textState.opacity = c.a / 255.0f;
    context.drawTexturedQuad(textState, texture_.get(), textureRect, nodeRect);
}

}  // namespace engine
