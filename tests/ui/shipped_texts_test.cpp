#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/image_decoder.h"
#include "engine/render/texture_2d.h"
#include "engine/scene/font_resolver.h"
#include "engine/scene/label.h"
#include "engine/scene/sprite.h"
#include "engine/scene/text_block.h"
#include "engine/ui/button.h"
#include "engine/ui/helper.h"
#include "engine/ui/image_view.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/text.h"
#include "support/asset_test.h"
#include "support/built_assets.h"

namespace {

namespace fs = std::filesystem;
using engine::Rectangle;
using engine::Size;

// The fonts a player may see the texts in: the design font where it is
// installed, and DejaVu Sans, its stand-in where it is not.
std::vector<std::string> fontsToCheck() {
    std::vector<std::string> fonts;
    const std::string design = engine::FontResolver::getInstance()->pathFor("Arial");
    if (fs::path(design).filename() == "LiberationSans-Regular.ttf") fonts.push_back(design);
    const std::string standIn = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    if (fs::exists(standIn)) fonts.push_back(standIn);
    return fonts;
}

class ShippedTextsTest : public testing_support::AssetTest {
protected:
    // Every text node of every shipped layout, with where it is ("file/path/of/names"); how many layouts.
    int forEachText(const std::function<void(const std::string& where, engine::ui::Text* text)>& visit) {
        const fs::path assets = testing_support::builtAssetsFolder();
        int layouts = 0;
        for (const auto& entry : fs::recursive_directory_iterator(assets / "csb")) {
            if (!entry.is_regular_file() || entry.path().extension() != ".csb") continue;
            const std::string file = fs::relative(entry.path(), assets).string();
            engine::RefPtr<engine::Node> root(engine::ui::LayoutReader::createNode(file));
            ++layouts;
            visitTexts(root.get(), file, visit);
        }
        return layouts;
    }

private:
    static void visitTexts(engine::Node* node, const std::string& path,
                           const std::function<void(const std::string&, engine::ui::Text*)>& visit) {
        const std::string here = path + "/" + node->getName();
        if (auto* text = dynamic_cast<engine::ui::Text*>(node)) visit(here, text);
        for (engine::Node* child : node->getChildren()) visitTexts(child, here, visit);
    }
};

// Every text a layout gives a box (a text area) is laid out as the game lays
// it out: broken at the box's width at its own size, in the design font and
// in DejaVu Sans, the stand-in where the design font is missing. The block
// it makes must lie inside the box, or its last line or its lower pixels are
// cut off on screen.
//
// It is drawn in those lines on every window, each at the size it is shown.
// Glyphs do not scale exactly with the size, so at the scale of each window
// below the lines must still lie inside the box: their height within a
// pixel, and no line wider than a hair (what comes out wider is narrowed).
TEST_F(ShippedTextsTest, EverySizedTextFitsItsBoxInTheDesignFontAndItsStandInOnEveryWindow) {
    const std::vector<std::string> fonts = fontsToCheck();
    if (fonts.empty()) GTEST_SKIP() << "neither the design font nor DejaVu Sans is installed";
    // The scales of a 500 x 800, a 1300 x 621 (the first window), a 1600 x 881 and a 3840 x 2160 window
    // showing the 2600 x 1242 design, letterboxed.
    const float scales[] = {500.0f / 2600, 0.5f, 1600.0f / 2600, 3840.0f / 2600};
    constexpr float kHair = 1.06f;
    int sized = 0;
    const int layouts = forEachText([&](const std::string& where, engine::ui::Text* text) {
        const Size box = text->getTextAreaSize();
        if (box.width <= 0 || box.height <= 0 || text->getString().empty()) return;
        ++sized;
        for (const std::string& font : fonts) {
            engine::Label* block =
                engine::Label::createWithTTF(text->getString(), font, text->getFontSize(), Size(box.width, 0));
            const Size laid = block->getContentSize();
            const std::string what = where + ": \"" + text->getString() + "\" at " +
                                     std::to_string(text->getFontSize()) + " in " + fs::path(font).filename().string();
            EXPECT_GT(laid.height, 0) << what << " draws nothing";
            EXPECT_TRUE(laid.width <= box.width && laid.height <= box.height)
                << what << " needs " << laid.width << " x " << laid.height << " in a box of " << box.width << " x "
                << box.height;
            const size_t lines = block->getLines().size();
            for (float scale : scales) {
                const engine::TextBlock::Shown shown = block->measureShown(scale);
                EXPECT_EQ(shown.tops.size(), lines) << what << " at " << scale;
                EXPECT_LE(shown.height, box.height * scale + 1) << what << " at " << scale;
                for (int width : shown.lineWidths) {
                    EXPECT_LE(width, shown.width * kHair) << what << " at " << scale << " is narrowed too far";
                }
            }
        }
    });
    EXPECT_GT(layouts, 30);
    EXPECT_GT(sized, 20);
    EXPECT_TRUE(logs().lines().empty()) << logs().lines().front();
}

// Where a node lies in its parent: a text by the size `font` gives its
// string, anything else by its own size.
Rectangle boxIn(engine::Node* node, const std::string& font) {
    Size size = node->getContentSize();
    if (auto* text = dynamic_cast<engine::ui::Text*>(node)) {
        size = engine::Label::createWithTTF(text->getString(), font, text->getFontSize())->getContentSize();
    }
    const float wide = size.width * node->getScaleX(), high = size.height * node->getScaleY();
    const engine::Point at = node->getPosition() - engine::Point(node->getAnchorPoint().x * wide,
                                                                 node->getAnchorPoint().y * high);
    return {at.x, at.y, wide, high};
}

// The picture a sprite or an image shows, where it shows it whole.
const engine::Texture2D* pictureOf(engine::Node* node) {
    if (auto* sprite = dynamic_cast<engine::Sprite*>(node)) return sprite->getTexture();
    if (auto* image = dynamic_cast<engine::ui::ImageView*>(node)) return image->getTexture();
    return nullptr;
}

// How close the drawn (not transparent) pixels of a picture node come to a
// box in its parent; a large number when none is drawn.
float drawnPixelsFrom(engine::Node* node, const Rectangle& box) {
    const engine::Texture2D* texture = pictureOf(node);
    engine::ImageDecoder::Picture picture = engine::ImageDecoder::decodeFile(texture->getSourceFile());
    SDL_Surface* surface = picture.surface;
    if (!surface) return -1;
    const Rectangle at = boxIn(node, "");
    const float sx = at.size.width / surface->w, sy = at.size.height / surface->h;
    float nearest = 1e9f;
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < surface->w; ++x) {
            if (row[x * 4 + 3] < 40) continue;
            const float left = at.origin.x + x * sx, bottom = at.getMaxY() - (y + 1) * sy;
            const float dx = std::max({box.origin.x - (left + sx), left - box.getMaxX(), 0.0f});
            const float dy = std::max({box.origin.y - (bottom + sy), bottom - box.getMaxY(), 0.0f});
            nearest = std::min(nearest, std::max(dx, dy));
        }
    }
    SDL_FreeSurface(surface);
    return nearest;
}

