#include "popup/success.h"

#include "data/change.h"
#include "data/game.h"
#include "engine/runtime/director.h"
#include "engine/ui/layout_reader.h"
#include "popup/pop_up.h"
#include "popup/save.h"

namespace popup {

const std::string Success::NEXTLEVEL = "nextlevel";
const std::string Success::RESUMEGAME = "resumegame_success";
const std::string Success::REPLAYGAME = "resumegame_replay";

namespace {

constexpr int kRootZ = 2;
constexpr int kRootTag = 11;
constexpr float kSlide = 0.5f;

}  // namespace

Success* Success::create() { return engine::createAutoreleased<Success>(); }

Success::Success()
    : PopBase("Success"), layoutName("csb/popup/success.csb"),
      panelName("success"),
      nextBtnName("nextBtn"),
      saveBtnName("saveBtn"),
      replayBtnName("replayBtn") {}

Success::~Success() = default;

bool Success::init() {
    if (!Layer::init()) return false;
    inTransition = true;
    addMask();

    root = engine::ui::LayoutReader::createNode(layoutName);
    addChild(root, kRootZ, kRootTag);
    engine::Node* panel = findNode(root, panelName, layoutName);
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    root->setPosition(visible.width / 2, visible.height / 2 + visible.height);
    slideIn(root, kSlide);

    bind(findWidget(panel, nextBtnName, layoutName), &Success::clickReback);
    bind(findWidget(panel, saveBtnName, layoutName), &Success::clickSave);
    bind(findWidget(panel, replayBtnName, layoutName), &Success::clickResume);
    return true;
}

void Success::clickReback(engine::ui::Widget*, engine::ui::Widget::TouchEventType type) {
    if (!isEnded(type)) return;
    if (PopUp* stack = getStack()) stack->closeTopPop();
}

void Success::closePop() {
    if (!beginLeaving(Leaving::Closing)) return;
    click();
    std::string next = "next";
    post(NEXTLEVEL, &next);
    slideOutAndPop(root, kSlide);
}

void Success::clickSave(engine::ui::Widget*, engine::ui::Widget::TouchEventType type) {
    if (!isEnded(type)) return;
    click();
    if (!beginLeaving(Leaving::HandingOver)) return;
    handOver(root, kSlide, [] { return Save::create(); });
}

void Success::clickResume(engine::ui::Widget*, engine::ui::Widget::TouchEventType type) {
    if (!isEnded(type)) return;
    click();
    // Guarded at once, so neither a second touch nor the back key can step
    // the stored stage back again before the dialog has gone.
    if (!beginLeaving(Leaving::Closing)) return;
    nextFrame([this] { replay(); });
}

void Success::replay() {
    const int stage = data::Game::getInstance()->getUserGame()["stage"].asInt();
    if (stage < 2) {
        stayAfterAll();
        return;
    }
    {
        // Set back and started again by the play scene, which restores the
        // stage's checkpoint: one change, so the replay never starts from the
        // score the stage was won with.
        data::Change replay("replaying the stage");
        data::Game::getInstance()->setStage(stage - 1);
        std::string reback = "reback";
        post(stage == 2 ? RESUMEGAME : REPLAYGAME, &reback);
    }
    slideOutAndPop(root, kSlide);
}

}  // namespace popup
