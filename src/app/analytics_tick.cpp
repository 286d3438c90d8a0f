/*
 * Hands the engine's frame time to the analytics library through one repeating scheduler entry.
 */
#include "app/analytics_tick.h"

#include "engine/runtime/director.h"
#include "engine/runtime/scheduler.h"
#include "zorvi_analytics.h"

void AnalyticsTick::install() {
    // Created on the first call only, so repeated installs pass the same target and key.
    static AnalyticsTick* tick = new AnalyticsTick();
    engine::Director::getInstance()->getScheduler()->schedule([](float delta) { tick->tick(delta); }, tick,
                                                              "analytics", 0, engine::Scheduler::kRepeatForever, 0,
                                                              false);
}

void AnalyticsTick::tick(float delta) { zorvi_analytics_tick(delta); }
