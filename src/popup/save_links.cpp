/*
 * Holds two replaceable makers, and each call runs the current one to get a new dialog or scene.
 * With no maker set, a call logs and returns null, which the caller must expect.
 */
#include "popup/save_links.h"

#include "engine/base/log.h"

namespace popup {

namespace {

std::function<PopBase*()>& stageClearedMaker() {
    // Built at the first call, so a setter can run at any point of start-up.
    static std::function<PopBase*()> make;
    return make;
}

std::function<engine::Scene*()>& playSceneMaker() {
    static std::function<engine::Scene*()> make;
    return make;
}

}  // namespace

PopBase* SaveLinks::stageCleared() {
    if (!stageClearedMaker()) {
        engine::log("SaveLinks: no stage-cleared dialog to open");
        return nullptr;
    }
    return stageClearedMaker()();
}

engine::Scene* SaveLinks::playScene() {
    if (!playSceneMaker()) {
        engine::log("SaveLinks: no play scene to start");
        return nullptr;
    }
    return playSceneMaker()();
}

void SaveLinks::setStageCleared(std::function<PopBase*()> make) { stageClearedMaker() = std::move(make); }

void SaveLinks::setPlayScene(std::function<engine::Scene*()> make) { playSceneMaker() = std::move(make); }

}  // namespace popup
