#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/scene/font_resolver.h"
#include "engine/scene/label.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/text.h"
#include "support/asset_test.h"
#include "support/built_assets.h"

namespace {

namespace fs = std::filesystem;
using engine::Size;

class LayoutFitTest : public testing_support::AssetTest {};

// Every text node below `node`, with its path of names.
void collectTexts(engine::Node* node, const std::string& path, std::vector<std::pair<std::string, engine::ui::Text*>>& out) {
    const std::string here = path + "/" + node->getName();
    if (auto* text = dynamic_cast<engine::ui::Text*>(node)) out.emplace_back(here, text);
    for (engine::Node* child : node->getChildren()) collectTexts(child, here, out);
}

// Every text a layout gives a box (a text area) is laid out as the game lays
// it out: wrapped at the box's width in the design font at its own size. The
// block it makes must lie inside the box, or its last line or its lower pixels
// are cut off on screen.
TEST_F(LayoutFitTest, EverySizedTextOfEveryShippedLayoutFitsItsBoxInTheDesignFont) {
    const std::string font = engine::FontResolver::getInstance()->pathFor("Arial");
    if (fs::path(font).filename() != "LiberationSans-Regular.ttf") {
        GTEST_SKIP() << "the design font is not installed (\"Arial\" resolves to \"" << font << "\")";
    }
    const fs::path assets = testing_support::builtAssetsFolder();
    int layouts = 0, sized = 0;
    for (const auto& entry : fs::recursive_directory_iterator(assets / "csb")) {
        if (!entry.is_regular_file() || entry.path().extension() != ".csb") continue;
        const std::string file = fs::relative(entry.path(), assets).string();
        engine::RefPtr<engine::Node> root(engine::ui::LayoutReader::createNode(file));
        ++layouts;
        std::vector<std::pair<std::string, engine::ui::Text*>> texts;
        collectTexts(root.get(), "", texts);
        for (const auto& [path, text] : texts) {
            const Size box = text->getTextAreaSize();
            if (box.width <= 0 || box.height <= 0 || text->getString().empty()) continue;
            ++sized;
            engine::Label* block = engine::Label::createWithSystemFont(text->getString(), text->getFontName(),
                                                                       text->getFontSize(), Size(box.width, 0));
            const Size laid = block->getContentSize();
            EXPECT_GT(laid.height, 0) << file << path << " draws nothing";
            EXPECT_TRUE(laid.width <= box.width && laid.height <= box.height)
                << file << path << ": \"" << text->getString() << "\" at " << text->getFontSize() << " needs "
                << laid.width << " x " << laid.height << " in a box of " << box.width << " x " << box.height;
        }
    }
    EXPECT_GT(layouts, 30);
    EXPECT_GT(sized, 20);
    EXPECT_TRUE(logs().lines().empty()) << logs().lines().front();
}

}  // namespace