// How far apart two boxes are (0 when they touch or overlap).
float between(const Rectangle& a, const Rectangle& b) {
    const float dx = std::max({a.origin.x - b.getMaxX(), b.origin.x - a.getMaxX(), 0.0f});
    const float dy = std::max({a.origin.y - b.getMaxY(), b.origin.y - a.getMaxY(), 0.0f});
    return std::max(dx, dy);
}

// A text set beside a picture, a button or another text keeps a gap to it in
// the design font and in the stand-in, whose wider letters push a centred
// text outwards and a left-anchored one along.
TEST_F(ShippedTextsTest, TextsBesideAPictureAButtonOrATextKeepClearOfIt) {
    const std::vector<std::string> fonts = fontsToCheck();
    if (fonts.empty()) GTEST_SKIP() << "neither the design font nor DejaVu Sans is installed";
    const float gap = 6;
    const struct {
        const char* layout;
        const char* text;
        const char* neighbour;
    } cases[] = {
        {"csb/popup/time.csb", "free", "coin"},
        {"csb/main/black.csb", "hint", "finger"},
        {"csb/popup/save.csb", "scorelabel", "score"},
        {"csb/popup/coversave.csb", "scorelabel", "score"},
        {"csb/popup/save.csb", "saveText", "close"},
        {"csb/popup/save.csb", "loadText", "close"},
        {"csb/popup/save.csb", "notSavedText", "close"},
    };
    for (const auto& c : cases) {
        engine::RefPtr<engine::Node> root(engine::ui::LayoutReader::createNode(c.layout));
        engine::Node* text = engine::ui::Helper::seekNodeByName(root.get(), c.text);
        engine::Node* neighbour = engine::ui::Helper::seekNodeByName(root.get(), c.neighbour);
        ASSERT_TRUE(text && neighbour) << c.layout << ": " << c.text << ", " << c.neighbour;
        ASSERT_EQ(text->getParent(), neighbour->getParent()) << c.layout << ": side by side in one node";
        for (const std::string& font : fonts) {
            const Rectangle box = boxIn(text, font);
            const float apart =
                pictureOf(neighbour) ? drawnPixelsFrom(neighbour, box) : between(box, boxIn(neighbour, font));
            EXPECT_GE(apart, gap) << c.layout << ": \"" << c.text << "\" comes within " << apart << " of \""
                                  << c.neighbour << "\" in " << fs::path(font).filename().string();
        }
    }
}

