// Feeds arbitrary bytes to the layout reader as a layout file, then uses the
// result the way the game does: in a running scene, its timeline played,
// touched, searched and cloned.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/autorelease_pool.h"
#include "engine/base/log.h"
#include "engine/platform/file_utils.h"
#include "engine/runtime/director.h"
#include "engine/scene/scene.h"
#include "engine/ui/helper.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/timeline.h"
#include "engine/ui/widget.h"

using namespace engine;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Pictures resolve from the working folder (scripts/fuzz-layout runs in
    // the sample layouts' folder).
    FileUtils::getInstance()->setSearchPaths({"."});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    LogCapture quiet;
    std::string text(reinterpret_cast<const char*>(data), size);
    Director* director = Director::getInstance();
    {
        Scene* scene = Scene::create();
        Node* root = ui::LayoutReader::createNodeFromString(text, "fuzz.csb");
        ui::Timeline* timeline = ui::LayoutReader::createTimelineFromString(text, "fuzz.csb");
        scene->addChild(root);
        root->runAction(timeline);
        timeline->setFrameEventCallback([timeline](const ui::FrameEvent& event) {
            if (event.name == "break") timeline->play(event.frame, true);
        });
        director->runWithScene(scene);
        timeline->play(0, true);
        director->queueTouch(TouchPhase::Began, root->convertToWorldSpace(Point()));
        director->queueTouch(TouchPhase::Moved, root->convertToWorldSpace(Point(3, 40)));
        director->queueTouch(TouchPhase::Ended, root->convertToWorldSpace(Point(3, 40)));
        for (int frame = 0; frame < 4; ++frame) director->mainLoop(1.0f / 60);
        if (ui::Widget* widget = ui::Helper::seekWidgetByName(root, "")) scene->addChild(widget->clone());
        timeline->showFrame(timeline->getDuration() / 2);
        director->mainLoop(1.0f / 60);
    }
    director->reset();
    AutoreleasePool::getInstance().drain();
    return 0;
}
