/*
 * Fills a list with one row per stored save and then empty rows, and turns a touched row into the
 * next dialog. init() loads the layout, copies the panel out of it, adds the list and calls
 * refreshSave(), which clones a row template for each entry. The id text in a row carries the
 * choice: goodsClick() reads it back to pick between EmptySave and CoverSave. Closing leads to
 * Success instead, and both ways out ask beginLeaving() first.
 */
#include "popup/save.h"

#include <cmath>

#include "cache/music.h"
#include "data/game.h"
#include "engine/base/log.h"
#include "engine/ui/helper.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/list_view.h"
#include "popup/cover_save.h"
#include "popup/empty_save.h"
#include "popup/pop_up.h"
#include "popup/save_layout.h"
#include "popup/success.h"

namespace popup {

namespace {

constexpr int kPanelZ = 2;
constexpr int kLeastRows = 3;
constexpr float kPressDim = 0.8f;
// The "id" an empty row carries in the layout.
constexpr int kEmptyRowId = -1;

using Type = engine::ui::Widget::TouchEventType;

}  // namespace

Save* Save::create() { return engine::createAutoreleased<Save>(); }

Save::Save()
    : PopBase("Save"),
      layoutName("csb/popup/save.csb"), closeName("close"), emptybarName("emptybar"), duration(0.5f) {}

Save::~Save() = default;

bool Save::init() {
    if (!Layer::init()) return false;
    inTransition = true;
    addMask();

    // Kept in a member because refreshSave() clones rows from it again at each call, while the
    // tree holds only the copied panel.
    layoutRoot = engine::ui::LayoutReader::createNode(layoutName);
    panel = SaveLayout::clonePanel(layoutRoot.get(), layoutName);
    list = SaveLayout::addList(panel);
    SaveLayout::hide(panel, "loadText");
    SaveLayout::hide(panel, "emptyText");

    slideIn(panel, duration);
    addChild(panel, kPanelZ);
    refreshSave();

    bind(findWidget(panel, closeName, layoutName), &Save::closeBtnClick);
    return true;
}

void Save::refreshSave() {
    list->removeAllItems();
    engine::ui::Widget* used = SaveLayout::usedRow(layoutRoot.get(), layoutName);
    auto* empty = lookup(layoutName).seek<engine::ui::Widget>(layoutRoot.get(), emptybarName);

    auto addRow = [this](engine::ui::Widget* row) {
        row->setTouchEnabled(true);
        bind(row, &Save::goodsClick);
        list->pushBackCustomItem(row);
    };
    std::vector<kirsipDBRowTag> saves;
    // Saves that cannot be read are not offered to be written over: no rows, and a line that says so.
    const bool readable = data::Game::getInstance()->readGameSaves(saves);
    SaveLayout::show(panel, "unreadableText", !readable);
    if (!readable) {
        list->doLayout();
        return;
    }
    const int n = static_cast<int>(saves.size());
    // Without the template no used rows appear, yet n still decides how many empty ones follow.
    if (used) {
        for (int i = 0; i < n; ++i) {
            engine::ui::Widget* row = used->clone();
            SaveLayout::setId(row, std::to_string(i + 1), layoutName);
            SaveLayout::fill(row, saves[i], layoutName);
            addRow(row);
        }
    }
    if (empty && n < data::Game::MAX_SAVES) {
        // No saves give 3 empty rows, one save gives 2, and from two saves up to one below
        // MAX_SAVES there is a single one.
        const int rows = n < kLeastRows ? kLeastRows - n : 1;
        for (int i = 0; i < rows; ++i) addRow(empty->clone());
    }
    list->doLayout();
}

void Save::showNotSaved() {
    SaveLayout::hide(panel, "saveText");
    SaveLayout::show(panel, "notSavedText", true);
}

PopBase* Save::afterSaving(bool stored) {
    if (stored) return Success::create();
    // The new list has filled its rows in init() by the time it is returned, so only the title is
    // left to change.
    Save* list = Save::create();
    if (list) list->showNotSaved();
    return list;
}

void Save::closeBtnClick(engine::ui::Widget*, Type type) {
    if (type != Type::Ended) return;
    if (PopUp* stack = getStack()) stack->closeTopPop();
}

void Save::goodsClick(engine::ui::Widget* sender, Type type) {
    switch (type) {
        case Type::Began:
            // A fully opaque row goes from 255 to 204.
            sender->setOpacity(static_cast<unsigned char>(std::floor(sender->getOpacity() * kPressDim)));
            return;
        case Type::Moved:
            return;
        case Type::Canceled:
        // A cancelled touch comes here too, as its dimming must be undone before it is dropped
        // below.
        case Type::Ended:
            // Rounded, so that 204 comes back as 255 and a press leaves no trace.
            sender->setOpacity(
                static_cast<unsigned char>(std::fmin(255.0f, std::round(sender->getOpacity() / kPressDim))));
            break;
    }
    if (type == Type::Canceled) return;

    click();
    // One row answers: a second touch during the slide-out would hand over twice.
    if (!beginLeaving(Leaving::HandingOver)) return;
    // Taken out now as a plain number, so that the later call needs no row, which may be gone with
    // the list by then.
    const int position = SaveLayout::idOf(sender);
    handOver(panel, duration, [position]() -> PopBase* {
        if (position == kEmptyRowId) return EmptySave::create();
        return CoverSave::create(position);
    });
}

void Save::closePop() {
    if (!beginLeaving(Leaving::HandingOver)) return;
    handOver(panel, duration, [] { return Success::create(); });
    click();
}

}  // namespace popup
