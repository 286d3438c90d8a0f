#pragma once

#include <string>
#include <vector>

namespace popup {

// The way out of a game to the main menu, for the dialogs that end a game.
// The play scene's global listeners of the given names go first, so that the
// listeners the new main menu registers while it is built stay; then a new
// main menu replaces the running scene at once, without a fade.
void removeGameListeners(const std::vector<std::string>& names);
void replaceWithMainMenu();
void leaveToMainMenu(const std::vector<std::string>& listenerNames);

}  // namespace popup
