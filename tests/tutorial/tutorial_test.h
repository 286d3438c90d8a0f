#pragma once

#include <string>

#include "data/user.h"
#include "engine/runtime/director.h"
#include "engine/scene/scene.h"
#include "engine/ui/helper.h"
#include "engine/ui/widget.h"
#include "popup/popup_test.h"
#include "tutorial/guide.h"

// Tutorial scenes on the shipped assets, on a save database of the test's
// own, with the sound player's calls recorded; it starts on a plain scene
// with a dialog stack.
class TutorialTest : public PopupTest {
protected:
    // The running scene's root layer of type T, or null.
    template <class T>
    static T* running() {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        if (!scene) return nullptr;
        for (engine::Node* child : scene->getChildren()) {
            if (auto* layer = dynamic_cast<T*>(child)) return layer;
        }
        return nullptr;
    }

    // A slideshow at `step`, entered and on its first frame.
    Guide* startGuide(int step) {
        runScene(Guide::createScene(step));
        advance();
        return running<Guide>();
    }

    // A tap on the backdrop picture, away from every button.
    void tapBackdrop() { tap({300, 300}); }

    // Touches the widget named `name` below `root`; fails the test if there is none.
    void touchWidget(engine::Node* root, const std::string& name) {
        engine::ui::Widget* widget = engine::ui::Helper::seekWidgetByName(root, name);
        ASSERT_NE(widget, nullptr) << name;
        tap(centreOf(widget));
    }

    static data::User* user() { return data::User::getInstance(); }
};
