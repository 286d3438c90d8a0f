/*
 * Drives the director singleton one frame at a time on a clock that moves only when told to. The
 * input helpers queue an event and then call advance(), so a touch or key goes through the same
 * main loop as a plain frame. SetUp and TearDown both reset the director.
 */
#include "support/engine_harness.h"

#include <cmath>

#include "engine/base/autorelease_pool.h"
#include "engine/base/clock.h"
#include "engine/runtime/director.h"
#include "engine/scene/scene.h"

namespace testing_support {

void EngineTest::SetUp() {
    engine::Director::getInstance()->reset();
    engine::Clock::get().useManual();
    // Restarts the lrand48 sequence, so each test draws the same numbers whatever ran before it.
    srand48(1);
}

void EngineTest::TearDown() {
    engine::Director::getInstance()->reset();
    engine::AutoreleasePool::getInstance().drain();
}

void EngineTest::runScene(engine::Scene* scene) {
    auto* director = engine::Director::getInstance();
    if (director->getRunningScene()) {
        director->replaceScene(scene);
    } else {
        director->runWithScene(scene);
    }
}

void EngineTest::advance(int frames, float dt) {
    auto* director = engine::Director::getInstance();
    for (int i = 0; i < frames; ++i) {
        // The clock moves first, so code that reads it during the frame sees the new time.
        engine::Clock::get().advance(dt);
        director->mainLoop(dt);
    }
}

void EngineTest::advanceSeconds(float seconds, float dt) {
    // Rounds up to whole frames: 0.51 s at 1/60 is 30.6, so 31 run. The small slack stops a float
    // quotient just above 30 from costing an extra frame.
    advance(static_cast<int>(std::ceil(seconds / dt - 1e-4f)), dt);
}

void EngineTest::touchDown(const engine::Point& at) {
    engine::Director::getInstance()->queueTouch(engine::TouchPhase::Began, at);
    advance();
}

void EngineTest::touchMove(const engine::Point& to) {
    engine::Director::getInstance()->queueTouch(engine::TouchPhase::Moved, to);
    advance();
}

void EngineTest::touchUp(const engine::Point& at) {
    engine::Director::getInstance()->queueTouch(engine::TouchPhase::Ended, at);
    advance();
}

void EngineTest::tap(const engine::Point& at) {
    touchDown(at);
    touchUp(at);
}

void EngineTest::pressBack() {
    engine::Director::getInstance()->queueKey(engine::KeyCode::Back, true);
    engine::Director::getInstance()->queueKey(engine::KeyCode::Back, false);
    advance();
}

}  // namespace testing_support
