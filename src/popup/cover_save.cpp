#include "popup/cover_save.h"

#include "cache/music.h"
#include "data/game.h"
#include "engine/base/log.h"
#include "engine/runtime/director.h"
#include "engine/ui/layout_reader.h"
#include "popup/pop_up.h"
#include "popup/save.h"
#include "popup/save_layout.h"

namespace popup {

namespace {

constexpr int kRootZ = 2;
// The card's resting place above the screen's middle.
constexpr float kPanelRise = 500;
// Where the chosen save's row sits on the card.
constexpr float kRowX = -421;
constexpr float kRowY = -500;

using Type = engine::ui::Widget::TouchEventType;

}  // namespace

CoverSave* CoverSave::create(int position) { return engine::createAutoreleased<CoverSave>(position); }

CoverSave::CoverSave()
    : PopBase("CoverSave"),
      layoutName("csb/popup/coversave.csb"), coverPanelName("coverPanel"), yesName("yes"), noName("no"),
      duration(0.5f) {}

CoverSave::~CoverSave() = default;

bool CoverSave::init(int position) {
    if (!Layer::init()) return false;
    inTransition = true;
    this->position = position;
    bind(addMask(), &CoverSave::noClick);

    engine::Node* root = engine::ui::LayoutReader::createNode(layoutName);
    addChild(root, kRootZ);
    panel = SaveLayout::confirmationPanel(root, coverPanelName, layoutName);
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    panel->setPosition(visible.width / 2, visible.height / 2 + kPanelRise + visible.height);
    slideIn(panel, duration);

    if (engine::ui::Widget* bar = SaveLayout::usedRow(root, layoutName)) {
        engine::ui::Widget* row = bar->clone();
        row->setPosition(kRowX, kRowY);
        panel->addChild(row);
        const std::vector<kirsipDBRowTag> saves = data::Game::getInstance()->getGameSaves();
        if (position >= 1 && position <= static_cast<int>(saves.size())) {
            const kirsipDBRowTag& save = saves[position - 1];
            shownId = save["id"].asInt();
            SaveLayout::fill(row, save, layoutName);
            // The row's number in the list, so the player sees which save goes.
            SaveLayout::setId(row, std::to_string(position), layoutName);
        } else {
            engine::log("CoverSave: no save at place %d of the list", position);
        }
    }

    bind(findWidget(panel, yesName, layoutName), &CoverSave::yesClick);
    bind(findWidget(panel, noName, layoutName), &CoverSave::noClick);
    SaveLayout::showConfirmation(panel);
    return true;
}

void CoverSave::yesClick(engine::ui::Widget*, Type type) {
    if (!isEnded(type) || !beginLeaving(Leaving::HandingOver)) return;
    // A place that held no save when the card was built has nothing to
    // overwrite. An overwrite that was not stored must not look saved: back to
    // the list, where the row still shows the old save, with a line that says so.
    const bool stored = shownId <= 0 || data::Game::getInstance()->modifyGameSave(shownId);
    handOver(panel, duration, [stored] { return Save::afterSaving(stored); });
}

void CoverSave::noClick(engine::ui::Widget*, Type type) {
    if (!isEnded(type)) return;
    click();
    if (PopUp* stack = getStack()) stack->closeTopPop();
}

void CoverSave::closePop() {
    if (!beginLeaving(Leaving::HandingOver)) return;
    handOver(panel, duration, [] { return Save::create(); });
}

}  // namespace popup
