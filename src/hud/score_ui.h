#pragma once

#include <string>

#include "engine/base/geometry.h"
#include "engine/event/event_dispatcher.h"
#include "engine/scene/layer.h"

namespace engine {
class EventCustom;
namespace ui {
class TextAtlas;
class Widget;
}  // namespace ui
}  // namespace engine

// The score counter in the top-right corner: the current score, the stage's
// target and the stage number. Its owner writes the numbers; the counter lays
// the target and stage groups out after a change, hides them in endless mode
// and shakes the score when a flying candy arrives.
class ScoreUI : public engine::Layer {
public:
    // Posted by a flying candy as it reaches the score; the payload is ignored.
    static const std::string SCOREUISHOCK;

    static ScoreUI* create();
    ~ScoreUI() override;
    bool init() override;

    // Writes the score ("%d") and lays the groups out again.
    void changeScore(int score);
    // The target number grows leftwards from its mark, its caption stays in
    // front of it, and the stage group and the score follow the target.
    void fixPosition();
    // Endless mode has neither target nor stage.
    void setEndLess(bool endless);
    // Where flying candies aim: the score label in this layer's coordinates
    // (the panel is anchored at its top-right corner).
    engine::Point getScorePosition() const;
    // Writes the current stage's target; the argument is not used.
    void setTotleScore(int unused);
    // Handlers for a stage number and a score as int payloads.
    void stageChange(engine::EventCustom* event);
    void ScoreChange(engine::EventCustom* event);

    const std::string layoutFile = "csb/game/score.csb";
    const std::string cuscoreName = "cuscore";
    const std::string totlescoreName = "totlescore";
    const std::string levelName = "level";

private:
    engine::ui::Widget* panel_ = nullptr;
    engine::ui::Widget* level_ = nullptr;
    engine::ui::Widget* totlescore_ = nullptr;
    engine::ui::TextAtlas* cuscore_ = nullptr;
    engine::ui::TextAtlas* totlenum_ = nullptr;
    engine::ui::TextAtlas* levelnum_ = nullptr;
    engine::Node* mubiao_ = nullptr;
    engine::Node* tanhao_ = nullptr;
    // The plate behind the three rows, and its place and size for them.
    engine::Node* plate_ = nullptr;
    engine::Point platePosition_;
    engine::Size plateSize_;
    float scale_ = 1;
    engine::ListenerHandle shockListener_;
};
