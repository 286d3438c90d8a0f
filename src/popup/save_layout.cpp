/*
 * Gives the save dialogs one way to take pieces out of a shared layout and to show a save in a
 * row. The functions hold no state: the caller passes in the loaded tree and the layout name,
 * clones the template that usedRow() finds, numbers the clone with setId() and completes it with
 * fill(). idOf() later reads the number back from the row, so the row itself remembers which save
 * it stands for.
 */
#include "popup/save_layout.h"

#include <cstdlib>

#include "engine/runtime/director.h"
#include "engine/ui/helper.h"
#include "engine/ui/layout_lookup.h"
#include "engine/ui/list_view.h"
#include "engine/ui/text.h"

namespace popup {

namespace {

constexpr float kPanelBelowTop = 30;
constexpr float kListWide = 900;
constexpr float kListHigh = 650;
constexpr float kListX = -430;
constexpr float kListY = -955;
constexpr float kListMargin = 15;

// The stage's backgrounds and the labels after them.
constexpr float kFlyWide = 232;
constexpr float kWhitebarWide = 160;
constexpr float kBarHigh = 90;
constexpr float kDigitWide = 27;
constexpr float kScoreLabelGap = 36;
constexpr float kLabelY = 46;
constexpr float kScoreAfterLabel = 120;
// The width of one digit the stage label's place already allows for.
constexpr float kLevelAllowance = 22;

engine::ui::LayoutLookup lookup(const std::string& layout) {
    return engine::ui::LayoutLookup("SaveLayout", layout, engine::ui::LayoutLookup::Refuse);
}

engine::ui::Widget* rowWidget(engine::ui::Widget* row, const std::string& name, const std::string& layout) {
    return lookup(layout).widget<engine::ui::Widget>(row, name);
}

engine::ui::Text* rowText(engine::ui::Widget* row, const std::string& name, const std::string& layout) {
    return dynamic_cast<engine::ui::Text*>(rowWidget(row, name, layout));
}

}  // namespace

engine::ui::Widget* SaveLayout::clonePanel(engine::Node* root, const std::string& layout) {
    engine::ui::Widget* found = lookup(layout).seek<engine::ui::Widget>(root, "savePanel");
    engine::ui::Widget* panel = found ? found->clone() : engine::ui::Widget::create();
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // With a visible height of 1920 this gives 1920 - 30 + 1920 = 3810; the resting place is 1890.
    panel->setPosition(visible.width / 2, visible.height - kPanelBelowTop + visible.height);
    return panel;
}

void SaveLayout::show(engine::Node* panel, const std::string& name, bool shown) {
    if (engine::Node* node = engine::ui::Helper::seekNodeByName(panel, name)) node->setVisible(shown);
}

engine::ui::ListView* SaveLayout::addList(engine::ui::Widget* panel) {
    engine::ui::ListView* list = engine::ui::ListView::create();
    // Anchored at its lower left corner, the list covers x from -430 to 470 and y from -955 to
    // -305 in the panel's coordinates.
    list->setAnchorPoint({0, 0});
    list->setContentSize({kListWide, kListHigh});
    list->setPosition(kListX, kListY);
    list->setDirection(engine::ui::ListView::Direction::Vertical);
    list->setItemsMargin(kListMargin);
    panel->addChild(list);
    return list;
}

engine::ui::Widget* SaveLayout::usedRow(engine::Node* root, const std::string& layout) {
    const engine::ui::LayoutLookup rows = lookup(layout);
    // The name "bar" occurs twice, so the search goes down step by step: a single search from the
    // root could stop at the outer node.
    engine::Node* outer = rows.seek<engine::Node>(root, "bar");
    engine::Node* panel = outer ? rows.seek<engine::Node>(outer, "panel") : nullptr;
    return panel ? rows.seek<engine::ui::Widget>(panel, "bar") : nullptr;
}

void SaveLayout::setId(engine::ui::Widget* row, const std::string& id, const std::string& layout) {
    if (auto* text = lookup(layout).child<engine::ui::Text>(row, "id")) text->setString(id);
}

int SaveLayout::idOf(engine::ui::Widget* row) {
    auto* text = dynamic_cast<engine::ui::Text*>(row->getChildByName("id"));
    // atoi reads "7" as 7 and "-1" as -1; text that does not start with a number gives 0, like a
    // missing child.
    return text ? std::atoi(text->getString().c_str()) : 0;
}

engine::Node* SaveLayout::confirmationPanel(engine::Node* root, const std::string& name,
                                           const std::string& layout) {
    // Unlike the lookups above, this one puts an empty node in place of a missing card, so the
    // caller still has something to show and move.
    const engine::ui::LayoutLookup cards("SaveLayout", layout, engine::ui::LayoutLookup::StandIn);
    return cards.seek<engine::Node>(root, name);
}

void SaveLayout::showConfirmation(engine::Node* panel) {
    const auto show = [panel](const char* name, bool visible) {
        if (engine::ui::Widget* widget = engine::ui::Helper::seekWidgetByName(panel, name)) widget->setVisible(visible);
    };
    if (engine::ui::Widget* label = engine::ui::Helper::seekWidgetByName(panel, "label")) {
        if (engine::ui::Widget* icon = engine::ui::Helper::seekWidgetByName(label, "icon")) icon->setVisible(false);
    }
    show("bottomText", true);
    show("no", true);
    show("bottomText_0", false);
}

// Meant for a fresh clone: "guan" is moved from where it stands, so a second call on one row would
// shift it again.
void SaveLayout::fill(engine::ui::Widget* row, const kirsipDBRowTag& save, const std::string& layout) {
    engine::ui::Text* level = rowText(row, "level", layout);
    engine::ui::Text* score = rowText(row, "score", layout);
    if (level) level->setString(save["stage"].asString());
    if (score) score->setString(save["score"].asString());

    const int stage = save["stage"].asInt();
    // Stage 7 adds 0, stage 42 adds 27 and stage 123 adds 54, so "fly" becomes 232, 259 or 286
    // wide.
    const float extra = stage <= 9 ? 0 : stage <= 99 ? kDigitWide : 2 * kDigitWide;
    engine::ui::Widget* fly = rowWidget(row, "fly", layout);
    if (fly) fly->setContentSize({kFlyWide + extra, kBarHigh});
    if (engine::ui::Widget* whitebar = rowWidget(row, "whitebar", layout)) {
        whitebar->setContentSize({kWhitebarWide + extra, kBarHigh});
    }

    if (engine::ui::Widget* scorelabel = rowWidget(row, "scorelabel", layout)) {
        const float flyWide = fly ? fly->getContentSize().width : kFlyWide + extra;
        // For stage 42 the label goes to 259 + 36 = 295 and the score to 295 + 120 = 415.
        scorelabel->setPosition(flyWide + kScoreLabelGap, kLabelY);
        if (score) score->setPosition(scorelabel->getPosition() + engine::Point(kScoreAfterLabel, 0));
    }
    engine::ui::Widget* guan = rowWidget(row, "guan", layout);
    if (guan && level) {
        // Uses the width after the text was set: a level 49 wide moves it 27 to the right, one
        // narrower than 22 to the left.
        guan->setPosition(guan->getPosition() + engine::Point(level->getContentSize().width - kLevelAllowance, 0));
    }
}

}  // namespace popup
