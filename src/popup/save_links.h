#pragma once

#include <functional>

namespace engine {
class Scene;
}

namespace popup {

class PopBase;

// Where the save dialogs lead beyond themselves: the stage-cleared dialog
// that the save list and its confirmations hand back to, and the play scene
// a loaded save starts. Each is reached through one call here, so the
// dialogs and the scene they lead to can be built apart; until one is set,
// the way to it writes a log line and leads nowhere.
class SaveLinks {
public:
    // A new stage-cleared dialog, for PopUp::addTopPop.
    static PopBase* stageCleared();
    // A new play scene.
    static engine::Scene* playScene();

    // Who makes them; an empty function restores the log line.
    static void setStageCleared(std::function<PopBase*()> make);
    static void setPlayScene(std::function<engine::Scene*()> make);
};

}  // namespace popup
