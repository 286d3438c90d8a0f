// The play scene's side of the items: the item bar's buttons, the gauges and
// countdowns of the running effects and the backdrop's looks.
#include "game/game.h"
#include "hud/item_ui.h"
#include "hud/layout_lookup.h"

void Game::setItemEnable(bool on) {
    const LayoutLookup lookup("Game", itemUI->layoutFile);
    for (const std::string* name : {&itemUI->shockName, &itemUI->bombName, &itemUI->magicgrayName, &itemUI->magicName}) {
        lookup.widget<engine::ui::Widget>(itemUI, *name)->setEnabled(on);
    }
}
