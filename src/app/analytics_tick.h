#pragma once

// Feeds the analytics library's main loop: scheduled once on the engine's
// scheduler, every frame, never paused and never freed.
class AnalyticsTick {
public:
    static void install();

private:
    AnalyticsTick() = default;
    void tick(float delta);
};
