/*
 * Chains four absolute scalings into one sequence: a base of 0.5 goes to 0.6, 0.4, 0.55, then 0.5.
 */
#include "hud/shake.h"

#include "engine/action/interval_actions.h"

engine::Sequence* Shake::create(float base) {
    return engine::Sequence::create(engine::ScaleTo::create(0.3f, base * 1.2f),
                                    engine::ScaleTo::create(0.3f, base * 0.8f),
                                    engine::ScaleTo::create(0.2f, base * 1.1f), engine::ScaleTo::create(0.2f, base));
}
