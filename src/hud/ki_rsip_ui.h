#pragma once

#include <array>
#include <string>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/scene/layer.h"

class GoldUI;

namespace engine {
class MoveBy;
class Sprite;
namespace ui {
class TextAtlas;
class Widget;
}  // namespace ui
}  // namespace engine

// The player's progress on the word "KIRSIP": six letter slots, dim until
// their letter is collected. A caught letter is stored with the gold it pays
// (1, or 10 for the letter that completes the word) as one change, then shown
// on a reward panel in the middle of the screen and flown into its slot while
// its coins fly to the gold counter, which counts up as they land; the slots
// go dim again with a burst when the word is complete. A letter that could
// not be stored pays nothing and fades in place.
//
// Its parent must hold the children "fly" (a layer for the reward panels) and
// "goldUI" (the gold counter). In teach mode nothing is stored and the coins
// only count the counter's shown gold up.
class KiRsipUI : public engine::Layer {
public:
    static KiRsipUI* create(bool teach);
    bool init() override;

    // Shows the stored progress (all dim in teach mode).
    void changeKiRsip();
    void setKirsipNull();
    // A letter candy was caught: "K", "I", "R", "S" or "P".
    void getLetter(const std::string& letter);
    // A flying letter reached its slot (`pos`, in the slot panel's space).
    void addKiRsip(const std::string& letter, const engine::Point& pos);
    // One coin of the word bonus.
    void moveCoin(float dt);
    engine::Node* getKirsipUI() const { return root_.get(); }
    // The owner places the widget: its letter plate is centred on `x` of the
    // parent's space, at the height the layout gives it.
    void centreOn(float x);

    const std::string layoutFile = "csb/game/kirsip.csb";
    const std::string rewardFile = "csb/game/jiangli.csb";
    static constexpr unsigned char kDim = 64;
    static constexpr unsigned char kLit = 255;
    static constexpr float kFlight = 1.0f;

private:
    // The nodes of one reward layout; each reward works on its own. The
    // call-backs that use them run on the reward's own nodes, so they live as
    // long as those do.
    struct Reward {
        engine::Node* root = nullptr;
        engine::Node* panel = nullptr;
        engine::ui::TextAtlas* num = nullptr;
        engine::Sprite* letter = nullptr;
        engine::ui::Widget* coin = nullptr;
        engine::Node* bg = nullptr;
    };

    Reward loadReward() const;
    void reveal(const Reward& reward, const std::string& letter, const engine::Point& target, int gold);
    // The slot a letter lights: the second "I" goes to "i2". Null for another letter.
    engine::Node* slotFor(const std::string& letter) const;
    // The slot a caught letter takes among those not held yet, or -1 when it has none.
    int freeSlot(const std::string& letter) const;
    // The slots the stored collection holds.
    std::array<bool, 6> storedSlots() const;
    bool allLit() const;
    static bool isLit(const engine::Node* slot) { return slot->getOpacity() == kLit; }
    // The parent, whose children "fly" and "goldUI" the rewards use.
    engine::Node* host();
    engine::Node* flyLayer();
    // Where coins go: the gold counter's icon, or where `coin` is when there is none.
    engine::Point coinTarget(engine::Node* coin);
    static engine::Point worldPosition(const engine::Node* node);
    // The flight that takes a node to a point of the world in kFlight.
    static engine::MoveBy* flightTo(const engine::Node* node, const engine::Point& world);
    // The parent's gold counter "goldUI", or null.
    GoldUI* goldCounter();
    void coinArrived();
    void addBurst(const engine::Point& at, float scale);

    engine::Node* slotPanel_ = nullptr;
    engine::RefPtr<engine::Node> root_;
    bool teach_ = false;
    // The latest reward's coin, which the word bonus clones.
    engine::RefPtr<engine::ui::Widget> coin_;
    // In the word's order: k, i1, r, s, i2, p.
    std::array<engine::Node*, 6> slots_{};
    // The slots the letters caught so far hold, in the same order: the
    // record's collection (in teach mode, the letters caught here). A slot
    // lights only when its letter lands, so letters still flying are held
    // here already, and the word bonus and each letter's slot follow this.
    std::array<bool, 6> held_{};
};
