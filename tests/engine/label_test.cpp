/*
 * Checks label text measuring, rendering, alignment and font loading. The tests build labels
 * through the static create functions, then either read the content size directly or draw the
 * label with drawNode into a RecordingDrawContext and inspect the captured batches and vertices.
 * Font failures are judged by the lines the harness log collects, so several tests clear or count
 * that log at fixed points. Measuring and rendering are separate steps for a label, and the last
 * tests pin down which calls may trigger which.
 */
#include "engine/scene/label.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "engine/platform/file_utils.h"
#include "engine/scene/font_cache.h"
#include "engine/ui/text.h"
#include "support/engine_harness.h"
#include "support/descriptor_limit.h"
#include "support/recording_draw_context.h"
#include "support/scratch_folder.h"

namespace {

using engine::Color3B;
using engine::Color4B;
using engine::Label;
using engine::Size;
using engine::TextHAlignment;
using engine::TextVAlignment;
using testing_support::RecordingDrawContext;

class LabelTest : public testing_support::EngineTest {};

// The smallest rectangle around the drawn vertices.
engine::Rectangle drawnBounds(const RecordingDrawContext& context) {
    // The first access uses at(0), which throws when nothing was drawn, so an empty drawing fails
    // the test instead of reading past the end. The unchecked accesses that follow are only
    // reached with at least one vertex.
    auto v = context.vertices();
    float minX = v.at(0).position.x, maxX = minX, minY = v[0].position.y, maxY = minY;
    for (const auto& p : v) {
        minX = std::min(minX, p.position.x);
        maxX = std::max(maxX, p.position.x);
        minY = std::min(minY, p.position.y);
        maxY = std::max(maxY, p.position.y);
    }
    // Corners become origin plus size: vertices spanning x from 10 to 30 give minX 10 and width
    // 20.
    return {minX, minY, maxX - minX, maxY - minY};
}

TEST_F(LabelTest, ContentSizeFollowsTheTextAtOnce) {
    Label* label = Label::createWithSystemFont("1", "Arial", 40);
    ASSERT_NE(label, nullptr);
    Size one = label->getContentSize();
    EXPECT_GT(one.width, 0);
    EXPECT_GT(one.height, 30);

    label->setString("1111");
    EXPECT_EQ(label->getString(), "1111");
    // Four equal digits are compared with three widths rather than exactly four, which leaves room
    // for rounding in the measured sizes.
    EXPECT_GT(label->getContentSize().width, 3 * one.width);
    // A label changed by setString must measure the same as one created with that text, so no part
    // of the old size may survive the change.
    EXPECT_EQ(label->getContentSize(), Label::createWithSystemFont("1111", "Arial", 40)->getContentSize());

    // Empty text measures as zero in both directions, not as one line's height, and it is a normal
    // state that logs nothing. The anchor stays in the middle.
    label->setString("");
    EXPECT_EQ(label->getContentSize(), Size(0, 0));
    EXPECT_EQ(label->getAnchorPoint(), engine::Point(0.5f, 0.5f));
    EXPECT_TRUE(logs().lines().empty());
}

TEST_F(LabelTest, DrawsTheCountdownAtSize400) {
    // The zero box means no box at all: the content size below comes from the text itself.
    Label* label = Label::createWithSystemFont("11", "Arial", 400, Size(0, 0), TextHAlignment::Center,
                                               TextVAlignment::Top);
    ASSERT_NE(label, nullptr);
    // The texture is asked for before the first draw, so getTexture has to render the pending text
    // itself.
    ASSERT_NE(label->getTexture(), nullptr);
    EXPECT_GT(label->getContentSize().height, 400);
    EXPECT_GT(label->getContentSize().width, 300);

    label->setPosition(1000, 600);
    RecordingDrawContext context;
    testing_support::drawNode(label, context);
    // Both glyphs arrive in one batch because the whole text lives in a single texture.
    ASSERT_EQ(context.batches().size(), 1u);
    EXPECT_EQ(context.batches()[0].texture, label->getTexture());
    // Centred on its position, the whole text.
    engine::Rectangle drawn = drawnBounds(context);
    EXPECT_NEAR(drawn.getMidX(), 1000, 1e-3);
    EXPECT_NEAR(drawn.getMidY(), 600, 1e-3);
    // The drawn size equals the content size, so a text this large is neither scaled down nor
    // clipped.
    EXPECT_NEAR(drawn.size.width, label->getContentSize().width, 1e-3);
    EXPECT_NEAR(drawn.size.height, label->getContentSize().height, 1e-3);
}

TEST_F(LabelTest, AlignsTheTextInsideItsBox) {
    struct Case {
        TextHAlignment h;
        TextVAlignment v;
        float share_x, share_y;  // where the text sits in the free room
    } cases[] = {
        {TextHAlignment::Left, TextVAlignment::Bottom, 0, 0},
        {TextHAlignment::Center, TextVAlignment::Top, 0.5f, 1},
        {TextHAlignment::Right, TextVAlignment::Center, 1, 0.5f},
    };
    // The free room is the box minus the text. For a text of 40 by 30 in this box, Center and Top
    // put its lower left corner at (300 - 40) * 0.5 = 130 and (200 - 30) * 1 = 170; y grows
    // upwards, so Top takes the full share.
    for (const Case& c : cases) {
        Label* label = Label::createWithSystemFont("42", "Arial", 30, Size(300, 200), c.h, c.v);
        EXPECT_EQ(label->getContentSize(), Size(300, 200));
        // With the anchor at the lower left and no position set, drawn coordinates are also
        // coordinates inside the box.
        label->setAnchorPoint({0, 0});
        RecordingDrawContext context;
        testing_support::drawNode(label, context);
        // The texture covers the text alone, not the box, so its size tells how much free room is
        // left.
        Size text = label->getTexture()->getContentSize();
        engine::Rectangle drawn = drawnBounds(context);
        EXPECT_NEAR(drawn.getMinX(), (300 - text.width) * c.share_x, 1e-3);
        EXPECT_NEAR(drawn.getMinY(), (200 - text.height) * c.share_y, 1e-3);
        EXPECT_NEAR(drawn.size.width, text.width, 1e-3);
        EXPECT_NEAR(drawn.size.height, text.height, 1e-3);
    }
}

TEST_F(LabelTest, WrapsAtTheBoxWidthAndCutsWhatOverflows) {
    // An unboxed single line supplies the line height that the wrapped text is measured against.
    Label* line = Label::createWithSystemFont("one", "Arial", 30);
    Label* wrapped = Label::createWithSystemFont("one two three four five six", "Arial", 30, Size(120, 40));
    ASSERT_NE(wrapped->getTexture(), nullptr);
    // The texture is limited by the box's width but not by its height: it keeps the wrapped lines
    // that do not fit into 40 units, and the cut happens when drawing.
    EXPECT_LE(wrapped->getTexture()->getPixelsWide(), 120);
    EXPECT_GT(wrapped->getTexture()->getPixelsHigh(), 2 * line->getContentSize().height);

    // Only the box's part of the text is drawn: top-aligned, its first line.
    wrapped->setAnchorPoint({0, 0});
    RecordingDrawContext context;
    testing_support::drawNode(wrapped, context);
    engine::Rectangle drawn = drawnBounds(context);
    EXPECT_NEAR(drawn.getMinY(), 0, 1e-3);
    EXPECT_NEAR(drawn.getMaxY(), 40, 1e-3);
    auto v = context.vertices();
    // The search starts from the opposite ends of the 0 to 1 texture range, so the first vertex
    // already replaces both values.
    float minV = 1, maxV = 0;
    for (const auto& p : v) {
        minV = std::min(minV, p.texCoord.y);
        maxV = std::max(maxV, p.texCoord.y);
    }
    EXPECT_FLOAT_EQ(minV, 0);
    // One unit shows one pixel row, and v runs from the top of the texture. With a texture 160
    // pixels high, the 40 visible rows end at v = 0.25.
    EXPECT_NEAR(maxV, 40.0f / wrapped->getTexture()->getPixelsHigh(), 1e-5);
}

TEST_F(LabelTest, TextColourTintAndOpacityMultiply) {
    Label* label = Label::createWithSystemFont("8", "Arial", 30);
    label->setTextColor(Color4B(200, 100, 50, 255));
    label->setColor(Color3B(255, 128, 255));
    label->setOpacity(128);
    RecordingDrawContext context;
    testing_support::drawNode(label, context);
    ASSERT_FALSE(context.vertices().empty());
    // Each channel is text colour times tint over 255: red 200 * 255 / 255 = 200, green 100 * 128
    // / 255 = 50, blue 50. Alpha is 255 * 128 / 255 = 128.
    EXPECT_EQ(context.vertices()[0].color, Color4B(200, 50, 50, 128));
}

TEST_F(LabelTest, MissingFontGivesOneLogLineAndAnEmptyLabel) {
    Label* label = Label::createWithTTF("7", "fonts/none.ttf", 30);
    ASSERT_NE(label, nullptr);
    // The line is expected straight after creation, before anything measures or draws the label.
    EXPECT_EQ(logs().lines().size(), 1u);
    EXPECT_TRUE(logs().contains("fonts/none.ttf"));
    EXPECT_EQ(label->getContentSize(), Size(0, 0));
    EXPECT_EQ(label->getString(), "7");

    // The label keeps accepting text without a font; the string is stored while the size stays
    // zero.
    label->setString("12");
    EXPECT_EQ(label->getString(), "12");
    EXPECT_EQ(label->getContentSize(), Size(0, 0));
    RecordingDrawContext context;
    testing_support::drawNode(label, context);
    EXPECT_TRUE(context.batches().empty());
    // Every other label of that font, at any size, stays silent.
    for (float size : {30.0f, 40.0f}) Label::createWithTTF("8", "fonts/none.ttf", size)->getContentSize();
    EXPECT_EQ(logs().lines().size(), 1u);
}

// A font file that is there but cannot be used (cut in half, so glyphs would
// silently go missing, or no font at all) is told once for the file, however
// many labels and sizes ask for it; its labels draw nothing.
TEST_F(LabelTest, AFontThatCannotBeUsedIsToldOnceForItsFile) {
    const std::string whole = engine::FileUtils::getInstance()->fullPathForFilename(
        "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf");
    if (whole.empty()) GTEST_SKIP() << "the system sans is not installed";
    std::ifstream in(whole, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    testing_support::ScratchFolder dir;
    const struct {
        const char* file;
        std::string contents;
        const char* line;
    } cases[] = {
        {"half.ttf", bytes.substr(0, bytes.size() / 2), "is cut short"},
        {"header.ttf", bytes.substr(0, 100), "is cut short"},
        {"text.ttf", "plain text, and no font at all", "cannot open font"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // Clearing the log per case lets the counts at the end of the loop speak for one file
        // only.
        logs().clear();
        const std::string path = dir.write(c.file, c.contents);
        // The repeated 20 covers a second label of the same size, and 31 a size not asked for yet.
        for (float size : {20.0f, 20.0f, 31.0f}) {
            Label* label = Label::createWithTTF("Abc", path, size);
            EXPECT_EQ(label->getContentSize(), Size(0, 0));
            RecordingDrawContext context;
            testing_support::drawNode(label, context);
            EXPECT_TRUE(context.batches().empty());
        }
        EXPECT_EQ(logs().count(c.line), 1u);
        // Together with the count above, this shows that the expected message is the only one,
        // with no extra line from measuring or drawing.
        EXPECT_EQ(logs().lines().size(), 1u);
    }
    // The intact file still loads after its damaged copies failed.
    EXPECT_GT(Label::createWithTTF("Abc", whole, 20)->getContentSize().width, 0);
}

// A font that cannot be read at that moment (a descriptor limit) is no
// damaged font: told once, and the next label after reads it.
TEST_F(LabelTest, AFontThatCannotBeReadNowIsToldOnceAndOpenedAgainLater) {
    std::ifstream in("/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A missing file also ends up here, since reading from a stream that did not open yields no
    // bytes.
    if (bytes.empty()) GTEST_SKIP() << "the system sans is not installed";
    testing_support::ScratchFolder dir;
    const std::string path = dir.write("sans.ttf", bytes);
    // The same code on another file first (see NoFreeDescriptor).
    Label::createWithTTF("Abc", dir.write("other.ttf", bytes), 20)->getContentSize();
    Label::createWithTTF("Abc", dir.file("none.ttf"), 20)->getContentSize();
    // Drops the line that the missing none.ttf above produced, so only failures under the limit
    // are counted.
    logs().clear();
    for (float size : {20.0f, 31.0f}) {
        {
            // The inner block ends the limit before the last label of each round, which must then
            // load.
            testing_support::NoFreeDescriptor limit;
            EXPECT_EQ(Label::createWithTTF("Abc", path, size)->getContentSize().width, 0);
            // Two failures at each of two sizes make four in all, yet the log check after the loop
            // allows one line. The second round also fails after the file was read successfully at
            // the first size.
            EXPECT_EQ(Label::createWithTTF("Abc", path, size)->getContentSize().width, 0);
        }
        EXPECT_GT(Label::createWithTTF("Abc", path, size)->getContentSize().width, 0) << size;
    }
    ASSERT_EQ(logs().lines().size(), 1u) << ::testing::PrintToString(logs().lines());
    EXPECT_TRUE(logs().contains("cannot read font " + path + " (Too many open files)")) << logs().lines().front();
}

// Fonts are opened once per file and size, whoever asks, and only when a
// text is first measured or drawn: a text widget made at the default size and
// then given its own opens only its own.
TEST_F(LabelTest, LabelsShareOneOpenFontPerFileAndSize) {
    engine::FontCache* fonts = engine::FontCache::getInstance();
    // The cache is shared by the whole process and may already hold fonts, so the test compares
    // with this starting count.
    const size_t before = fonts->getOpenCount();
    Label* a = Label::createWithSystemFont("a", "Arial", 37);
    // 37.2 is served by the same open font as 37, so a and b together add one.
    Label* b = Label::createWithSystemFont("b", "Arial", 37.2f);
    Label* c = Label::createWithSystemFont("c", "Arial", 38);
    EXPECT_EQ(fonts->getOpenCount(), before);
    a->getContentSize();
    b->getContentSize();
    EXPECT_EQ(fonts->getOpenCount(), before + 1);
    c->getContentSize();
    EXPECT_EQ(fonts->getOpenCount(), before + 2);

    engine::ui::Text* text = engine::ui::Text::create("t", "Arial", 39);
    text->setFontSize(41);
    text->setFontName("Arial");
    EXPECT_EQ(text->getContentSize(), Label::createWithSystemFont("t", "Arial", 41)->getContentSize());
    // Only size 41 was added. The 39 given at creation was never measured, and the comparison
    // label shares the font already open at 41.
    EXPECT_EQ(fonts->getOpenCount(), before + 3);
    EXPECT_TRUE(logs().lines().empty());
}

// However many properties change in a row, the text is rendered once, when
// it is drawn; asking for its size renders nothing.
TEST_F(LabelTest, ARunOfChangesRendersTheTextOnceWhenDrawn) {
    // The render counter is global; the capture stores its value now, so the lambda returns only
    // renders made since this point.
    auto rendered = [start = Label::getRenderCount()] { return Label::getRenderCount() - start; };
    Label* label = Label::createWithSystemFont("1", "Arial", 30);
    label->setString("12");
    label->setDimensions(Size(200, 0));
    label->setHorizontalAlignment(TextHAlignment::Center);
    label->setSystemFont("Arial", 32);
    label->setString("123");
    EXPECT_EQ(rendered(), 0u);
    // Measuring breaks the lines; it draws nothing.
    Size size = label->getContentSize();
    EXPECT_EQ(size, Label::createWithSystemFont("123", "Arial", 32, Size(200, 0), TextHAlignment::Center)
                        ->getContentSize());
    EXPECT_EQ(rendered(), 0u);
    RecordingDrawContext context;
    testing_support::drawNode(label, context);
    EXPECT_EQ(rendered(), 1u);
    // Setting the text it already has must not mark the label as changed, so the next draw reuses
    // the texture.
    label->setString("123");
    testing_support::drawNode(label, context);
    EXPECT_EQ(rendered(), 1u);
    label->setString("4");
    testing_support::drawNode(label, context);
    EXPECT_EQ(rendered(), 2u);

    Label* boxed = Label::createWithSystemFont("5", "Arial", 30, Size(100, 50));
    boxed->setString("56");
    // A full box fixes the content size by itself, so neither this nor the bounding box needs the
    // text rendered.
    EXPECT_EQ(boxed->getContentSize(), Size(100, 50));
    EXPECT_EQ(boxed->getBoundingBox().size, Size(100, 50));
    EXPECT_EQ(rendered(), 2u);
    testing_support::drawNode(boxed, context);
    EXPECT_EQ(rendered(), 3u);
    ASSERT_NE(boxed->getTexture(), nullptr);
    EXPECT_GT(boxed->getTexture()->getPixelsWide(), 0);
}

}  // namespace
