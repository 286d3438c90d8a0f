#include "engine/scene/text_block.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {

bool isSpace(uint32_t c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The bytes of the UTF-8 character at `at`, as the font library steps
// through text: a broken sequence counts as one character of one byte.
size_t characterAt(const std::string& text, size_t at, uint32_t& c) {
    const auto byte = [&text](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || at + length > text.size()) {
        c = 0xFFFD;
        return 1;
    }
    c = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) {
            c = 0xFFFD;
            return 1;
        }
        c = (c << 6) | (byte(at + i) & 0x3F);
    }
    return length;
}

struct Extent {
    int width = 0;
    int height = 0;
};

Extent extentOf(TTF_Font* font, const std::string& text) {
    Extent e;
    if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &e.width, &e.height) != 0) return {};
    return e;
}

// The first row is as tall as the whole text's tallest glyph needs, and at least a line skip.
int firstRowHeight(TTF_Font* font, const std::string& text) {
    return std::max(extentOf(font, text).height, TTF_FontLineSkip(font));
}

// Where a line of `width` starts in a block of `blockWidth`.
int lineStart(TextHAlignment alignment, int blockWidth, int width) {
    switch (alignment) {
        case TextHAlignment::Left: return 0;
        case TextHAlignment::Center: return blockWidth / 2 - width / 2;
        case TextHAlignment::Right: return blockWidth - width;
    }
    return 0;
}

// Puts a rendered line into the block. Glyph coverage is merged the way the
// wrapping renderer merges glyphs that overlap, so the block's pixels are
// the ones it would give.
void merge(SDL_Surface* block, SDL_Surface* line, int x, int y) {
    for (int row = std::max(0, -y); row < line->h && y + row < block->h; ++row) {
        const auto* from = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(line->pixels) + row * line->pitch);
        auto* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(block->pixels) + (y + row) * block->pitch);
        for (int column = std::max(0, -x); column < line->w && x + column < block->w; ++column) {
            to[x + column] |= from[column];
        }
    }
}

// A rendered line narrowed to `width`, replacing it.
SDL_Surface* narrowed(SDL_Surface* line, int width) {
    SDL_Surface* narrow = SDL_CreateRGBSurfaceWithFormat(0, width, line->h, 32, line->format->format);
    if (!narrow) return line;
    if (SDL_SoftStretchLinear(line, nullptr, narrow, nullptr) != 0) {
        SDL_FreeSurface(narrow);
        return line;
    }
    SDL_FreeSurface(line);
    return narrow;
}

}  // namespace

TextBlock::TextBlock(TTF_Font* font, const std::string& text, int wrapWidth, TextHAlignment alignment)
    : text_(text), wrapped_(wrapWidth > 0), lineSkip_(TTF_FontLineSkip(font)), alignment_(alignment) {
    // Without a wrap width only newlines end lines.
    const auto breaksAfter = [this](uint32_t c) { return c == '\n' || (wrapped_ && c == '\r'); };
    size_t at = 0;
    do {
        const size_t start = at;
        int fits = 0;
        if (wrapped_) {
            int extent = 0;
            TTF_MeasureUTF8(font, text.c_str() + start, wrapWidth, &extent, &fits);
            // A line holds at least one character, however narrow the width.
            fits = std::max(fits, 1);
        }
        size_t afterSpace = std::string::npos;
        int count = 0;
        while (at < text.size()) {
            uint32_t c = 0;
            at += characterAt(text, at, c);
            if (c == 0xFEFF || c == 0xFFFE) continue;  // byte order marks take no room
            ++count;
            if (wrapped_ ? isSpace(c) : c == '\n') {
                afterSpace = at;
                if (breaksAfter(c)) break;
            }
            if (wrapped_ && count == fits) break;
        }
        // A line that reached the width goes back to its last space, if any.
        if (afterSpace != std::string::npos && at < text.size()) at = afterSpace;
        size_t end = at;
        if (end > start && breaksAfter(static_cast<unsigned char>(text[end - 1]))) --end;
        lines_.push_back(text.substr(start, end - start));
    } while (at < text.size());
    design_ = shownIn(font, 1, wrapWidth);
}

int TextBlock::blockWidth(int wrapWidth, int textWidth, const std::vector<int>& lineWidths) const {
    if (wrapped_) {
        wrapWidth = std::max(1, wrapWidth);
        // One left-aligned line is as wide as the whole text, trailing spaces and all.
        if (lines_.size() == 1 && alignment_ == TextHAlignment::Left) return std::min(wrapWidth, textWidth);
        return wrapWidth;
    }
    if (lines_.size() == 1) return textWidth;
    return *std::max_element(lineWidths.begin(), lineWidths.end());
}

TextBlock::Shown TextBlock::shownIn(TTF_Font* font, float scale, int wrapWidth) const {
    Shown shown;
    if (lines_.empty()) return shown;
    for (size_t i = 0; i < lines_.size(); ++i) {
        shown.lineWidths.push_back(extentOf(font, lines_[i]).width);
        shown.tops.push_back(static_cast<int>(std::lround(static_cast<double>(i) * lineSkip_ * scale)));
    }
    shown.width = blockWidth(wrapWidth, extentOf(font, text_).width, shown.lineWidths);
    shown.height = shown.tops.back() + firstRowHeight(font, text_);
    return shown;
}

SDL_Surface* TextBlock::render(TTF_Font* font, float scale, int wrapWidth) const {
    Shown shown = shownIn(font, scale, wrapWidth);
    if (shown.width <= 0) {
        SDL_SetError("Text has zero width");
        return nullptr;
    }
    SDL_Surface* block = SDL_CreateRGBSurfaceWithFormat(0, shown.width, shown.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!block) return nullptr;
    // White everywhere, with no coverage yet.
    SDL_FillRect(block, nullptr, 0x00FFFFFF);
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].empty()) continue;
        SDL_Surface* line = TTF_RenderUTF8_Blended(font, lines_[i].c_str(), SDL_Color{255, 255, 255, 255});
        if (!line) continue;
        int& width = shown.lineWidths[i];
        // A line that fits its block at the size it was broken at fits it at every size: where
        // the glyphs come out a little wider, the line is narrowed, not broken again. A glyph
        // wider than the block by itself is cut, as it was there.
        if (width > shown.width && design_.lineWidths[i] <= design_.width) {
            line = narrowed(line, shown.width);
            width = shown.width;
        }
        merge(block, line, lineStart(alignment_, shown.width, width), shown.tops[i]);
        SDL_FreeSurface(line);
    }
    return block;
}

}  // namespace engine
