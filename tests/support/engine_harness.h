#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/base/geometry.h"
#include "engine/base/log.h"
#include "engine/event/event.h"

namespace engine {
class Scene;
}

namespace testing_support {

// Drives the engine frame by frame on the manual clock. Every test that
// touches the engine derives its fixture from this: the director starts
// fresh, the clock stands at a fixed time, and the log is captured.
class EngineTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override;
    void TearDown() override;

    // Runs the scene at once (the first scene, or a replacement taking effect
    // in the next frame).
    void runScene(engine::Scene* scene);
    // Advances the clock by dt and runs one frame with that delta, n times.
    void advance(int frames = 1, float dt = kFrame);
    // Advances whole frames until at least `seconds` have passed.
    void advanceSeconds(float seconds, float dt = kFrame);

    // A touch at a point in design coordinates; each call runs one frame.
    void touchDown(const engine::Point& at);
    void touchMove(const engine::Point& to);
    void touchUp(const engine::Point& at);
    void tap(const engine::Point& at);
    void pressBack();

    const engine::LogCapture& logs() const { return logs_; }
    engine::LogCapture& logs() { return logs_; }

private:
    engine::LogCapture logs_;
};

}  // namespace testing_support
