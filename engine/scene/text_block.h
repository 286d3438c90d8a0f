#pragma once

#include <string>
#include <vector>

#include "engine/scene/text_alignment.h"

struct _TTF_Font;
struct SDL_Surface;

namespace engine {

// A text broken into lines in one font, and the block those lines make, the
// way the font library's wrapping renderer breaks, aligns and stacks them,
// to the pixel: a line ends at each newline and, given a wrap width, at a
// carriage return and after the last space or tab before the width is
// reached (inside a word too long for the width). The character that ends a
// line is not part of it; spaces before it are, and count in its alignment.
//
// A label breaks its text once, in its font at the design size, and takes
// its size from that block. It can then be drawn at any size of the same
// face: the lines stay the ones chosen here, so a text breaks the same on
// every window.
class TextBlock {
public:
    TextBlock() = default;
    // wrapWidth in the font's pixels; 0 breaks only at newlines.
    TextBlock(_TTF_Font* font, const std::string& text, int wrapWidth, TextHAlignment alignment);

    const std::vector<std::string>& lines() const { return lines_; }
    // The block in the font it was broken in, in pixels.
    int width() const { return design_.width; }
    int height() const { return design_.height; }

    // Where the lines go when drawn in `font`, the same face at `scale` times
    // the size they were broken at, with the box's width in its pixels
    // (`wrapWidth`, 0 for a text that does not wrap): measured, not drawn.
    struct Shown {
        int width = 0;
        int height = 0;
        // Each line's width in that font, before any narrowing, and its top row.
        std::vector<int> lineWidths;
        std::vector<int> tops;
    };
    Shown shownIn(_TTF_Font* font, float scale, int wrapWidth) const;

    // The lines drawn white as shownIn places them. A line that fitted its
    // block where it was broken and comes out wider here is narrowed to the
    // block rather than broken again. Null when there is nothing to draw.
    SDL_Surface* render(_TTF_Font* font, float scale, int wrapWidth) const;

private:
    // The block's width from the whole text's and each line's, in one font.
    int blockWidth(int wrapWidth, int textWidth, const std::vector<int>& lineWidths) const;

    std::string text_;
    std::vector<std::string> lines_;
    bool wrapped_ = false;
    int lineSkip_ = 0;
    TextHAlignment alignment_ = TextHAlignment::Left;
    // The block in the font it was broken in.
    Shown design_;
};

}  // namespace engine
