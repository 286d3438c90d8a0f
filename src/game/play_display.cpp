/*
 * Turns a catch into points and draws the numbers and pictures around play. catchPoints counts the
 * candies by status, applies a single rule and reports through its callback how many pictures
 * leave each candy; popFly turns such a count into timed launches on a layer. showTime and
 * countdown draw a value handed in by the caller, and countdown uses the label's own text to tell
 * a new number from a repeated one. followWithMusic leaves a callback behind that switches the
 * music only when the interrupted state flips.
 */
#include "game/play_display.h"

#include <algorithm>
#include <string>

#include "cache/music.h"
#include "engine/action/ease_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/base/checked_math.h"
#include "engine/runtime/director.h"
#include "engine/scene/label.h"
#include "engine/ui/layout_lookup.h"
#include "engine/ui/text_atlas.h"
#include "game/fish.h"
#include "hud/pop_fly.h"
#include "hud/score_ui.h"
#include "hud/time_ui.h"
#include "popup/holds.h"

namespace play_display {

namespace {

constexpr int kPopFlyZ = 98;
constexpr float kPopGap = 0.1f;
constexpr int kShineKind = -1;

}  // namespace

// The whole catch is counted before a rule is chosen, so one chained candy puts it under the chain
// rule and bombed or looped candies beside it add nothing. A catch with only enclosed candies
// matches no rule: it returns 0 and never calls fly.
int catchPoints(const engine::RefVector<Fish>& caught, bool shining, const std::function<void(int, Fish*)>& fly) {
    int a = 0, b = 0, c = 0, d = 0, n = 0;
    bool shineCandy = false;
    for (Fish* fish : caught) {
        const FishDataTag data = fish->getFishData();
        switch (data.status) {
            case Fish::kChained: ++a; break;
            case Fish::kLoop: ++b; break;
            case Fish::kBombed: ++c; break;
            // A raged candy counts in d for its own rule and also in n, so it enlarges the square
            // when the same catch has a loop.
            case Fish::kRaged: ++d; ++n; break;
            case Fish::kEnclosed: ++n; break;
            default: break;
        }
        if ((data.status == Fish::kEnclosed || data.status == Fish::kRaged) && data.type == kShineKind) {
            shineCandy = true;
        }
    }

    // Pictures fly from every candy of the statuses the rule counts; their
    // number only shows the size of the catch.
    const int t = shining ? 3 : 1;
    auto flyFrom = [&](const std::function<int(const FishDataTag&)>& pictures) {
        for (Fish* fish : caught) {
            const int count = pictures(fish->getFishData());
            if (count > 0) fly(count, fish);
        }
    };
    int points = 0;
    if (a > 0) {
        points = 2 * a;
        flyFrom([&](const FishDataTag& f) { return f.status == Fish::kChained ? 2 * t : 0; });
    } else if (c > 0) {
        points = 3 * c;
        flyFrom([&](const FishDataTag& f) { return f.status == Fish::kBombed ? 2 * t : 0; });
    } else if (b > 0 && shineCandy) {
        // The shine candy is left out of the square and brings the 25 instead. With b = 8 and n =
        // 2 this is 2 * (32 + 1 + 25) = 116.
        points = 2 * (4 * b + (n - 1) * (n - 1) + 25);
        flyFrom([&](const FishDataTag& f) {
            int count = 0;
            if (f.status == Fish::kEnclosed) count += 2 * n * t;
            if (f.status == Fish::kLoop) count += 8 * t;
            if (f.type == kShineKind) count += 50;
            return count;
        });
    } else if (b > 0) {
        // With b = 8 and n = 2 this is 32 + 4 = 36.
        points = 4 * b + n * n;
        flyFrom([&](const FishDataTag& f) {
            if (f.status == Fish::kLoop) return 4 * t;
            return f.status == Fish::kEnclosed ? n * t : 0;
        });
    } else if (d > 0) {
        points = 2 * d;
        flyFrom([&](const FishDataTag& f) { return f.status == Fish::kRaged ? 2 * t : 0; });
    }
    if (shining) points *= 3;
    return points;
}

void showTime(TimeUI* timeUI, double seconds) {
    // A clock that has run out reads 00:00, never a negative digit.
    seconds = std::max(seconds, 0.0);
    const int minutes = engine::truncateToInt(seconds / 60);
    // The remainder is taken from the whole minutes above: 125.7 seconds give 2 minutes and 5
    // seconds, with both leading zeros shown.
    const int rest = engine::truncateToInt(seconds - 60.0 * minutes);
    const engine::ui::LayoutLookup lookup("Game", timeUI->layoutFile, engine::ui::LayoutLookup::StandIn);
    lookup.widget<engine::ui::Widget>(timeUI, timeUI->minutezeroName)->setVisible(minutes >= -9 && minutes <= 9);
    lookup.widget<engine::ui::Widget>(timeUI, timeUI->secondzeroName)->setVisible(rest >= -9 && rest <= 9);
    lookup.widget<engine::ui::TextAtlas>(timeUI, timeUI->minuteName)->setString(std::to_string(minutes));
    lookup.widget<engine::ui::TextAtlas>(timeUI, timeUI->secondName)->setString(std::to_string(rest));
}

void countdown(engine::Label* label, int n, bool fromFive) {
    label->setVisible(true);
    label->setColor(engine::Color3B(255, 255, 255));
    label->setOpacity(80);
    const std::string text = std::to_string(n);
    // The clock may pass the same number many times within a second. Returning here keeps the
    // running animation from starting again, while the lines above still bring back a label that
    // was hidden.
    if (label->getString() == text) return;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Point middle(visible.width / 2, visible.height / 2);
    if (n == 10 || (fromFive && n == 5)) {
        // The first number drops in from above the screen.
        label->setScale(1.0f);
        label->setString(text);
        label->setPosition(visible.width / 2, visible.height + 300);
        label->runAction(engine::EaseElasticOut::create(engine::MoveTo::create(0.3f, middle)));
        return;
    }
    label->setPosition(middle);
    label->setString(text);
    // ScaleBy multiplies, so the number grows to 1.2, shrinks to 0.72 and settles at 0.6.
    label->runAction(engine::Sequence::create(
        engine::EaseElasticOut::create(engine::ScaleTo::create(0.6f, 1.2f)), engine::ScaleBy::create(0.4f, 0.6f),
        engine::EaseElasticOut::create(engine::ScaleTo::create(0.2f, 0.6f))));
}

void popFly(engine::Node* layer, ScoreUI* scoreUI, int n, const engine::Point& from) {
    const engine::Point to = scoreUI->getScorePosition();
    auto flights = [layer, from, to](int times, bool big) {
        // Also keeps a negative count from the unsigned cast below, where it would become a huge
        // number of repeats.
        if (times <= 0) return;
        // Runs after popFly has returned, so the points are captured by value, and each picture is
        // created only when its turn comes.
        auto* one = engine::CallFunc::create([layer, from, to, big] { layer->addChild(PopFly::create(from, to, big), kPopFlyZ); });
        layer->runAction(engine::Repeat::create(engine::Sequence::create(one, engine::DelayTime::create(kPopGap)),
                                                static_cast<unsigned>(times)));
    };
    flights(n % 10, false);
    flights(n / 10, true);
}

void followWithMusic(popup::Holds& holds) {
    holds.onChange([&holds, silent = false]() mutable {
        // Changes that leave the interrupted state as it was end here, so the music is not paused
        // or resumed twice in a row. The callback refers to holds and must not run after it is
        // gone.
        if (holds.playInterrupted() == silent) return;
        silent = holds.playInterrupted();
        if (silent) {
            cache::Music::getInstance()->pauseBGM();
        } else {
            cache::Music::getInstance()->resumeBGM();
        }
    });
}

}  // namespace play_display
