/*
 * Runs the tutorial slides as timelines over a fixed backdrop. Entering the scene loads the layout
 * of the current step and plays its opening frames; after that, taps reach next and timeline
 * events reach frameEvent, and these two play further frames, load the next slide or leave for
 * another scene. Both depend on the shared step and tapCount, and stepTimeline is null until a
 * layout has been loaded.
 */
#include "tutorial/guide.h"

#include <algorithm>

#include "app/scenes.h"
#include "cache/music.h"
#include "data/user.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/base/log.h"
#include "engine/runtime/director.h"
#include "engine/scene/scene.h"
#include "engine/ui/helper.h"
#include "engine/ui/layout_lookup.h"
#include "engine/ui/image_view.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/timeline.h"
#include "popup/modals.h"
#include "popup/pop_up.h"
#include "tutorial/skip.h"
#include "tutorial/teach_entity.h"

namespace {

constexpr const char* kTapPicture = "map/map5_blur.jpg";
constexpr int kStackZ = 100;
constexpr int kQuitZ = 10;
constexpr float kTimelineSpeed = 0.8f;
// The step's own fade-out before an exercise takes over.
constexpr float kStepFadeOut = 0.4f;
// The skip button's centre lies this far in from the top-right corner.
constexpr float kCornerInset = 26 + 45;

// Returns null for a step outside 1 to 5, which switchStep takes as nothing to show.
const char* stepLayout(int step) {
    switch (step) {
        case 1: return "step1.csb";
        case 2: return "step2loop.csb";
        case 3: return "step3.csb";
        case 4: return "step4loop.csb";
        case 5: return "step5.csb";
        default: return nullptr;
    }
}

}  // namespace

engine::Scene* Scenes::Build::tutorial(int step) { return Guide::createScene(step); }

engine::Scene* Guide::createScene(int step) {
    engine::Scene* scene = engine::Scene::create();
    Guide* guide = Guide::create();
    // Has to be set before the layer enters the screen, because onEntered loads whatever step
    // holds then.
    guide->step = step;
    scene->addChild(guide);
    return scene;
}

Guide* Guide::create() { return engine::createAutoreleased<Guide>(); }

Guide::Guide() = default;

Guide::~Guide() = default;

bool Guide::init() {
    if (!Layer::init()) return false;
    layoutDir = "csb/guide/";
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Point centre(visible.width / 2, visible.height / 2);

    // Starts while the scene is being built, not when it is shown, so building a slideshow early
    // also changes the music early.
    cache::Music::getInstance()->playBGM(0);
    addChild(popup::PopUp::create(), kStackZ, "popup");

    bgLayout = engine::ui::LayoutReader::createNode(layoutDir + "bg.csb");
    bgLayout->setPosition(centre);
    addChild(bgLayout, 1);

    // Every tap that no button of the layouts takes lands on the backdrop picture.
    engine::ui::ImageView* tapTarget = engine::ui::ImageView::create(kTapPicture);
    tapTarget->setPosition(centre);
    const engine::Size picture = tapTarget->getContentSize();
    if (picture.width > 0 && picture.height > 0) {
        // The larger ratio makes the picture cover the whole view and spill over on the other
        // axis. A 1000x500 picture in a 1200x900 view gives 1.2 and 1.8; 1.8 makes it 1800x900.
        // The test above avoids dividing by zero when the picture has no size.
        tapTarget->setScale(std::max(visible.width / picture.width, visible.height / picture.height));
    }
    tapTarget->setTouchEnabled(true);
    tapTarget->setSwallowTouches(true);
    using Type = engine::ui::Widget::TouchEventType;
    tapTarget->addTouchEventListener([this](engine::ui::Widget* sender, Type type) { next(sender, type); });
    addChild(tapTarget, 0);

    const engine::ui::LayoutLookup lookup("Guide", layoutDir + "bg.csb", engine::ui::LayoutLookup::Refuse);
    skipBtn = lookup.seek<engine::ui::Widget>(bgLayout, "skip");
    // Measured from the centre of the view, where bgLayout sits, and not from a screen corner: a
    // 1920x1080 view gives (960 - 71, 540 - 71) = (889, 469).
    const engine::Point corner(visible.width * 0.5f - kCornerInset, visible.height * 0.5f - kCornerInset);
    if (skipBtn) {
        skipBtn->setPosition(corner);
        skipBtn->addTouchEventListener([this](engine::ui::Widget* sender, Type type) { skip(sender, type); });
    }
    if (engine::Node* hint = lookup.seek<engine::Node>(bgLayout, "next")) {
        hint->setPosition(0, corner.y);
        hint->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::FadeOut::create(0.5f), engine::FadeIn::create(0.5f))));
    }

    outKeyInit();
    return true;
}

// The first slide waits until the layer is entered, so neither its animation nor the progress
// stored by playFirstFrame starts while the scene is only being built.
void Guide::onEntered() {
    Layer::onEntered();
    switchStep(step);
}

