/*
 * Binds the score layout's nodes once in init, then rewrites their text and positions as numbers
 * arrive. Each change of the score or target ends in fixPosition, since the target's width decides
 * where the other groups stand. The stage number and score come from event payloads or arguments,
 * the target from data::Game.
 */
#include "hud/score_ui.h"

#include <algorithm>

#include "data/game.h"
#include "engine/action/interval_actions.h"
#include "engine/event/event.h"
#include "engine/runtime/director.h"
#include "engine/ui/layout_lookup.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/text_atlas.h"
#include "hud/shake.h"

const std::string ScoreUI::SCOREUISHOCK = "scoreuishock";

namespace {
// The panel's top-right corner keeps this far from the screen's corner.
constexpr float kCornerInset = 26;
}  // namespace

ScoreUI* ScoreUI::create() { return engine::createAutoreleased<ScoreUI>(); }

// The listener's call-back captures this, so it must not outlive the counter.
ScoreUI::~ScoreUI() { engine::EventDispatcher::removeListener(shockListener_); }

bool ScoreUI::init() {
    if (!Layer::init()) return false;
    const engine::ui::LayoutLookup lookup("ScoreUI", layoutFile, engine::ui::LayoutLookup::StandIn);
    engine::Node* root = engine::ui::LayoutReader::createNode(layoutFile);
    panel_ = lookup.seek<engine::ui::Widget>(root, "panel");
    addChild(root);
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    panel_->setPosition(visible.width - kCornerInset, visible.height - kCornerInset);
    level_ = lookup.widget<engine::ui::Widget>(panel_, levelName);
    totlescore_ = lookup.widget<engine::ui::Widget>(panel_, totlescoreName);
    cuscore_ = lookup.widget<engine::ui::TextAtlas>(panel_, cuscoreName);
    totlenum_ = lookup.child<engine::ui::TextAtlas>(totlescore_, "totlenum");
    mubiao_ = lookup.child<engine::Node>(totlescore_, "mubiao");
    tanhao_ = lookup.child<engine::Node>(totlescore_, "tanhao");
    levelnum_ = lookup.child<engine::ui::TextAtlas>(level_, "levelnum");
    // The plate is only a backing: a layout without one shows the numbers bare.
    plate_ = panel_->getChildByName("plate");
    if (plate_) {
        // Kept from the layout so that setEndLess can restore the full plate after shrinking it.
        platePosition_ = plate_->getPosition();
        plateSize_ = plate_->getContentSize();
    }
    // Read before any shake can run; a scale taken in mid-bounce would become the new resting
    // size.
    scale_ = cuscore_->getScale();
    shockListener_ = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        SCOREUISHOCK, [this](engine::EventCustom*) { cuscore_->runAction(Shake::create(scale_)); }, 1);
    fixPosition();
    return true;
}

void ScoreUI::changeScore(int score) {
    cuscore_->setString(std::to_string(score));
    fixPosition();
}

// Each line builds on the one before, so the order matters. With the mark at 200 and a width of
// 60, the number goes to 200 - 15 = 185, the caption to 185 - 50 = 135, and the stage group and
// score to 295.
void ScoreUI::fixPosition() {
    const float w = totlenum_->getContentSize().width;
    totlenum_->setPosition(tanhao_->getPositionX() - (w * 0.5f - 15), tanhao_->getPositionY());
    mubiao_->setPosition(totlenum_->getPositionX() - (w * 0.5f + 20), totlenum_->getPositionY());
    level_->setPositionX(totlenum_->getPositionX() + 110);
    cuscore_->setPositionX(level_->getPositionX());
}

void ScoreUI::setEndLess(bool endless) {
    totlescore_->setVisible(!endless);
    level_->setVisible(!endless);
    if (!plate_) return;
    if (!endless) {
        plate_->setPosition(platePosition_);
        plate_->setContentSize(plateSize_);
        return;
    }
    // One number: the plate keeps its top edge and ends as far below the
    // score's middle as its top lies above it.
    const float top = platePosition_.y + plateSize_.height * (1 - plate_->getAnchorPoint().y);
    // Worked from the saved place, so repeated calls agree. With the top at 160 and the score at
    // 130, the height is 60 and the plate spans 160 to 100. The clamp keeps it from going negative
    // or beyond the layout's height.
    const float height = std::clamp(2 * (top - cuscore_->getPositionY()), 0.0f, plateSize_.height);
    plate_->setContentSize(engine::Size(plateSize_.width, height));
    plate_->setPositionY(top - height * (1 - plate_->getAnchorPoint().y));
}

// Subtracting the size gives the panel's lower left corner, to which the label's own position is
// added; this holds for an unscaled panel.
engine::Point ScoreUI::getScorePosition() const {
    const engine::Size& size = panel_->getContentSize();
    return cuscore_->getPosition() + panel_->getPosition() - engine::Point(size.width, size.height);
}

void ScoreUI::setTotleScore(int) {
    totlenum_->setString(std::to_string(data::Game::getTotleScore()));
    fixPosition();
}

void ScoreUI::stageChange(engine::EventCustom* event) {
    levelnum_->setString(std::to_string(*static_cast<int*>(event->getUserData())));
    // The 0 is ignored: the target shown is whatever data::Game holds at this moment.
    setTotleScore(0);
}

void ScoreUI::ScoreChange(engine::EventCustom* event) { changeScore(*static_cast<int*>(event->getUserData())); }
