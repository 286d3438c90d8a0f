/*
 * Drives the scene changes of Scenes from a running scene of the test's own and checks what is
 * left, what arrives and how. The LeavingLayer at its root counts the calls made on the scene
 * being left. The call itself does the leaving, but the next scene runs only after advance():
 * directly for a cut, inside a TransitionFade for a fade. Further tests cover the time in between:
 * a second change during a fade, isFading() before, during and after it, and the hold on the
 * coming game's board.
 */
#include "app/scenes.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "data/user.h"
#include "engine/runtime/director.h"
#include "engine/runtime/transition_fade.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "game/game.h"
#include "game/game_entity.h"
#include "menu/loading.h"
#include "menu/main.h"
#include "popup/holds.h"
#include "support/sound_test.h"
#include "tutorial/guide.h"
#include "tutorial/newbie_teach.h"
#include "tutorial/teach_game.h"

namespace {

// The root layer of a scene being left: counts its chores, and the fades out of it.
class LeavingLayer : public engine::Layer, public SceneLeaving, public SceneFading {
public:
    static LeavingLayer* create() { return engine::createAutoreleased<LeavingLayer>(); }
    void leavingScene() override { ++chores; }
    void fadingIn() override { ++fadesIn; }
    void fadingOut() override { ++fadesOut; }
    int chores = 0;
    int fadesIn = 0;
    int fadesOut = 0;
};

class ScenesTest : public testing_support::SoundTest {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        data::User::getInstance()->setFirst(false);
        startOn();
    }
    // A scene of the test's own, running.
    void startOn() {
        engine::Scene* scene = engine::Scene::create();
        leaving = LeavingLayer::create();
        // Counted after its scene has gone, too.
        keepLeaving = leaving;
        scene->addChild(leaving);
        runScene(scene);
        advance();
    }
    static engine::Director* director() { return engine::Director::getInstance(); }
    // The root layer of `scene` when it is a T.
    template <class T>
    static T* rootOf(engine::Scene* scene) {
        // Null covers a null scene, a scene without children and a root of another type, so a
        // caller can test the type by the pointer alone. The children are counted first because
        // front() on an empty list is undefined.
        return scene && scene->getChildrenCount() > 0 ? dynamic_cast<T*>(scene->getChildren().front()) : nullptr;
    }

    LeavingLayer* leaving = nullptr;
    // An owning reference to the layer that the raw pointer above names. Without it the counters
    // would be read from a freed object once the scene is dropped.
    engine::RefPtr<LeavingLayer> keepLeaving;
};

