/*
 * Checks how the menu and the settings panel trade places, and what the back key does in each
 * state. The tests start on a settled menu of a player who has finished the tutorial. Positions
 * are recorded frame by frame and compared with tables of delay, duration and distance. During a
 * switch the touch layer takes the touches and the back key is ignored. At other times the key
 * closes an open dialog, leaves the settings or asks to quit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "data/user.h"
#include "engine/ui/helper.h"
#include "menu_test.h"
#include "popup/info.h"
#include "popup/pop_up.h"

namespace {

using engine::Node;
using engine::Point;

// Where a node stood at every frame of a stretch of time.
class Track {
public:
    // Nodes are kept by name, so following a second node under the same name replaces the first.
    // The pointers are not owned and must stay valid for as long as frame() is called.
    void follow(const std::string& what, const Node* node) { nodes_[what] = node; }
    void frame() {
        for (const auto& [what, node] : nodes_) positions_[what].push_back(node->getPosition());
    }
    // Frame i is i frames after the call that started the moves.
    Point at(const std::string& what, size_t frame) const { return positions_.at(what).at(frame); }

private:
    std::map<std::string, const Node*> nodes_;
    std::map<std::string, std::vector<Point>> positions_;
};

// Half a unit of slack takes up the rounding of many small float steps.
bool near(const Point& a, const Point& b) { return std::abs(a.x - b.x) < 0.5f && std::abs(a.y - b.y) < 0.5f; }

class MainTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        data::User::getInstance()->setFirst(false);
        openAndEnter();
    }

    // Records the moves for `frames` frames, the first being the frame that starts them.
    Track record(const std::vector<std::string>& menuNodes, const std::vector<std::string>& settingNodes, int frames) {
        Track track;
        for (const auto& name : menuNodes) track.follow(name, inMenu(name));
        for (const auto& name : settingNodes) track.follow(name, inSetting(name));
        track.follow("goldUI", gateway()->getChildByName("goldUI"));
        track.follow("kirsipUI", gateway()->getChildByName("kirsipUI"));
        // Index 0 is the place before any movement, so recording n frames fills the indices 0 to
        // n.
        track.frame();
        for (int i = 0; i < frames; ++i) {
            advance();
            track.frame();
        }
        return track;
    }

    // The lowest point of the letter row on screen.
    float letterRowBottom() const {
        const Node* row = engine::ui::Helper::seekNodeByName(gateway()->getChildByName("kirsipUI"), "panel");
        return row->convertToWorldSpace(Point(0, 0)).y;
    }

    struct Move {
        const char* node;
        float delay;
        float duration;
        Point by;
    };
    // Each node stands still until its delay and has moved by `by` two frames after its move ends.
    static void expectMoves(const Track& track, const std::vector<Move>& moves, const char* what) {
        for (const Move& m : moves) {
            const Point from = track.at(m.node, 0);
            // Rounded, since a product such as 0.7f * 60 can fall just under 42. A move with delay
            // 0.2 and duration 0.5 must stand still up to frame 11 and have landed by frame 44,
            // which is 42 plus two frames of grace.
            const size_t start = static_cast<size_t>(std::lround(m.delay * 60));
            const size_t end = static_cast<size_t>(std::lround((m.delay + m.duration) * 60)) + 2;
            // Without a delay there is no waiting frame to look at, and start - 1 would wrap
            // around to a huge index.
            if (start > 0) {
                EXPECT_TRUE(near(track.at(m.node, start - 1), from)) << what << ": " << m.node << " waits";
            }
            EXPECT_TRUE(near(track.at(m.node, end), from + m.by)) << what << ": " << m.node << " lands";
        }
    }

    void openSettings() {
        tapCorner("settingBtn");
        advance(kSwitchFrames);
        ASSERT_TRUE(menu->isInSetting());
        // Drops the settings button's own click, so the caller counts from zero.
        engine::AudioEngine::getInstance()->clearRecordedCalls();
    }
    void pressNo() {
        Node* quit = menu->getChildByName("quit");
        tapNode(engine::ui::Helper::seekWidgetByName(quit, "no"));
    }
    // Counts the dialogs instead of asking whether there is one, so a second dialog laid over the
    // first would show.
    size_t quits() const {
        size_t n = 0;
        for (Node* child : menu->getChildren()) n += child->getName() == "quit";
        return n;
    }
    static bool ended() { return engine::Director::getInstance()->isEnded(); }
};

TEST_F(MainTest, TheSettingsButtonSlidesTheMenuOutAndTheSettingsInGroupByGroup) {
    const float w = width();
    const float h = height();
    // The panel's origin is a screen to the left and a screen down, yet its buttons wait to the
    // right: 1.5 w is one width beyond the centre.
    EXPECT_EQ(setting()->getPosition(), Point(-w, -h));
    EXPECT_EQ(worldOf(inSetting("bgmBtn")), Point(1.5f * w, h / 2)) << "waits one screen to the right";
    EXPECT_FALSE(touchLayer()->isTouchEnabled());
    EXPECT_EQ(touchLayer()->getContentSize(), engine::Size(w, h));
    EXPECT_EQ(touchLayer()->getPosition(), Point(w / 2, h / 2));

    tapCorner("settingBtn");
    EXPECT_EQ(clicks(), 1u);
    EXPECT_TRUE(menu->isSwitching());
    EXPECT_FALSE(menu->isInSetting());
    EXPECT_TRUE(touchLayer()->isTouchEnabled());
    // The two side buttons land at places that depend on their own widths, so widths and starting
    // points are taken before they move. The table wants distances, hence target minus start.
    const float effectWidth = inSetting("effectBtn")->getContentSize().width;
    const float helpWidth = inSetting("helpBtn")->getContentSize().width;
    const Point effectFrom = worldOf(inSetting("effectBtn"));
    const Point helpFrom = worldOf(inSetting("helpBtn"));
    // Both panels have a "helpBtn" and a track holds one node per name. Here it is the menu's
    // button that is followed; the settings' one is checked by its final place below.
    const Track track =
        record({"settingBtn", "helpBtn", "startBtn", "text_start", "text_save", "endlessBtn", "text_endless"},
               {"bgmBtn", "effectBtn", "backBtn"}, 89);
    expectMoves(track,
                {{"settingBtn", 0, 0.5f, {0, 180}},
                 {"helpBtn", 0, 0.5f, {0, 180}},
                 {"goldUI", 0, 0.5f, {0, -140}},
                 {"startBtn", 0.2f, 0.5f, {-w, 0}},
                 {"text_start", 0.2f, 0.5f, {-w, 0}},
                 {"text_save", 0.2f, 0.5f, {-w, 0}},
                 {"endlessBtn", 0.4f, 0.5f, {-w, 0}},
                 {"text_endless", 0.4f, 0.5f, {-w, 0}},
                 {"backBtn", 0.6f, 0.5f, {0, -180}},
                 {"effectBtn", 0.6f, 0.5f, Point(w / 2 - 150 - effectWidth, h / 2) - effectFrom},
                 {"bgmBtn", 0.8f, 0.5f, Point(-w, 0)}},
                "out");
    // The letter row sits at the top: it leaves upwards, in the gold counter's time.
    const Point lettersFrom = track.at("kirsipUI", 0);
    EXPECT_GT(track.at("kirsipUI", 1).y, lettersFrom.y);
    // Half a second is 30 frames, so by frame 32 the row has come to rest and stays there until
    // the end of the recording.
    EXPECT_TRUE(near(track.at("kirsipUI", 32), track.at("kirsipUI", 89)));
    EXPECT_GE(letterRowBottom(), h) << "nothing of the letter row hangs over the settings";
    EXPECT_TRUE(menu->isSwitching()) << "until the help button has landed";
    // 89 recorded frames and these three make 92, by which time the switch is over.
    advance(3);
    EXPECT_FALSE(menu->isSwitching());
    EXPECT_TRUE(menu->isInSetting());
    EXPECT_FALSE(touchLayer()->isTouchEnabled());
    EXPECT_EQ(worldOf(inSetting("backBtn")), Point(71, h - 71));
    EXPECT_EQ(worldOf(inSetting("bgmBtn")), Point(w / 2, h / 2));
    EXPECT_EQ(worldOf(inSetting("helpBtn")), Point(w / 2 + 150 + helpWidth, h / 2));
    EXPECT_GT(helpFrom.x, w) << "came in from the right";
}

TEST_F(MainTest, TheBackButtonSlidesTheSettingsOutAndTheMenuBackIn) {
    // Kept from before the first switch, to prove that a round trip brings the button back to
    // exactly the same place.
    const Point startBtn = inMenu("startBtn")->getPosition();
    openSettings();
    const float w = width();
    tapNode(engine::ui::Helper::seekNodeByName(inSetting("backBtn"), "touch"));
    EXPECT_EQ(clicks(), 1u);
    EXPECT_TRUE(menu->isSwitching());
    EXPECT_TRUE(touchLayer()->isTouchEnabled());
    const Point bgm = inSetting("bgmBtn")->getPosition();
    // How far the letter row rose is not fixed in advance, so the way back is worked out from
    // where it stands now to (0, 0).
    const Point lettersAway = gateway()->getChildByName("kirsipUI")->getPosition();
    // The last moves end after 1.0 + 0.5 s, at frame 90, and are checked two frames later, so the
    // recording has to reach frame 92. "helpBtn" is the settings' button this time.
    const Track track = record({"settingBtn", "startBtn", "text_start", "text_save", "endlessBtn", "text_endless"},
                               {"bgmBtn", "effectBtn", "helpBtn", "backBtn"}, 92);
    expectMoves(track,
                {{"backBtn", 0, 0.5f, {0, 180}},
                 {"helpBtn", 0.2f, 0.3f, {2 * w, 0}},
                 {"bgmBtn", 0.4f, 0.3f, {2 * w, 0}},
                 {"effectBtn", 0.6f, 0.3f, {2 * w, 0}},
                 {"settingBtn", 0.6f, 0.5f, {0, -180}},
                 {"goldUI", 0.6f, 0.5f, {0, 140}},
                 {"kirsipUI", 0.6f, 0.5f, Point(0, 0) - lettersAway},
                 {"endlessBtn", 0.8f, 0.5f, {w, 0}},
                 {"text_endless", 0.8f, 0.5f, {w, 0}},
                 {"startBtn", 1.0f, 0.5f, {w, 0}},
                 {"text_start", 1.0f, 0.5f, {w, 0}},
                 {"text_save", 1.0f, 0.5f, {w, 0}}},
                "in");
    EXPECT_EQ(inSetting("bgmBtn")->getPositionY(), bgm.y);
    advance(1);
    EXPECT_FALSE(menu->isSwitching());
    EXPECT_FALSE(menu->isInSetting());
    EXPECT_FALSE(touchLayer()->isTouchEnabled());
    EXPECT_EQ(inMenu("startBtn")->getPosition(), startBtn);

    // And round again: the panels slide any number of times.
    openSettings();
    EXPECT_EQ(worldOf(inSetting("bgmBtn")), Point(w / 2, height() / 2));
}

TEST_F(MainTest, WhileThePanelsSwitchNoButtonReactsAndTheBackButtonOnlyClicks) {
    tapCorner("settingBtn");
    // The endless label starts to slide at 0.4 s, frame 24. At frame 20 it still stands in its
    // place, so the tap really aims at it and is stopped by the touch layer alone.
    advance(20);
    logs().clear();
    tapNode(inMenu("endlessText"));
    tap({width() / 2, 100});
    EXPECT_FALSE(engine::Director::getInstance()->isInTransition()) << "the endless button was not reached";
    EXPECT_EQ(clicks(), 1u) << "only the settings button's own";

    // The back button is reached only by its handler while the touch layer is up.
    setting()->backBtnClick(nullptr, engine::ui::Widget::TouchEventType::Ended);
    // The click sounds before the switch is looked at, so an ignored press is still heard.
    EXPECT_EQ(clicks(), 2u);
    EXPECT_FALSE(menu->isInSetting());
    advance(kSwitchFrames);
    EXPECT_TRUE(menu->isInSetting()) << "the ignored back left the switch to the settings alone";
}

TEST_F(MainTest, TheBackKeyClosesAnOpenDialogOnly) {
    auto* stack = dynamic_cast<popup::PopUp*>(menu->getChildByName("popup"));
    stack->addTopPop(popup::Info::create());
    // Gives the dialog time to open; after the key, the same time lets it close.
    advance(31);
    pressBack();
    advance(31);
    EXPECT_EQ(stack->popNum(), 0);
    EXPECT_EQ(quits(), 0u);
    pressBack();
    EXPECT_EQ(quits(), 1u);
}

TEST_F(MainTest, TheBackKeyDoesNothingWhileThePanelsSwitch) {
    tapCorner("settingBtn");
    advance(30);
    pressBack();
    EXPECT_EQ(quits(), 0u);
    advance(kSwitchFrames);
    EXPECT_TRUE(menu->isInSetting());
    // From the settings this key starts the way back. The next one falls in the middle of that
    // switch and must neither ask to quit nor turn the panels round.
    pressBack();
    advance(30);
    pressBack();
    EXPECT_EQ(quits(), 0u);
    EXPECT_TRUE(menu->isSwitching());
}

TEST_F(MainTest, TheBackKeyOnTheSettingsReturnsToTheMenuLikeTheBackButtonWithoutAClick) {
    openSettings();
    pressBack();
    EXPECT_TRUE(menu->isSwitching());
    EXPECT_TRUE(touchLayer()->isTouchEnabled());
    EXPECT_EQ(quits(), 0u);
    // openSettings() cleared the recording, so this proves that the key itself makes no sound.
    EXPECT_EQ(clicks(), 0u);
    advance(kSwitchFrames);
    EXPECT_FALSE(menu->isInSetting());
    EXPECT_FALSE(menu->isSwitching());
    EXPECT_EQ(worldOf(inMenu("settingBtn")), Point(71, height() - 71));
}

TEST_F(MainTest, OnTheMenuTheBackKeyAsksToQuitAndAgainEndsTheApp) {
    pressBack();
    ASSERT_EQ(quits(), 1u);
    EXPECT_EQ(menu->getChildByName("quit")->getLocalZOrder(), 10);
    EXPECT_TRUE(menu->isQuitShown());
    advance(31);
    pressNo();
    EXPECT_FALSE(menu->isQuitShown());
    // After a no, isQuitShown() turns false at once, but the dialog's node needs these frames to
    // leave the tree.
    advance(31);
    EXPECT_EQ(quits(), 0u);

    pressBack();
    EXPECT_EQ(quits(), 1u) << "asked again after a no";
    EXPECT_FALSE(ended());
    // The dialog is still up, so this second key counts as a yes.
    pressBack();
    EXPECT_TRUE(ended());
}

}  // namespace
