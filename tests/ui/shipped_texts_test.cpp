#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/font_resolver.h"
#include "engine/scene/label.h"
#include "engine/scene/text_block.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/text.h"
#include "support/asset_test.h"
#include "support/built_assets.h"

namespace {

namespace fs = std::filesystem;
using engine::Size;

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
    std::vector<std::string> fonts;
    const std::string design = engine::FontResolver::getInstance()->pathFor("Arial");
    if (fs::path(design).filename() == "LiberationSans-Regular.ttf") fonts.push_back(design);
    const std::string standIn = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    if (fs::exists(standIn)) fonts.push_back(standIn);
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
