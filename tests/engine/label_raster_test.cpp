#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "engine/render/texture_2d.h"
#include "engine/runtime/director.h"
#include "engine/runtime/gl_view.h"
#include "engine/scene/font_cache.h"
#include "engine/scene/label.h"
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
