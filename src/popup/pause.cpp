/*
 * Shows one layout for two kinds of run and turns each button into a way of leaving. Every way out
 * passes beginLeaving first, so only the first accepted touch or key counts. Going back slides the
 * menu out, giving up slides it out and hands over to the confirmation, while the main menu and
 * the restart pop it without a slide. The game hears of a return or a restart through custom
 * events.
 */
#include "popup/pause.h"

#include "app/scenes.h"
#include "engine/runtime/director.h"
#include "engine/ui/layout_reader.h"
#include "popup/pop_up.h"
#include "popup/quit_game.h"

namespace popup {

const std::string Pause::BACK_YOUXI = "backyouxi";
const std::string Pause::RESUMEENDLESS = "resumeendless";
const std::string Pause::GIVEUP = "giveup";

namespace {

// Above the mask, which addMask puts at z 0.
constexpr int kRootZ = 1;
constexpr int kRootTag = 11;
constexpr float kSlide = 0.5f;

}  // namespace

Pause* Pause::create(bool endless) { return engine::createAutoreleased<Pause>(endless); }

Pause::Pause()
    : PopBase("Pause"), layoutName("csb/popup/pause.csb"),
      backgameName("backgame"),
      backmenuName("backmenu"),
      resumeName("resume"),
      giveupName("giveup"),
      resumelabelName("resumelabel"),
      giveuplabelName("giveuplabel") {}

Pause::~Pause() = default;

bool Pause::init(bool endless) {
    if (!Layer::init()) return false;
    inTransition = true;
    addMask();

    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    root = engine::ui::LayoutReader::createNode(layoutName);
    addChild(root, kRootZ, kRootTag);
    // Starts one visible height above the centre, the distance slideIn moves it down. With a
    // visible height of 1000 the root starts at y 1500 and comes to rest at 500.
    root->setPosition(visible.width / 2, visible.height / 2 + visible.height);
    slideIn(root, kSlide);

    engine::Node* panel = findNode(root, "pause", layoutName);
    engine::ui::Widget* backgame = findWidget(panel, backgameName, layoutName);
    engine::ui::Widget* backmenu = findWidget(panel, backmenuName, layoutName);
    engine::ui::Widget* resume = findWidget(panel, resumeName, layoutName);
    engine::ui::Widget* giveup = findWidget(panel, giveupName, layoutName);
    engine::ui::Widget* resumelabel = findWidget(panel, resumelabelName, layoutName);
    engine::ui::Widget* giveuplabel = findWidget(panel, giveuplabelName, layoutName);

    bind(backgame, &Pause::clickReback);
    bind(backmenu, &Pause::clickMainMenu);
    bind(giveup, &Pause::clickGiveup);
    bind(resume, &Pause::clickResume);

    // An endless run cannot be given up, only restarted.
    if (giveup) giveup->setEnabled(!endless);
    // Exactly one of the pair giveup and resume is enabled and shown, together with its label.
    // setShown accepts a missing node; setEnabled needs the null check.
    setShown(giveup, !endless);
    setShown(giveuplabel, !endless);
    if (resume) resume->setEnabled(endless);
    setShown(resume, endless);
    setShown(resumelabel, endless);
    // An endless run is not stored: its menu says what leaving does to it.
    setShown(findNode(panel, "note", layoutName), !endless);
    setShown(findNode(panel, "endlessnote", layoutName), endless);
    return true;
}

void Pause::clickReback(engine::ui::Widget*, engine::ui::Widget::TouchEventType type) {
    if (!isEnded(type)) return;
    click();
    if (PopUp* stack = getStack()) stack->closeTopPop();
}

void Pause::closePop() {
    if (!beginLeaving(Leaving::Closing)) return;
    // Posted after beginLeaving has marked the dialog as Closing and told the stack, so listeners
    // find a menu that no longer counts as open.
    post(BACK_YOUXI);
    slideOutAndPop(root, kSlide);
}

void Pause::clickGiveup(engine::ui::Widget*, engine::ui::Widget::TouchEventType type) {
    if (!isEnded(type)) return;
    click();
    if (!beginLeaving(Leaving::HandingOver)) return;
    // The confirmation is made only when the slide-out has ended. HandingOver, unlike Closing,
    // keeps the game held meanwhile.
    handOver(root, kSlide, [] { return QuitGame::create(); });
}

void Pause::clickMainMenu(engine::ui::Widget*, engine::ui::Widget::TouchEventType type) {
    if (!isEnded(type)) return;
    click();
    if (!beginLeaving(Leaving::Away)) return;
    nextFrame([this] {
        // popBack can drop the last reference to the menu while its own action is running; this
        // one keeps it alive until the call-back returns.
        engine::RefPtr<Pause> keep(this);
        if (PopUp* stack = getStack()) stack->popBack();
        Scenes::toMenu();
    });
}

void Pause::clickResume(engine::ui::Widget*, engine::ui::Widget::TouchEventType type) {
    if (!isEnded(type)) return;
    click();
    if (!beginLeaving(Leaving::Closing)) return;
    std::string command = "endlessresume";
    // The payload is the address of a local string, valid only until this handler returns: a
    // listener has to copy the text, not keep the pointer.
    post(RESUMEENDLESS, &command);
    // Gone at once, mask and all.
    engine::RefPtr<Pause> keep(this);
    if (PopUp* stack = getStack()) stack->popBack();
}

}  // namespace popup
