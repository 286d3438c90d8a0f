/*
 * Removes listeners by name, not by handle, so whatever the global dispatcher holds under a given
 * name goes, and then swaps in a menu scene that createScene() has built before replaceScene() is
 * called.
 */
#include "popup/leave_to_menu.h"

#include "engine/event/event_dispatcher.h"
#include "engine/runtime/director.h"
#include "menu/main.h"

namespace popup {

void removeGameListeners(const std::vector<std::string>& names) {
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    for (const std::string& name : names) dispatcher->removeCustomEventListeners(name);
}

void replaceWithMainMenu() { engine::Director::getInstance()->replaceScene(Main::createScene()); }

void leaveToMainMenu(const std::vector<std::string>& listenerNames) {
    removeGameListeners(listenerNames);
    replaceWithMainMenu();
}

}  // namespace popup
