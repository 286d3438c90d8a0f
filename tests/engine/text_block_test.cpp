#include "engine/scene/text_block.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/scene/font_cache.h"
#include "engine/scene/font_resolver.h"
#include "support/engine_harness.h"

namespace {

using engine::TextBlock;
using engine::TextHAlignment;

class TextBlockTest : public testing_support::EngineTest {
protected:
    static TTF_Font* font(const std::string& path, int size) {
        return engine::FontCache::getInstance()->getFont(path, size);
    }
    static std::string designFont() { return engine::FontResolver::getInstance()->pathFor("Arial"); }
    static int widthOf(TTF_Font* font, const std::string& text) {
        int w = 0, h = 0;
        TTF_SizeUTF8(font, text.c_str(), &w, &h);
        return w;
    }
};

int wrappedAlign(TextHAlignment alignment) {
    return alignment == TextHAlignment::Left ? TTF_WRAPPED_ALIGN_LEFT
           : alignment == TextHAlignment::Center ? TTF_WRAPPED_ALIGN_CENTER
                                                 : TTF_WRAPPED_ALIGN_RIGHT;
}

// Whether two ARGB surfaces hold the same pixels.
bool samePixels(SDL_Surface* a, SDL_Surface* b) {
    if (a->w != b->w || a->h != b->h) return false;
    for (int y = 0; y < a->h; ++y) {
        if (std::memcmp(static_cast<Uint8*>(a->pixels) + y * a->pitch, static_cast<Uint8*>(b->pixels) + y * b->pitch,
                        4 * static_cast<size_t>(a->w)) != 0) {
            return false;
        }
    }
    return true;
}

// The columns with any coverage: [first, last], or [w, -1] for none.
std::pair<int, int> inkColumns(SDL_Surface* s) {
    int first = s->w, last = -1;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            if (row[x] >> 24) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
        }
    }
    return {first, last};
}

// At the size it was broken at, a block is what the font library's wrapping
// renderer makes of the text, to the pixel: labels look as they always did
// where the window shows the design size, and their size is the rendered
// one. The texts are the ones that find the corners of its rules.
TEST_F(TextBlockTest, AtItsOwnSizeABlockIsTheWrappingRenderersToThePixel) {
    const std::string texts[] = {
        "Drag your finger across three candies of one colour. Tap to try it!",
        "Your game is kept at the main menu.",
        "Load a game\nScore 123457",
        "  leading and trailing spaces  ",
        "a  b   c    d     e",
        "tabs\tbetween\twords",
        "windows\r\nline ends\r\n",
        "lone\rreturns\rhere",
        "ends with a newline\n",
        "\n\nblank lines first",
        "supercalifragilisticexpialidocious",
        "J\xC3\xA4ger \xC3\x84\xC3\x96\xC3\x9C \xC3\x91" "and\xC3\xBA gypsy",
        "\xEF\xBB\xBF" "after a byte order mark",
        "broken \xFF\xFE" " bytes",
        " ",
    };
    std::vector<std::string> fonts = {designFont()};
    if (std::filesystem::exists("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")) {
        fonts.push_back("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    }
    for (const std::string& path : fonts) {
        for (int size : {15, 44}) {
            TTF_Font* f = font(path, size);
            ASSERT_NE(f, nullptr) << path;
            for (const std::string& text : texts) {
                // No wrapping, a width narrower than most glyphs, and two boxes.
                for (int wrap : {0, 7, 173, 555}) {
                    for (TextHAlignment alignment :
                         {TextHAlignment::Left, TextHAlignment::Center, TextHAlignment::Right}) {
                        SCOPED_TRACE(testing::Message() << path << " " << size << " wrap " << wrap << " alignment "
                                                        << static_cast<int>(alignment) << ": \"" << text << "\"");
                        TTF_SetFontWrappedAlign(f, wrappedAlign(alignment));
                        SDL_Surface* expected =
                            TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255}, wrap);
                        ASSERT_NE(expected, nullptr);
                        TextBlock block(f, text, wrap, alignment);
                        SDL_Surface* rendered = block.render(f, 1, wrap);
                        ASSERT_NE(rendered, nullptr);
                        EXPECT_EQ(block.width(), expected->w);
                        EXPECT_EQ(block.height(), expected->h);
                        EXPECT_TRUE(samePixels(rendered, expected));
                        SDL_FreeSurface(rendered);
                        SDL_FreeSurface(expected);
                    }
                }
            }
        }
    }
}

// Where lines end, read as the lines themselves. Widths are given as the
// width of a piece of text, so the cases hold in any face.
TEST_F(TextBlockTest, ALineEndsAtANewlineOrAfterTheLastSpaceBeforeTheWidth) {
    TTF_Font* f = font(designFont(), 30);
    ASSERT_NE(f, nullptr);
    const struct {
        const char* text;
        const char* widthOf;  // nullptr: no wrapping
        std::vector<std::string> lines;
    } cases[] = {
        {"one two", "one tw", {"one ", "two"}},
        {"one two three", "one two thr", {"one two ", "three"}},
        {"aaaaaaaa", "aaaa", {"aaaa", "aaaa"}},
        {"one\ntwo", nullptr, {"one", "two"}},
        {"one\n", nullptr, {"one"}},
        {"one\n\n", nullptr, {"one", ""}},
        {"one\ntwo", "one two three", {"one", "two"}},
        {"x\r\ny", nullptr, {"x\r", "y"}},
        {"x\r\ny", "one two three", {"x", "", "y"}},
    };
    for (const auto& c : cases) {
        const int wrap = c.widthOf ? widthOf(f, c.widthOf) + 1 : 0;
        EXPECT_EQ(TextBlock(f, c.text, wrap, TextHAlignment::Left).lines(), c.lines) << "\"" << c.text << "\"";
    }
}

// Glyphs do not scale exactly with the size: a line that just fills its box
// at one size can come out a little wider at another. It is drawn in the
// box, narrowed, on the one line it had, where the wrapping renderer would
// have broken it in two.
TEST_F(TextBlockTest, ALineThatComesOutWiderAtAnotherSizeIsNarrowedIntoItsBlock) {
    const std::string text = "Well done! On to the next stage?";
    TTF_Font* design = font(designFont(), 45);
    TTF_Font* shown = font(designFont(), 23);  // 45 x 0.5, rounded up
    ASSERT_TRUE(design && shown);
    const int box = widthOf(design, text);
    const int shownBox = static_cast<int>(std::lround(box * 0.5));
    const TextBlock block(design, text, box, TextHAlignment::Center);
    ASSERT_EQ(block.lines().size(), 1u);
    const TextBlock::Shown placed = block.shownIn(shown, 0.5f, shownBox);
    ASSERT_GT(placed.lineWidths[0], shownBox) << "the case needs a line that comes out wider";
    EXPECT_EQ(TextBlock(shown, text, shownBox, TextHAlignment::Center).lines().size(), 2u);

    SDL_Surface* rendered = block.render(shown, 0.5f, shownBox);
    ASSERT_NE(rendered, nullptr);
    EXPECT_EQ(rendered->w, shownBox);
    EXPECT_EQ(rendered->h, placed.height);
    EXPECT_LT(rendered->h, 2 * TTF_FontLineSkip(shown)) << "one line";
    const auto [first, last] = inkColumns(rendered);
    EXPECT_LE(first, 2) << "the line fills its block";
    EXPECT_GE(last, shownBox - 3);
    SDL_FreeSurface(rendered);
}

}  // namespace
