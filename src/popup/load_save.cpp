/*
 * Builds the list of stored games from a layout that is loaded but never added to the scene: init
 * clones the panel out of it and refreshSave clones one row per save. Each row carries its save's
 * id, which goodsClick reads back to fetch that game, set stage and clock and start the play
 * scene. The close button goes through the stack to closePop, while a touched row pops the dialog
 * at once without a slide.
 */
#include "popup/load_save.h"

#include "app/scenes.h"
#include "cache/music.h"
#include "data/change.h"
#include "data/game.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/list_view.h"
#include "popup/pop_up.h"
#include "popup/save_layout.h"

namespace popup {

namespace {

constexpr int kPanelZ = 2;

using Type = engine::ui::Widget::TouchEventType;

}  // namespace

LoadSave* LoadSave::create() { return engine::createAutoreleased<LoadSave>(); }

LoadSave::LoadSave() : PopBase("LoadSave"), layoutName("csb/popup/save.csb"), closeName("close"), duration(0.5f) {}

LoadSave::~LoadSave() = default;

bool LoadSave::init() {
    if (!Layer::init()) return false;
    inTransition = true;
    // A row loads its game also while the list still slides in.
    settled();
    addMask();

    layoutRoot = engine::ui::LayoutReader::createNode(layoutName);
    panel = SaveLayout::clonePanel(layoutRoot.get(), layoutName);
    list = SaveLayout::addList(panel);
    SaveLayout::hide(panel, "saveText");
    std::vector<kirsipDBRowTag> saves;
    const bool readable = data::Game::getInstance()->readGameSaves(saves);
    // Three outcomes: an unreadable store shows only this text, a readable store without saves
    // keeps "emptyText", and one with saves shows neither. A failed read is thus not presented as
    // an empty list.
    SaveLayout::show(panel, "unreadableText", !readable);
    // The title stays; an empty list also says so under it.
    if (!readable || !saves.empty()) SaveLayout::hide(panel, "emptyText");

    slideIn(panel, duration);
    addChild(panel, kPanelZ);
    refreshSave();
    bind(findWidget(panel, closeName, layoutName), &LoadSave::closeBtnClick);
    return true;
}

void LoadSave::refreshSave() {
    list->removeAllItems();
    if (engine::ui::Widget* used = SaveLayout::usedRow(layoutRoot.get(), layoutName)) {
        for (const kirsipDBRowTag& save : data::Game::getInstance()->getGameSaves()) {
            engine::ui::Widget* row = used->clone();
            row->setTouchEnabled(true);
            list->pushBackCustomItem(row);
            SaveLayout::setId(row, save["id"].asString(), layoutName);
            SaveLayout::fill(row, save, layoutName);
            bind(row, &LoadSave::goodsClick);
        }
    }
    list->doLayout();
}

void LoadSave::closeBtnClick(engine::ui::Widget*, Type type) {
    if (type != Type::Ended) return;
    // No click sound here: closePop plays it, and only once the close has been accepted.
    if (PopUp* stack = getStack()) stack->closeTopPop();
}

void LoadSave::goodsClick(engine::ui::Widget* sender, Type type) {
    if (!isEnded(type)) return;
    click();
    // One game loads: a second touch would build a second play scene.
    if (!beginLeaving(Leaving::Away)) return;
    data::Game* game = data::Game::getInstance();
    {
        data::Change load("loading a save");
        // The id is read from the touched row while the dialog still stands. The braces end the
        // change before the dialog is popped and the play scene is asked for, so stage and clock
        // are set by then.
        const kirsipDBRowTag current = game->getUserGame(SaveLayout::idOf(sender));
        game->setStage(current["stage"].asInt());
        game->setTime(data::Game::STAGE_SECONDS);
    }

    // Leaving the stack releases this dialog; nothing of it is used after.
    if (PopUp* stack = getStack()) stack->popBack();
    Scenes::toPlay(Scenes::Via::SavedGame);
}

void LoadSave::closePop() {
    if (!beginLeaving(Leaving::Closing)) return;
    slideOutAndPop(panel, duration);
    click();
}

}  // namespace popup