// newStep only selects the layout. playFirstFrame, next and frameEvent read the member step, so a
// caller must set that first, as nextStep does.
void Guide::switchStep(int newStep) {
    if (stepNode) {
        stepNode->removeFromParentAndCleanup(true);
        stepNode = nullptr;
        // The timeline runs on the removed node, so both pointers are dropped together. If no new
        // layout follows, the null timeline makes next ignore taps apart from counting them.
        stepTimeline = nullptr;
    }
    const char* file = stepLayout(newStep);
    if (!file) {
        // Only the tutorial's five steps have layouts; the backdrop stays.
        engine::log("Guide: no layout for step %d", newStep);
        return;
    }
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const std::string path = layoutDir + file;
    stepNode = engine::ui::LayoutReader::createNode(path);
    stepNode->setPosition(visible.width / 2, visible.height / 2);
    addChild(stepNode, 1);

    stepTimeline = engine::ui::LayoutReader::createTimeline(path);
    stepNode->runAction(stepTimeline);
    stepTimeline->setSpeed(kTimelineSpeed);
    stepTimeline->setFrameEventCallback([this](const engine::ui::FrameEvent& event) { frameEvent(event); });
    playFirstFrame();
}

// Plays the opening of the current step: frames 0 to 120 for step 3, 0 to 30 for the others.
// Resume points are written only while getFirst holds, so replaying the tutorial leaves the stored
// progress alone.
void Guide::playFirstFrame() {
    if (skipBtn) skipBtn->setVisible(true);
    data::User* user = data::User::getInstance();
    switch (step) {
        case 3:
            stepTimeline->play(0, 120, false);
            return;
        case 4:
            if (user->getFirst()) user->setGuide(2);
            break;
        case 5:
            if (user->getFirst()) user->setGuide(3);
            // The last slide offers no skip; the setVisible(true) above brings the button back on
            // other steps.
            if (skipBtn) skipBtn->setVisible(false);
            break;
        default:
            break;
    }
    if (stepTimeline) stepTimeline->play(0, 30, false);
}

void Guide::nextStep() {
    ++step;
    // Counting starts at 1, so the first tap on a slide makes it 2, the value next tests for.
    tapCount = 1;
    switchStep(step);
}

void Guide::next(engine::ui::Widget*, engine::ui::Widget::TouchEventType type) {
    if (type != engine::ui::Widget::TouchEventType::Ended) return;
    ++tapCount;
    if (!stepTimeline) return;
    if (step == 5) {
        // Five pages, one a tap.
        static constexpr int kPages[][2] = {{30, 120}, {120, 210}, {210, 300}, {300, 360}, {360, 390}};
        // The first tap gives tapCount 2 and page 0, frames 30 to 120; the fifth gives 6 and page
        // 4, frames 360 to 390. Later taps fall outside the table and do nothing.
        const int page = tapCount - 2;
        if (page >= 0 && page < 5) stepTimeline->play(kPages[page][0], kPages[page][1], false);
        return;
    }
    // On steps 1 to 4 only the first tap acts, so repeated tapping cannot start a second hand-over
    // during the fade.
    if (tapCount != 2) return;
    switch (step) {
        case 1: stepTimeline->play(30, 60, false); break;
        case 2: handOverToExercise(0); break;
        case 3: stepTimeline->play(120, 150, false); break;
        case 4: handOverToExercise(1); break;
        default: break;
    }
}

// Needs a loaded step, since it runs on stepNode. The scene change is queued behind the 0.4 second
// fade, while the "line" child dims by itself in 0.1 seconds.
void Guide::handOverToExercise(int level) {
    stepNode->runAction(engine::Sequence::create(engine::FadeOut::create(kStepFadeOut),
                                                 engine::CallFunc::create([level] { Scenes::toExercise(level); })));
    if (engine::Node* line = stepNode->getChildByName("line")) line->runAction(engine::FadeTo::create(0.1f, 50));
}

void Guide::frameEvent(const engine::ui::FrameEvent& event) {
    if (event.name.empty()) return;
    // "end" leaves the slide: steps 3 and 4 go to a practice game, step 5 closes the tutorial and
    // starts play, and the rest move on to the next slide.
    if (event.name == "end") {
        switch (step) {
            case 3: Scenes::toPractice(TeachEntity::PLAIN); break;
            case 4: Scenes::toPractice(TeachEntity::BONUS); break;
            case 5: {
                data::User* user = data::User::getInstance();
                user->setGuide(5);
                user->setFirst(false);
                Scenes::toPlay(Scenes::Via::Tutorial);
                break;
            }
            default: nextStep(); break;
        }
    } else if (event.name == "break") {
        // Repeats the part after the opening until a tap hands over to the exercise: frames 30 to
        // 190 on step 2, 30 to 175 on step 4.
        if (step == 2) stepTimeline->play(30, 190, true);
        if (step == 4) stepTimeline->play(30, 175, true);
    }
}

void Guide::skip(engine::ui::Widget*, engine::ui::Widget::TouchEventType type) {
    if (type != engine::ui::Widget::TouchEventType::Ended) return;
    cache::Music::getInstance()->playEffect(1);
    // Without modals or a popup stack the tap only makes its sound.
    if (popup::PopUp* stack = modals_ ? modals_->stack() : nullptr) stack->addTopPop(popup::Skip::create(false));
}

void Guide::outKeyInit() { modals_ = std::make_unique<popup::Modals>(this, kQuitZ); }

bool Guide::isQuitShown() const { return modals_ && modals_->quitShown(); }
