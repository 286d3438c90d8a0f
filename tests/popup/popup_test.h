#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/platform/audio_engine.h"
#include "engine/runtime/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/ui/helper.h"
#include "popup/pop_up.h"
#include "support/sound_test.h"

// A running scene whose root layer holds a dialog stack as "popup" at z 100,
// on the shipped assets, with the sound player's calls recorded.
class PopupTest : public testing_support::SoundTest {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        scene = engine::Scene::create();
        root = engine::Layer::create();
        scene->addChild(root);
        stack = popup::PopUp::create();
        root->addChild(stack, 100, "popup");
        runScene(scene);
        events.listen("movein");
        events.listen("moveout");
        events.listen("gamesume");
    }

    // A half-second slide, counted in frames: an action's first frame shows
    // its start, the next 30 move it.
    static constexpr int kSlideFrames = 31;
    void slide() { advance(kSlideFrames); }

    void TearDown() override {
        for (const engine::ListenerHandle& handle : textHandles) engine::EventDispatcher::removeListener(handle);
        SoundTest::TearDown();
    }

    // Records the event with the text its payload points to ("" for none),
    // copied during the dispatch, into `said`.
    void listenText(const std::string& name) {
        textHandles.push_back(engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            name, [this, name](engine::EventCustom* event) {
                const auto* text = static_cast<const std::string*>(event->getUserData());
                said.emplace_back(name, text ? *text : "");
            }));
    }

    // A widget of the dialogs on the stack, by name.
    engine::ui::Widget* widget(const std::string& name) const {
        return engine::ui::Helper::seekWidgetByName(stack, name);
    }
    void tapWidget(const std::string& name) { tap(centreOf(widget(name))); }

    // The button clicks played so far.
    static size_t clicks() {
        size_t n = 0;
        for (const auto& call : engine::AudioEngine::getInstance()->recordedCalls()) {
            n += call.kind == engine::AudioEngine::Call::Kind::Effect && call.path == "music/clickbutton.wav";
        }
        return n;
    }

    // Where a node's anchor lies on the screen.
    static engine::Point centreOf(const engine::Node* node) {
        return node->convertToWorldSpace(node->getAnchorPointInPoints());
    }

    static float visibleWidth() { return engine::Director::getInstance()->getVisibleSize().width; }
    static float visibleHeight() { return engine::Director::getInstance()->getVisibleSize().height; }

    engine::Scene* scene = nullptr;
    engine::Layer* root = nullptr;
    popup::PopUp* stack = nullptr;
    std::vector<std::pair<std::string, std::string>> said;

private:
    std::vector<engine::ListenerHandle> textHandles;
};