// A button's label lies inside the button, clear of its rounded ends, in the
// design font and in the stand-in. Captions set under a button are not its label.
TEST_F(ShippedTextsTest, EveryButtonLabelFitsInsideItsButton) {
    const std::vector<std::string> fonts = fontsToCheck();
    if (fonts.empty()) GTEST_SKIP() << "neither the design font nor DejaVu Sans is installed";
    const float ends = 20;
    int labels = 0;
    forEachText([&](const std::string& where, engine::ui::Text* text) {
        auto* button = dynamic_cast<engine::ui::Button*>(text->getParent());
        if (!button || text->getString().empty()) return;
        const Rectangle inside(0, 0, button->getContentSize().width, button->getContentSize().height);
        if (!inside.containsPoint(text->getPosition())) return;
        ++labels;
        for (const std::string& font : fonts) {
            const Rectangle box = boxIn(text, font);
            EXPECT_TRUE(box.origin.x >= ends && box.getMaxX() <= inside.size.width - ends && box.origin.y >= 0 &&
                        box.getMaxY() <= inside.size.height)
                << where << ": \"" << text->getString() << "\" spans " << box.origin.x << " to " << box.getMaxX()
                << " in a button " << inside.size.width << " wide, in " << fs::path(font).filename().string();
        }
    });
    EXPECT_GT(labels, 20);
}

// Whether `words` holds `word` as a word of its own (not inside "storage" for "rage").
bool holdsWord(const std::string& words, const std::string& word) {
    for (size_t at = words.find(word); at != std::string::npos; at = words.find(word, at + 1)) {
        const bool before = at > 0 && std::isalpha(static_cast<unsigned char>(words[at - 1]));
        const size_t end = at + word.size();
        const bool after = end < words.size() && std::isalpha(static_cast<unsigned char>(words[end]));
        if (!before && !after) return true;
    }
    return false;
}

// A player learns one word for each thing: the one on its button or card.
TEST_F(ShippedTextsTest, EachItemHasOneNameInEveryText) {
    const struct {
        const char* name;
        std::vector<std::string> others;
    } things[] = {{"shock", {"lightning", "freeze item"}},
                  {"magic", {"rage", "crazy", "wand"}},
                  {"shine candy", {"shining candy", "rainbow candy", "disco"}}};
    forEachText([&things](const std::string& where, engine::ui::Text* text) {
        std::string words = text->getString();
        std::transform(words.begin(), words.end(), words.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        for (const auto& thing : things) {
            for (const std::string& other : thing.others) {
                EXPECT_FALSE(holdsWord(words, other))
                    << where << ": \"" << text->getString() << "\" calls the " << thing.name << " \"" << other << "\"";
            }
        }
    });
}

}  // namespace