TEST_F(ScenesTest, EachWayLeavesItsSceneOnceAndBringsTheNextInThroughItsCrossFade) {
    using Via = Scenes::Via;
    struct Case {
        const char* way;
        std::function<void()> change;
        float fade;
        std::function<bool(engine::Scene*)> arrived;
    };
    // Turns a rootOf<T> function into a yes-or-no check, so that the table can hold it beside the
    // endless case, which also asks the game for its mode.
    auto is = [](auto probe) {
        return [probe](engine::Scene* scene) { return probe(scene) != nullptr; };
    };
    const Case cases[] = {
        {"loading", [] { Scenes::toLoading(); }, 0, is(rootOf<Loading>)},
        {"main menu", [] { Scenes::toMenu(); }, 0, is(rootOf<Main>)},
        {"menu start", [] { Scenes::toPlay(Via::MenuStart); }, 0.3f, is(rootOf<Game>)},
        {"saved game", [] { Scenes::toPlay(Via::SavedGame); }, 0.7f, is(rootOf<Game>)},
        {"out of the tutorial", [] { Scenes::toPlay(Via::Tutorial); }, 0.4f, is(rootOf<Game>)},
        {"endless", [] { Scenes::toEndless(); }, 0.4f,
         [](engine::Scene* scene) { return rootOf<Game>(scene) && rootOf<Game>(scene)->getIsEndless(); }},
        {"first play", [] { Scenes::toTutorial(1, Via::Cut); }, 0, is(rootOf<Guide>)},
        {"menu help", [] { Scenes::toTutorial(1, Via::MenuHelp); }, 0.4f, is(rootOf<Guide>)},
        {"settings help", [] { Scenes::toTutorial(1, Via::SettingsHelp); }, 0.7f, is(rootOf<Guide>)},
        {"exercise", [] { Scenes::toExercise(NewbieTeach::LINE); }, 0.4f, is(rootOf<NewbieTeach>)},
        {"practice", [] { Scenes::toPractice(TeachEntity::PLAIN); }, 0.4f, is(rootOf<TeachGame>)},
        {"built before", [] { Scenes::show(Scenes::buildTutorial(3), Via::Tutorial); }, 0.4f, is(rootOf<Guide>)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        c.change();
        EXPECT_EQ(leaving->chores, 1) << "at once, in the call";
        advance();
        engine::Scene* running = director()->getRunningScene();
        // After a cut the running scene is the new one itself; during a fade it is the transition,
        // and the new scene has to be taken out of it before its root can be checked.
        if (c.fade > 0) {
            auto* fade = dynamic_cast<engine::TransitionFade*>(running);
            ASSERT_NE(fade, nullptr);
            EXPECT_FLOAT_EQ(fade->getDuration(), c.fade);
            running = fade->getInScene();
        }
        EXPECT_TRUE(c.arrived(running));
        // Counted again after the frame, so that leaving once in the call and once more when the
        // scene is replaced would show as 2.
        EXPECT_EQ(leaving->chores, 1);
        advanceSeconds(c.fade);
        // Ends the case with a new scene and a new LeavingLayer whose counters start at 0, so the
        // expected 1 holds for each case by itself.
        director()->reset();
        startOn();
    }
}

TEST_F(ScenesTest, AChangeDuringACrossFadeIsRefusedBeforeAnythingIsLeftOrBuilt) {
    Scenes::toTutorial(1, Scenes::Via::MenuHelp);
    advance();
    ASSERT_TRUE(director()->isInTransition());
    // Cleared once the fade is running, so that a replaceScene line found below could only come
    // from the refused call.
    logs().clear();
    Scenes::toMenu();
    EXPECT_TRUE(logs().contains("Scenes: a cross-fade is running; the main menu is not opened"));
    EXPECT_FALSE(logs().contains("Director::replaceScene")) << "nothing was built to be dropped";
    // The one chore is from toTutorial(); a refused change that still left its scene would make it
    // 2.
    EXPECT_EQ(leaving->chores, 1);
    advanceSeconds(0.4f);
    EXPECT_NE(rootOf<Guide>(director()->getRunningScene()), nullptr) << "the choice that started the fade stands";
}

TEST_F(ScenesTest, AFadeLastsFromTheChangeUntilTheNewSceneHasEntered) {
    // A node that is in no scene, to show that the question about a node is narrower than the one
    // about any fade.
    engine::Node* unplaced = engine::Node::create();
    EXPECT_FALSE(Scenes::isFading());
    Scenes::toPlay(Scenes::Via::MenuStart);
    EXPECT_TRUE(Scenes::isFading()) << "asked for, starting at the end of the frame";
    EXPECT_TRUE(Scenes::isFading(leaving));
    EXPECT_FALSE(Scenes::isFading(unplaced));
    advance();
    auto* fade = dynamic_cast<engine::TransitionFade*>(director()->getRunningScene());
    ASSERT_NE(fade, nullptr);
    Game* game = rootOf<Game>(fade->getInScene());
    EXPECT_TRUE(Scenes::isFading(game));
    EXPECT_TRUE(Scenes::isFading(leaving));
    EXPECT_EQ(game->getGameEntity(), nullptr) << "the stage waits for the fade's end";
    advanceSeconds(0.3f);
    EXPECT_FALSE(Scenes::isFading());
    EXPECT_FALSE(Scenes::isFading(game));
    EXPECT_NE(game->getGameEntity(), nullptr) << "entered";

    Scenes::toMenu();
    EXPECT_FALSE(Scenes::isFading()) << "a cut is no fade";
}

TEST_F(ScenesTest, BothScenesOfACrossFadeHearItAndTheComingOnesBoardStandsUntilItHasEntered) {
    Scenes::toPlay(Scenes::Via::MenuStart);
    // Read before advance(), so the count has to come from the call and not from the transition
    // starting.
    EXPECT_EQ(leaving->fadesOut, 1) << "the scene left, as the change is asked for";
    EXPECT_EQ(leaving->fadesIn, 0);
    advance();
    auto* fade = dynamic_cast<engine::TransitionFade*>(director()->getRunningScene());
    ASSERT_NE(fade, nullptr);
    Game* game = rootOf<Game>(fade->getInScene());
    EXPECT_TRUE(game->holds().heldBy(popup::Holds::Owner::Fade));
    advanceSeconds(0.3f);
    EXPECT_FALSE(game->holds().heldBy(popup::Holds::Owner::Fade)) << "entered";
    EXPECT_FALSE(game->getGameEntity()->isPausedByEngine());

    // startOn() puts a new layer in leaving, so the fade counted above does not carry over into
    // the check of the cut.
    director()->reset();
    startOn();
    Scenes::toMenu();
    EXPECT_EQ(leaving->fadesOut, 0) << "a cut is no fade";
}

}  // namespace
