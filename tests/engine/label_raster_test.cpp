#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/render/texture_2d.h"
#include "engine/runtime/director.h"
#include "engine/runtime/gl_view.h"
#include "engine/scene/font_cache.h"
#include "engine/scene/label.h"
#include "engine/scene/text_block.h"
#include "support/engine_harness.h"
#include "support/recording_draw_context.h"

namespace {

using engine::Label;
using engine::Size;
using engine::TextHAlignment;
using engine::TextVAlignment;

// Texts as the game's layouts hold them: one line, lines of their own, and
// a boxed text that wraps at its box.
class LabelRaster : public testing_support::EngineTest {
protected:
    // A window whose height shows the 1242-unit design at `scale` pixels per unit.
    static void useScale(float scale) {
        engine::GLView* view = engine::GLView::create("test");
        view->setFrameSize(2600 * scale, 1242 * scale);
        view->setDesignResolutionSize(2208, 1242, engine::ResolutionPolicy::FixedHeight);
        engine::Director::getInstance()->setOpenGLView(view);
    }
    // A window of w x h pixels showing the game's 1300 x 621 layout as the
    // desktop host does: scaled to fit, letterboxed. Returns its scale.
    static float useWindow(float w, float h) {
        engine::GLView* view = engine::GLView::create("test");
        view->setFrameSize(1300, 621);
        view->setDesignResolutionSize(2208, 1242, engine::ResolutionPolicy::FixedHeight);
        view->setSurfaceSize(w, h);
        engine::Director::getInstance()->setOpenGLView(view);
        return view->getScale();
    }
    static Label* line() { return Label::createWithSystemFont("Main menu", "Arial", 60); }
    static Label* lines() { return Label::createWithSystemFont("Load a game\nScore 123457", "Arial", 44); }
    static Label* boxed() {
        return Label::createWithSystemFont("Drag your finger across three candies of one colour.", "Arial", 30,
                                           Size(500, 200), TextHAlignment::Center, TextVAlignment::Center);
    }
};

TEST_F(LabelRaster, TheTextIsRenderedAtTheSizeItIsShownWhileItsSizeStaysTheDesignOne) {
    useScale(1);
    Label* labels[] = {line(), lines(), boxed()};
    Size designSizes[3];
    for (int i = 0; i < 3; ++i) designSizes[i] = labels[i]->getContentSize();
    for (float scale : {0.25f, 0.5f, 1.0f, 1.5f}) {
        SCOPED_TRACE(testing::Message() << scale << " pixels per design unit");
        useScale(scale);
        for (int i = 0; i < 3; ++i) {
            Label* label = labels[i];
            ASSERT_NE(label->getTexture(), nullptr);
            EXPECT_EQ(label->getContentSize(), designSizes[i]) << "the layout is the same on every window";
            // The raster is the text as shown: its pixels are the design size times the scale.
            const float wide = static_cast<float>(label->getTexture()->getPixelsWide());
            const float high = static_cast<float>(label->getTexture()->getPixelsHigh());
            if (i < 2) {
                EXPECT_NEAR(wide, designSizes[i].width * scale, 0.06 * designSizes[i].width * scale + 3);
                EXPECT_NEAR(high, designSizes[i].height * scale, 0.06 * designSizes[i].height * scale + 3);
            } else {
                EXPECT_LE(wide, 500 * scale) << "it wraps at the box as shown";
            }
            // Drawn one texel to a pixel.
            testing_support::RecordingDrawContext context;
            testing_support::drawNode(label, context);
            ASSERT_EQ(context.batches().size(), 1u);
            const auto& v = context.batches()[0].vertices;
            EXPECT_NEAR((v[1].position.x - v[0].position.x) * scale, wide * (v[1].texCoord.x - v[0].texCoord.x), 0.01);
        }
    }
}

// A run of rows with coverage in a rendered text, and the columns it covers.
struct InkBand {
    int top = 0, bottom = 0, left = 0, right = 0;
    int width() const { return right - left + 1; }
};

std::vector<InkBand> inkBands(SDL_Surface* surface) {
    SDL_Surface* s = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    std::vector<InkBand> bands;
    bool inBand = false;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        int left = s->w, right = -1;
        for (int x = 0; x < s->w; ++x) {
            if ((row[x] >> 24) > 0) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
        if (right < 0) {
            inBand = false;
            continue;
        }
        if (!inBand) bands.push_back({y, y, left, right});
        inBand = true;
        InkBand& band = bands.back();
        band.bottom = y;
        band.left = std::min(band.left, left);
        band.right = std::max(band.right, right);
    }
    SDL_FreeSurface(s);
    return bands;
}

// The columns a line covers drawn alone.
int inkWidth(TTF_Font* font, const std::string& line) {
    SDL_Surface* alone = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
    if (!alone) return 0;
    std::vector<InkBand> bands = inkBands(alone);
    SDL_FreeSurface(alone);
    int left = 1 << 20, right = -1;
    for (const InkBand& band : bands) {
        left = std::min(left, band.left);
        right = std::max(right, band.right);
    }
    return right < 0 ? 0 : right - left + 1;
}

// Where a boxed text breaks is decided once, at the design size: every
// window shows the same lines, each drawn at the size it is shown, one band
// of ink per line, as wide as that very line drawn alone at that size (or
// as its box, where it comes out wider). The texts and boxes are the game's;
// wrapped at the size they are shown, they break otherwise on some of these
// windows.
TEST_F(LabelRaster, ABoxedTextBreaksAsAtTheDesignSizeOnEveryWindow) {
    const struct {
        const char* text;
        float size;
        Size box;
        TextHAlignment alignment;
    } texts[] = {
        {"So close! Try the stage again: the score of your last cleared stage comes back with it.", 44, Size(820, 200),
         TextHAlignment::Center},
        {"Tap the shock button: it freezes the board and the clock for 5 seconds. This one is free!", 56,
         Size(1380, 150), TextHAlignment::Center},
        {"For 10 seconds the candies speed up, and every candy you touch is caught.", 40, Size(620, 300),
         TextHAlignment::Left},
        {"Lead the chain back into its first candy to close a loop: every candy inside is caught too.", 40,
         Size(880, 144), TextHAlignment::Right},
        {"An endless run ends at the main menu.", 34, Size(760, 60), TextHAlignment::Center},
    };
    // From a small window to a large one, with the letterboxed 1600 x 881 and the design size (2600 x 1242).
    const Size windows[] = {{1040, 497}, {1300, 621}, {1600, 881}, {1950, 932},
                            {2600, 1242}, {3250, 1553}, {3900, 1863}};
    int brokenOtherwise = 0;
    for (const auto& t : texts) {
        useWindow(2600, 1242);
        Label* label = Label::createWithSystemFont(t.text, "Arial", t.size, t.box, t.alignment, TextVAlignment::Center);
        const std::vector<std::string> lines = label->getLines();
        ASSERT_FALSE(lines.empty());
        for (const Size& window : windows) {
            const float scale = useWindow(window.width, window.height);
            SCOPED_TRACE(testing::Message() << window.width << " x " << window.height << " (" << scale << "): \""
                                            << t.text << "\"");
            EXPECT_EQ(label->getLines(), lines);
            ASSERT_NE(label->getTexture(), nullptr);
            const std::vector<InkBand> bands = inkBands(label->getTexture()->getSurface());
            EXPECT_EQ(bands.size(), lines.size()) << "one band of ink per line";
            if (bands.size() != lines.size()) continue;
            TTF_Font* shownFont = engine::FontCache::getInstance()->getFont(
                label->getFontPath(), static_cast<int>(std::lround(t.size * scale)));
            const engine::TextBlock::Shown shown = label->measureShown(scale);
            for (size_t i = 0; i < lines.size(); ++i) {
                const float narrowed = std::min(1.0f, static_cast<float>(shown.width) / shown.lineWidths[i]);
                EXPECT_NEAR(bands[i].width(), inkWidth(shownFont, lines[i]) * narrowed, 2) << "line " << i;
            }
            const int shownBox = static_cast<int>(std::lround(t.box.width * scale));
            if (engine::TextBlock(shownFont, t.text, shownBox, t.alignment).lines() != lines) ++brokenOtherwise;
        }
    }
    EXPECT_GT(brokenOtherwise, 2) << "the table holds texts that break otherwise at the size they are shown";
}

TEST_F(LabelRaster, AResizeRendersAgainOnceAndAWindowAtTheDesignSizeShowsTheDesignPixels) {
    useScale(0.5f);
    Label* label = lines();
    ASSERT_NE(label->getTexture(), nullptr);
    const size_t renders = Label::getRenderCount();
    label->getTexture();
    EXPECT_EQ(Label::getRenderCount(), renders) << "nothing changed";
    useScale(1);
    engine::Texture2D* texture = label->getTexture();
    EXPECT_EQ(Label::getRenderCount(), renders + 1);
    label->getTexture();
    EXPECT_EQ(Label::getRenderCount(), renders + 1);

    // At one pixel per design unit: the very pixels the font gives at the design size.
    TTF_Font* font = engine::FontCache::getInstance()->getFont(label->getFontPath(), 44);
    ASSERT_NE(font, nullptr);
    TTF_SetFontWrappedAlign(font, TTF_WRAPPED_ALIGN_LEFT);
    SDL_Surface* direct =
        TTF_RenderUTF8_Blended_Wrapped(font, "Load a game\nScore 123457", SDL_Color{255, 255, 255, 255}, 0);
    ASSERT_NE(direct, nullptr);
    SDL_Surface* expected = SDL_ConvertSurfaceFormat(direct, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(direct);
    SDL_Surface* shown = texture->getSurface();
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(shown->w, expected->w);
    ASSERT_EQ(shown->h, expected->h);
    EXPECT_EQ(label->getContentSize(), Size(static_cast<float>(expected->w), static_cast<float>(expected->h)))
        << "the measured size is the rendered one";
    bool same = true;
    for (int y = 0; y < shown->h && same; ++y) {
        same = std::memcmp(static_cast<Uint8*>(shown->pixels) + y * shown->pitch,
                           static_cast<Uint8*>(expected->pixels) + y * expected->pitch, 4 * shown->w) == 0;
    }
    EXPECT_TRUE(same);
    SDL_FreeSurface(expected);
}

}  // namespace
