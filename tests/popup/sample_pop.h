/*
 * Gives tests a small dialog to open, close and hand over, with counters they can read from
 * outside. init() builds the mask and panel and starts the slide in. After that the dialog can
 * leave in three ways: closePop() slides out and pops, handTo() slides out towards a successor,
 * and the button pops without a slide.
 */
#pragma once

#include <functional>

#include "engine/runtime/director.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "popup/pop_base.h"
#include "popup/pop_up.h"

// A stacked dialog of the common kind: the mask, and a centred 600 x 400
// panel (tag 11) that slides in and out. Its button "now" leaves the stack
// at once from its own touch handler.
class SamplePop : public popup::PopBase {
public:
    static constexpr float kSlide = 0.5f;
    static constexpr float kPanelWide = 600;
    static constexpr float kPanelHigh = 400;

    static SamplePop* create() { return engine::createAutoreleased<SamplePop>(); }
    SamplePop() : PopBase("SamplePop") { ++alive; }
    ~SamplePop() override { --alive; }

    bool init() override {
        if (!Layer::init()) return false;
        addMask();
        const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
        panel = engine::ui::ImageView::create("pic/ui/panel_card.png");
        panel->setContentSize({kPanelWide, kPanelHigh});
        panel->setName("panel");
        panel->setPosition(visible.width / 2, visible.height / 2 + visible.height);
        addChild(panel, 1, 11);
        auto* now = engine::ui::Button::create("pic/ui/btn_green_normal.png");
        now->setName("now");
        now->setPosition(kPanelWide / 2, kPanelHigh / 2);
        now->addTouchEventListener([this](engine::ui::Widget*, engine::ui::Widget::TouchEventType type) {
            if (type == engine::ui::Widget::TouchEventType::Ended) getStack()->popBack();
        });
        panel->addChild(now);
        slideIn(panel, kSlide);
        return true;
    }

    void closePop() override {
        ++closes;
        slideOutAndPop(panel, kSlide);
    }

    // The successor is passed on only if beginLeaving accepts the leave; otherwise the call does
    // nothing and next is dropped uncalled.
    void handTo(std::function<popup::PopBase*()> next) {
        if (beginLeaving(Leaving::HandingOver)) handOver(panel, kSlide, std::move(next));
    }

    engine::Node* mask() const { return getChildByTag(MASK_TAG); }

    engine::ui::ImageView* panel = nullptr;
    // Counts calls to closePop(), not finished closes; the button does not raise it.
    int closes = 0;
    // Instances in existence now, so a test can tell when a dialog has really been destroyed.
    static inline int alive = 0;
};
