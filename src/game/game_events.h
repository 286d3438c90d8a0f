#pragma once

#include <string>

// The names of the events the play scene hears from the in-game dialogs and
// the main menu, which post them. Each goes over to its poster's class as
// that class comes into the game.
namespace game_events {

// Commands; payload: pointer to a string, "next", "reback", "endlessresume" or "giveup".
inline const std::string NEXTLEVEL = "nextlevel";
inline const std::string GIVEUP = "giveup";
inline const std::string RESUMEGAME_FAIL = "resumegame_fail";
inline const std::string RESUMEGAME_REPLAY = "resumegame_replay";
inline const std::string RESUMEENDLESS = "resumeendless";
inline const std::string RESUMEGAME_SUCCESS = "resumegame_success";
// No payload.
inline const std::string FAILGAME = "failgame";
inline const std::string ENDGAMETOMAIN = "endgametomain";
inline const std::string BACK_YOUXI = "backyouxi";
// The time-up dialog's continue; no payload.
inline const std::string TIMEPLUS_OFFER = "againgame";
inline const std::string FUNCPAUSE = "pauselayer";
inline const std::string GAMERESUME_SHOP = "gamesesume";
// The item dialog's use button; payload: pointer to the item's name.
inline const std::string USEITEM_BACK_GAME = "useitem_back_game";

}  // namespace game_events
