#pragma once

// Feeds the analytics library's main loop: one object for the process,
// scheduled on the engine's scheduler every frame, never paused or freed.
class AnalyticsTick {
public:
    static void install();

private:
    AnalyticsTick() = default;
    void tick(float delta);
};
