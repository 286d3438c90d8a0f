#pragma once

#include <memory>
#include <string>

#include "engine/scene/layer.h"
#include "engine/ui/widget.h"

namespace engine {
class Scene;
namespace ui {
class Timeline;
struct FrameEvent;
}  // namespace ui
}  // namespace engine

namespace popup {
class Modals;
}

// The tutorial's slideshow: five animated steps, moved on by taps and by the
// steps' frame events, handing over to the exercises and the practice games
// and back. While the player plays for the first time, entering steps 4 and 5
// stores where to resume.
class Guide : public engine::Layer {
public:
    // A new slideshow scene that opens at `step` once it is on screen.
    static engine::Scene* createScene(int step);
    static Guide* create();
    Guide();
    ~Guide() override;
    bool init() override;
    void onEntered() override;

    void switchStep(int step);
    void playFirstFrame();
    void nextStep();

    void next(engine::ui::Widget* sender, engine::ui::Widget::TouchEventType type);
    void skip(engine::ui::Widget* sender, engine::ui::Widget::TouchEventType type);

    void outKeyInit();
    // What a frame event of the step's timeline does.
    void frameEvent(const engine::ui::FrameEvent& event);

    int getStep() const { return step; }
    int getTapCount() const { return tapCount; }
    bool isQuitShown() const;
    engine::ui::Timeline* getStepTimeline() const { return stepTimeline; }

private:
    // Fades the step out and cross-fades into the exercise of `level`.
    void handOverToExercise(int level);

    std::string layoutDir;
    engine::ui::Widget* skipBtn = nullptr;
    // The back key with the quit confirmation's "movein" and "moveout".
    std::unique_ptr<popup::Modals> modals_;
    int tapCount = 1;
    int step = 1;
    engine::Node* bgLayout = nullptr;
    engine::Node* stepNode = nullptr;
    engine::ui::Timeline* stepTimeline = nullptr;
};
