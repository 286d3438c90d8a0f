#pragma once

#include <string>

#include "engine/platform/audio_engine.h"
#include "engine/runtime/director.h"
#include "engine/runtime/gl_view.h"
#include "engine/runtime/transition_fade.h"
#include "engine/scene/scene.h"
#include "engine/ui/helper.h"
#include "menu/gateway.h"
#include "menu/main.h"
#include "menu/setting.h"
#include "support/sound_test.h"
#include "tutorial/guide.h"

// A main menu on a save database of its own, with the sound player's calls
// recorded. The records are set before open() builds the menu.
class MenuTest : public testing_support::SoundTest {
protected:
    // The layout's timeline reaches "end" after 40 frames; the corner buttons
    // and the counters take 0.4 s more.
    static constexpr int kEntranceFrames = 40 + 30;
    static constexpr int kSwitchFrames = 95;

    void open() {
        scene = Main::createScene();
        runScene(scene);
        advance();
        menu = dynamic_cast<Main*>(scene->getChildren().front());
        ASSERT_NE(menu, nullptr);
    }
    // Opened and past the entrance, clicks and sound calls forgotten.
    void openAndEnter() {
        open();
        advance(kEntranceFrames);
        engine::AudioEngine::getInstance()->clearRecordedCalls();
    }
    // A later run of the menu on another screen width (the height stays 1242).
    static void useWidth(float width) {
        engine::GLView* view = engine::GLView::create("test");
        view->setFrameSize(width / 2, 621);
        view->setDesignResolutionSize(2208, 1242, engine::ResolutionPolicy::FixedHeight);
        engine::Director::getInstance()->setOpenGLView(view);
    }

    Gateway* gateway() const { return dynamic_cast<Gateway*>(menu->getChildByName("gateway")); }
    Setting* setting() const { return dynamic_cast<Setting*>(menu->getChildByName("setting")); }
    engine::Node* inMenu(const std::string& name) const { return engine::ui::Helper::seekNodeByName(gateway(), name); }
    engine::Node* inSetting(const std::string& name) const {
        return engine::ui::Helper::seekNodeByName(setting(), name);
    }
    engine::ui::Widget* touchLayer() const {
        return dynamic_cast<engine::ui::Widget*>(menu->getChildByName("touchLayer"));
    }

    static engine::Point worldOf(const engine::Node* node) {
        return node->getParent()->convertToWorldSpace(node->getPosition());
    }
    static engine::Point centreOf(const engine::Node* node) {
        return node->convertToWorldSpace(node->getAnchorPointInPoints());
    }
    void tapNode(const engine::Node* node) { tap(centreOf(node)); }
    // The tutorial the menu left for, and the cross-fade it took (0: at once).
    struct Left {
        Guide* guide = nullptr;
        float fade = 0;
    };
    static Left leftForTutorial() {
        Left left;
        engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        if (auto* fade = dynamic_cast<engine::TransitionFade*>(running)) {
            left.fade = fade->getDuration();
            running = fade->getInScene();
        }
        if (running && !running->getChildren().empty()) left.guide = dynamic_cast<Guide*>(running->getChildren().front());
        return left;
    }
    // The corner buttons' touchable child.
    void tapCorner(const std::string& button) { tapNode(engine::ui::Helper::seekNodeByName(inMenu(button), "touch")); }

    static size_t count(engine::AudioEngine::Call::Kind kind, const std::string& path = "") {
        size_t n = 0;
        for (const auto& call : engine::AudioEngine::getInstance()->recordedCalls()) {
            n += call.kind == kind && (path.empty() || call.path == path);
        }
        return n;
    }
    static size_t clicks() { return count(engine::AudioEngine::Call::Kind::Effect, "music/clickbutton.wav"); }
    static float width() { return engine::Director::getInstance()->getVisibleSize().width; }
    static float height() { return engine::Director::getInstance()->getVisibleSize().height; }

    engine::Scene* scene = nullptr;
    Main* menu = nullptr;
};
