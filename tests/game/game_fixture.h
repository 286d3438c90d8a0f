#pragma once

#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref_vector.h"
#include "game/fish.h"
#include "game/game.h"
#include "game/game_entity.h"
#include "popup/pop_up.h"
#include "support/sound_test.h"

namespace game_testing {

// One candy of a catch: its kind (-1 the shine candy), its status as the play
// field leaves it (Fish::Status) and its letter.
struct Candy {
    Candy(int kind, int status = Fish::kChained, std::string letter = "")
        : kind(kind), status(status), letter(std::move(letter)) {}
    int kind;
    int status;
    std::string letter;
};

// A play scene on a save database of its own, built the way the main menu
// builds it, with the random source seeded and the audio engine recording.
class GameTest : public testing_support::SoundTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Stores the current game, builds the scene and lets it enter. Endless:
    // the main menu's notification comes between building and entering.
    Game* start(int stage = 1, int score = 0, int seconds = 61, bool endless = false);
    // The main menu replaces the scene; the play scene is gone afterwards.
    void leave();

    static void post(const std::string& name, void* payload = nullptr);
    // Hands the scene a catch as the play field reports it.
    void catchCandies(const std::vector<Candy>& candies);
    // The string of a number label of the scene's widgets.
    std::string label(const std::string& name) const;
    popup::PopUp* stack() const { return dynamic_cast<popup::PopUp*>(game->getChildByName("popup")); }
    // The dialog on top of the scene's stack when it is a Dialog, else null.
    template <class Dialog>
    Dialog* topDialog() const {
        const auto& dialogs = stack()->getChildren();
        return dialogs.empty() ? nullptr : dynamic_cast<Dialog*>(dialogs.back());
    }
    // The item picture of the item dialog on top of the stack.
    std::string itemDialogPicture() const;
    // A dialog's half-second slide in or out, in frames.
    void slide() { advance(31); }
    // A touch on the centre of a widget of the open dialogs, or of `within`.
    void tapDialogWidget(const std::string& name);
    void tapDialogWidgetIn(engine::Node* within, const std::string& name);
    // Lets the clock run until the scene's remaining seconds read `remain`.
    void runClockTo(int remain);
    bool fieldPaused() const { return game->getGameEntity()->isPausedByEngine(); }

    engine::Scene* scene = nullptr;
    Game* game = nullptr;
    engine::Layer* candies = nullptr;
};

}  // namespace game_testing
