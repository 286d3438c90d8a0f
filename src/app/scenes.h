#pragma once

#include <string>

namespace engine {
class Node;
class Scene;
}  // namespace engine

// The root layer of a scene that has chores to do when a change of scene
// leaves it. They run before the next scene is built, so that the next scene
// reads what this one stored and no listener it registers is touched.
class SceneLeaving {
public:
    virtual ~SceneLeaving() = default;
    // Once a change of scene leaves this one; the scene still shows (through
    // the cross-fade, if the change has one) and goes when the engine is done
    // with it.
    virtual void leavingScene() = 0;
};

// The root layer of a scene whose play stands while a cross-fade shows it:
// into the scene from the fade's start until the scene's entered hook
// (Node::onEntered), out of it from the change until it goes.
class SceneFading {
public:
    virtual ~SceneFading() = default;
    virtual void fadingIn() = 0;
    virtual void fadingOut() = 0;
};

// The one way between the game's scenes: the splash, the loading scene, the
// main menu, the tutorial's slideshow, its exercises and practice games, and
// the play scene. Every change of scene goes through here, in this order:
//  1. the scene being left does its own chores (SceneLeaving);
//  2. the next scene is built;
//  3. the engine replaces the running scene at the end of the frame, at once
//     or through the change's cross-fade (fadeOf), during which no input
//     reaches either scene. A fade begins there (both scenes hear it:
//     SceneFading) and ends when the new scene gets its entered hook
//     (Node::onEntered).
// A change asked for while a cross-fade runs is refused with a log line:
// nothing is left and nothing is built, so the choice that started the fade
// stands.
class Scenes {
public:
    // Where a change comes from, where that decides its cross-fade.
    enum class Via {
        // At once: the splash and loading scenes, every way to the main menu,
        // a first play's start into the tutorial.
        Cut,
        // The menu's start button into a stage.
        MenuStart,
        MenuEndless,
        MenuHelp,
        SettingsHelp,
        // A game chosen on the load list.
        SavedGame,
        // From one tutorial scene to the next, and out of the tutorial into play.
        Tutorial,
    };
    // The cross-fade of a change, in seconds; 0 for a cut.
    static float fadeOf(Via via);

    // The splash, as the app's first scene.
    static void runFirst();
    static void toLoading();
    static void toMenu();
    static void toPlay(Via via);
    // A play scene that plays the endless run.
    static void toEndless();
    static void toTutorial(int step, Via via);
    static void toExercise(int level);
    static void toPractice(int level);

    // For a scene built now and shown later (an exercise builds the next
    // tutorial scene at its judgement: the slideshow's music starts then).
    // The left scene's chores run when it is shown.
    static engine::Scene* buildTutorial(int step);
    static engine::Scene* buildPractice(int level);
    static void show(engine::Scene* built, Via via);

    // A cross-fade has been asked for and the scene it leads to has not yet
    // entered.
    static bool isFading();
    // The same, for a fade into or out of the scene that holds `node`.
    static bool isFading(const engine::Node* node);

    // How each scene is built. Each is defined beside its scene (the menu's
    // in menu/main.cpp, and so on), so that nothing here depends on a scene,
    // while every scene can ask for a change. Null when the scene cannot be built.
    struct Build {
        static engine::Scene* logo();
        static engine::Scene* loading();
        static engine::Scene* menu();
        static engine::Scene* play();
        // A play scene told to play the endless run.
        static engine::Scene* endless();
        static engine::Scene* tutorial(int step);
        static engine::Scene* exercise(int level);
        static engine::Scene* practice(int level);
    };

private:
    // True when a change may be made now; else says why it is not, naming it.
    static bool mayChange(const std::string& to);
    static void leaveRunning();
    static void replaceWith(engine::Scene* next, Via via);
    static void tellFading(engine::Scene* scene, void (SceneFading::*told)());
};
