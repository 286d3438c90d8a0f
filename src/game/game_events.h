#pragma once

#include <string>

// The names of the events the play scene hears from classes that are not in
// the game yet. Each goes over to its poster's class as that class comes in.
namespace game_events {

// Notification of the main menu's endless button, right after it ran a new
// play scene; taken over by `Gateway::ENDLESSGAME`.
inline const std::string ENDLESSGAME = "endlessgame";
// The item shop's close; no payload; taken over by `popup::ItemShop::GAMERESUME`.
inline const std::string GAMERESUME_SHOP = "gamesesume";

}  // namespace game_events
