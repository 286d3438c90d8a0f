/*
 * Carries out scene changes on the director in one fixed sequence. The changing methods first ask
 * mayChange(), then run the leaving chores, and end in replaceWith(), which takes the fade time
 * from fadeOf() and wraps the next scene in a transition when it is above 0. Chores and fade
 * notices reach only direct children of a scene that implement the interface. No state is kept
 * here: the director's running and pending scenes are the state.
 */
#include "app/scenes.h"

#include "engine/base/log.h"
#include "engine/runtime/director.h"
#include "engine/runtime/transition_fade.h"
#include "engine/scene/scene.h"

namespace {

engine::Director* director() { return engine::Director::getInstance(); }

}  // namespace

float Scenes::fadeOf(Via via) {
    switch (via) {
        case Via::Cut: return 0;
        case Via::MenuStart: return 0.3f;
        case Via::MenuEndless:
        case Via::MenuHelp:
        case Via::Tutorial: return 0.4f;
        case Via::SettingsHelp:
        case Via::SavedGame: return 0.7f;
    }
    return 0;
}

void Scenes::runFirst() {
    // No check and no chores: this expects that no scene runs yet.
    if (engine::Scene* logo = Build::logo()) director()->runWithScene(logo);
}

void Scenes::toLoading() {
    if (!mayChange("the loading scene")) return;
    leaveRunning();
    replaceWith(Build::loading(), Via::Cut);
}

void Scenes::toMenu() {
    if (!mayChange("the main menu")) return;
    leaveRunning();
    replaceWith(Build::menu(), Via::Cut);
}

void Scenes::toPlay(Via via) {
    if (!mayChange("a stage")) return;
    leaveRunning();
    replaceWith(Build::play(), via);
}

void Scenes::toEndless() {
    if (!mayChange("the endless run")) return;
    leaveRunning();
    replaceWith(Build::endless(), Via::MenuEndless);
}

void Scenes::toTutorial(int step, Via via) {
    if (!mayChange("the tutorial")) return;
    leaveRunning();
    replaceWith(Build::tutorial(step), via);
}

void Scenes::toExercise(int level) {
    if (!mayChange("an exercise")) return;
    leaveRunning();
    replaceWith(Build::exercise(level), Via::Tutorial);
}

void Scenes::toPractice(int level) {
    if (!mayChange("a practice game")) return;
    leaveRunning();
    replaceWith(Build::practice(level), Via::Tutorial);
}

engine::Scene* Scenes::buildTutorial(int step) { return Build::tutorial(step); }

engine::Scene* Scenes::buildPractice(int level) { return Build::practice(level); }

void Scenes::show(engine::Scene* built, Via via) {
    if (!mayChange("a scene built before")) return;
    leaveRunning();
    replaceWith(built, via);
}

bool Scenes::isFading() {
    // Two stages count: a transition already running, and a fade still waiting to replace the
    // running scene.
    return director()->isInTransition() || dynamic_cast<engine::TransitionFade*>(director()->getPendingScene());
}

bool Scenes::isFading(const engine::Node* node) {
    const engine::Scene* scene = node ? node->getScene() : nullptr;
    if (!scene) return false;
    if (auto* running = dynamic_cast<engine::TransitionFade*>(director()->getRunningScene())) {
        if (scene == running->getInScene() || scene == running->getOutScene()) return true;
    }
    if (auto* pending = dynamic_cast<engine::TransitionFade*>(director()->getPendingScene())) {
        // The fade has not begun, so the scene it will leave is still the running one itself, not
        // yet the out scene of a running transition.
        if (scene == pending->getInScene() || scene == director()->getRunningScene()) return true;
    }
    return false;
}

bool Scenes::mayChange(const std::string& to) {
    // Narrower than isFading(): a fade that is still pending does not refuse a change here.
    if (!director()->isInTransition()) return true;
    engine::log("Scenes: a cross-fade is running; %s is not opened", to.c_str());
    return false;
}

void Scenes::leaveRunning() {
    engine::Scene* running = director()->getRunningScene();
    if (!running) return;
    // A copy: a chore may change the scene's children.
    const auto children = running->getChildren();
    for (engine::Node* child : children) {
        if (auto* leaving = dynamic_cast<SceneLeaving*>(child)) leaving->leavingScene();
    }
}

void Scenes::replaceWith(engine::Scene* next, Via via) {
    // A scene that could not be built leaves the running one in place, though its leaving chores
    // have already run.
    if (!next) return;
    const float fade = fadeOf(via);
    if (fade > 0) {
        // A cut tells nobody. Both calls come before the wrap below and get the scenes themselves,
        // since only a scene's direct children are searched.
        tellFading(director()->getRunningScene(), &SceneFading::fadingOut);
        tellFading(next, &SceneFading::fadingIn);
    }
    director()->replaceScene(fade > 0 ? engine::TransitionFade::create(fade, next) : next);
}

void Scenes::tellFading(engine::Scene* scene, void (SceneFading::*told)()) {
    if (!scene) return;
    const auto children = scene->getChildren();
    for (engine::Node* child : children) {
        if (auto* fading = dynamic_cast<SceneFading*>(child)) (fading->*told)();
    }
}
