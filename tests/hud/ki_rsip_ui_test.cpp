#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/ki_rsip.h"
#include "data/user.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/sprite.h"
#include "engine/ui/helper.h"
#include "engine/ui/text.h"
#include "engine/ui/text_atlas.h"
#include "hud/gold_ui.h"
#include "hud/ki_rsip_ui.h"
#include "hud_test.h"

namespace {

using engine::Node;
using engine::Point;

const char* const kSlots[] = {"k", "i1", "r", "s", "i2", "p"};

class KiRsipUITest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        startGold = data::User::getInstance()->getGold();
        counter = GoldUI::create();
        game->addChild(counter, 20, "goldUI");
        counter->changeGold(startGold);
        letters = addLetters(false);
        events.listen(data::User::GOLD_CHANGE, 1);
        events.listen(GoldUI::GOLDSHOCK);
        events.listen(data::KiRsip::LETTER_DONE);
    }

    KiRsipUI* addLetters(bool teach) {
        auto* widget = KiRsipUI::create(teach);
        game->addChild(widget, 20);
        return widget;
    }
    static Node* slot(KiRsipUI* widget, const std::string& name) {
        return engine::ui::Helper::seekNodeByName(widget->getKirsipUI(), name);
    }
    Node* slot(const std::string& name) const { return slot(letters, name); }
    // The lit slots, in the word's order.
    static std::string lit(KiRsipUI* widget) {
        std::string out;
        for (const char* name : kSlots) {
            if (slot(widget, name)->getOpacity() == KiRsipUI::kLit) out += std::string(name) + " ";
        }
        return out;
    }
    static int stored(const std::string& column) { return data::KiRsip::getInstance()->getKiRsip()[column].asInt(); }
    static int gold() { return data::User::getInstance()->getGold(); }
    std::string shownGold() const {
        return dynamic_cast<engine::ui::TextAtlas*>(engine::ui::Helper::seekWidgetByName(counter, "goldnum"))
            ->getString();
    }
    Node* reward(const std::string& name) const {
        return engine::ui::Helper::seekNodeByName(fly->getChildren().at(0), name);
    }
    std::vector<engine::ParticleSystem*> bursts() const {
        std::vector<engine::ParticleSystem*> out;
        for (Node* child : slot("panel")->getChildren()) {
            if (auto* burst = dynamic_cast<engine::ParticleSystem*>(child)) out.push_back(burst);
        }
        return out;
    }
    // Catches each letter and waits until its reward is over.
    void collect(const std::string& word) {
        for (char c : word) {
            letters->getLetter(std::string(1, c));
            advanceSeconds(2.2f);
        }
    }

    int startGold = 0;
    GoldUI* counter = nullptr;
    KiRsipUI* letters = nullptr;
};

TEST_F(KiRsipUITest, ACaughtLetterFliesIntoItsSlotAndOneCoinToTheCounter) {
    std::vector<int> slotAtPayment;
    std::vector<engine::RefPtr<engine::ParticleSystem>> burstsAtPayment;
    Node* letter = nullptr;
    Point landed;
    auto handle = global()->addCustomEventListener(GoldUI::GOLDSHOCK, [&](engine::EventCustom*) {
        slotAtPayment.push_back(slot("r")->getOpacity());
        for (auto* burst : bursts()) burstsAtPayment.emplace_back(burst);
        landed = world(letter);
    });
    // Placed as the scenes place them: the row centred, off the reward layer's origin.
    letters->centreOn(visible().width / 2 + 196);
    fly->setPosition(Point(-40, 25));
    letters->getLetter("R");
    // Stored with its gold at the catch; the counter shows the gold as the coin lands.
    EXPECT_EQ(stored("r"), 1);
    EXPECT_EQ(gold(), startGold + 1);
    EXPECT_EQ(shownGold(), std::to_string(startGold));
    ASSERT_EQ(fly->getChildrenCount(), 1u);
    Node* panel = reward("panel");
    const Point centre(visible().width / 2, visible().height / 2);
    EXPECT_EQ(panel->getOpacity(), 0);
    EXPECT_EQ(panel->getPosition(), centre + Point(0, -150));
    EXPECT_NE(static_cast<engine::Sprite*>(reward("KI"))->getTexture()->getPath().find("KI_R.png"), std::string::npos);
    advanceSeconds(0.55f);
    EXPECT_EQ(panel->getPosition(), centre + Point(0, 150));
    EXPECT_EQ(panel->getOpacity(), 255);
    EXPECT_TRUE(lit(letters).empty());

    // Kept past the reward's end, which detaches it from "fly".
    engine::RefPtr<Node> layout(fly->getChildren().at(0));
    letter = reward("KI");
    advanceSeconds(1.6f);
    EXPECT_EQ(lit(letters), "r ");
    EXPECT_FALSE(letter->isVisible());
    // Where it was when it landed, the coin paying in the same frame.
    EXPECT_NEAR(landed.x, world(slot("r")).x, 0.01f);
    EXPECT_NEAR(landed.y, world(slot("r")).y, 0.01f);
    // A small burst on the slot, in the slot panel's space.
    ASSERT_EQ(burstsAtPayment.size(), 1u);
    EXPECT_EQ(burstsAtPayment[0]->getPosition(), slot("r")->getPosition());
    EXPECT_FLOAT_EQ(burstsAtPayment[0]->getScale(), 0.5f);
    // The letter lands before the coin pays, though both end in the same frame.
    EXPECT_EQ(slotAtPayment, std::vector<int>{KiRsipUI::kLit});
    EXPECT_EQ(gold(), startGold + 1);
    EXPECT_EQ(shownGold(), std::to_string(startGold + 1));
    EXPECT_EQ(events.names(), (std::vector<std::string>{"userGoldChange", "goldshock"}));
    EXPECT_EQ(fly->getChildrenCount(), 0u);
    engine::EventDispatcher::removeListener(handle);
}

TEST_F(KiRsipUITest, ALetterThatCannotBeStoredWithItsGoldPaysNothingAndFadesInPlace) {
    // The gold's write is refused, so the letter's is undone with it.
    raw().exec("CREATE TRIGGER `refuse` BEFORE UPDATE ON `user` BEGIN SELECT RAISE(ABORT, 'refused'); END");
    letters->getLetter("R");
    EXPECT_EQ(stored("r"), 0);
    EXPECT_EQ(gold(), startGold);
    EXPECT_FALSE(reward("num")->isVisible());
    Node* letter = reward("KI");
    const Point before = letter->getPosition();
    advanceSeconds(2.2f);
    EXPECT_EQ(letter->getPosition(), before);
    EXPECT_TRUE(lit(letters).empty());
    EXPECT_EQ(shownGold(), std::to_string(startGold));
    EXPECT_EQ(events.count(data::User::GOLD_CHANGE), 0u);
    EXPECT_EQ(events.count(GoldUI::GOLDSHOCK), 0u);
    advanceSeconds(0.5f);
    EXPECT_EQ(fly->getChildrenCount(), 0u);
}

TEST_F(KiRsipUITest, TheFirstILightsI1AndTheSecondI2) {
    collect("I");
    EXPECT_EQ(lit(letters), "i1 ");
    EXPECT_EQ(stored("i"), 1);
    collect("I");
    EXPECT_EQ(lit(letters), "i1 i2 ");
    EXPECT_EQ(stored("i"), 2);
    EXPECT_EQ(gold(), startGold + 2);
}

TEST_F(KiRsipUITest, ALetterWhoseSlotIsLitFadesInPlaceAndStillPays) {
    collect("K");
    letters->getLetter("K");
    Node* letter = reward("KI");
    const Point before = letter->getPosition();
    advanceSeconds(1.6f);
    EXPECT_EQ(letter->getOpacity(), 0);
    EXPECT_EQ(letter->getPosition(), before);
    advanceSeconds(0.6f);
    EXPECT_EQ(lit(letters), "k ");
    EXPECT_EQ(gold(), startGold + 2);
    EXPECT_EQ(bursts().size(), 0u);
}

TEST_F(KiRsipUITest, TheSixthLetterPaysTenCoinsATenthApartAndEmptiesTheSlots) {
    collect("KIIRS");
    EXPECT_EQ(lit(letters), "k i1 r s i2 ");
    events.clear();
    // Each coin that lands: its frame and the number the counter then shows.
    std::vector<unsigned long> landed;
    std::vector<std::string> shown;
    auto handle = global()->addCustomEventListener(GoldUI::GOLDSHOCK, [&](engine::EventCustom*) {
        landed.push_back(engine::Director::getInstance()->getTotalFrames());
        shown.push_back(shownGold());
    });

    letters->getLetter("P");
    // The word and its whole bonus are stored at the catch, in one change.
    EXPECT_EQ(gold(), startGold + 15);
    EXPECT_EQ(events.count(data::User::GOLD_CHANGE), 1u);
    EXPECT_EQ(shownGold(), std::to_string(startGold + 5));
    EXPECT_EQ(events.count(data::KiRsip::LETTER_DONE), 1u);
    EXPECT_EQ(stored("k") + stored("i") + stored("r") + stored("s") + stored("p"), 0);
    EXPECT_EQ(dynamic_cast<engine::ui::TextAtlas*>(reward("num"))->getString(), "+10");
    // The letter lands on "p": every slot goes dim with the large burst at the panel's middle.
    int frames = 0;
    while (!lit(letters).empty() && frames++ < 240) advance();
    EXPECT_TRUE(lit(letters).empty());
    const auto& panelSize = slot("panel")->getContentSize();
    ASSERT_EQ(bursts().size(), 1u);
    EXPECT_EQ(bursts()[0]->getPosition(), Point(panelSize.width / 2, panelSize.height / 2));
    EXPECT_FLOAT_EQ(bursts()[0]->getScale(), 1.5f);
    advanceSeconds(2.2f);

    // Ten coins a tenth of a second apart, the counter one up with each.
    ASSERT_EQ(landed.size(), 10u);
    for (size_t i = 1; i < landed.size(); ++i) EXPECT_EQ(landed[i] - landed[i - 1], 6u) << i;
    std::vector<std::string> expected;
    for (int i = 1; i <= 10; ++i) expected.push_back(std::to_string(startGold + 5 + i));
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(events.count(GoldUI::GOLDSHOCK), 10u);
    EXPECT_EQ(shownGold(), std::to_string(startGold + 15));
    EXPECT_TRUE(lit(letters).empty());
    // The reward and every bonus coin are gone.
    EXPECT_EQ(fly->getChildrenCount(), 0u);
    EXPECT_EQ(game->getChildByName("coin"), nullptr);
    engine::EventDispatcher::removeListener(handle);
}

TEST_F(KiRsipUITest, LettersCaughtCloseTogetherFlyToTheirOwnSlotsAndKeepTheWordBonus) {
    // The two I's fly together; "P" completes the word while "S" still flies.
    collect("KR");
    letters->getLetter("I");
    letters->getLetter("I");
    letters->getLetter("S");
    letters->getLetter("P");
    EXPECT_EQ(events.count(data::KiRsip::LETTER_DONE), 1u);
    ASSERT_EQ(fly->getChildrenCount(), 1u);
    advanceSeconds(1.6f);
    ASSERT_EQ(fly->getChildrenCount(), 4u);
    std::vector<std::string> nums;
    for (Node* layout : fly->getChildren()) {
        nums.push_back(
            dynamic_cast<engine::ui::TextAtlas*>(engine::ui::Helper::seekNodeByName(layout, "num"))->getString());
    }
    EXPECT_EQ(nums, (std::vector<std::string>{"+1", "+1", "+1", "+10"}));
    // Each letter lands on its own slot: the last three land in one frame, the
    // word's last fills the sixth slot and all go dim.
    std::vector<std::string> seen;
    for (int frames = 0; frames < 300; ++frames) {
        advance();
        if (seen.empty() || seen.back() != lit(letters)) seen.push_back(lit(letters));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"k r ", "k i1 r ", ""}));
    advanceSeconds(2);
    EXPECT_EQ(gold(), startGold + 2 + 3 + 10);
    EXPECT_EQ(stored("k") + stored("i") + stored("r") + stored("s") + stored("p"), 0);
}

TEST_F(KiRsipUITest, ANewWidgetShowsTheStoredProgress) {
    struct Case {
        const char* letters;
        const char* lit;
    };
    for (const Case& c : {Case{"", ""}, Case{"KII", "k i1 i2 "}, Case{"IRP", "i1 r p "}, Case{"KIIRSP", ""}}) {
        SCOPED_TRACE(c.letters);
        for (const char* ch = c.letters; *ch; ++ch) data::KiRsip::getInstance()->addLetter(std::string(1, *ch));
        KiRsipUI* fresh = addLetters(false);
        EXPECT_EQ(lit(fresh), c.lit);
        for (const char* name : kSlots) {
            const int opacity = slot(fresh, name)->getOpacity();
            EXPECT_TRUE(opacity == KiRsipUI::kLit || opacity == KiRsipUI::kDim) << name;
        }
        destroy(fresh);
        raw().exec("UPDATE `kirsip` SET `k` = 0, `i` = 0, `r` = 0, `s` = 0, `p` = 0");
    }
}

TEST_F(KiRsipUITest, TeachModeStoresNothingAndOnlyCountsTheShownGoldUp) {
    data::KiRsip::getInstance()->addLetter("K");
    destroy(letters);
    letters = addLetters(true);
    EXPECT_TRUE(lit(letters).empty());
    counter->changeGold(0);
    collect("R");
    EXPECT_EQ(lit(letters), "r ");
    EXPECT_EQ(stored("r"), 0);
    EXPECT_EQ(stored("k"), 1);
    EXPECT_EQ(gold(), startGold);
    EXPECT_EQ(shownGold(), "1");
    EXPECT_EQ(events.count(data::User::GOLD_CHANGE), 0u);
}

TEST_F(KiRsipUITest, ALetterCaughtWhileARewardShowsWaitsOneAndAHalfSeconds) {
    letters->getLetter("K");
    advanceSeconds(0.5f);
    letters->getLetter("S");
    EXPECT_EQ(fly->getChildrenCount(), 1u);
    advanceSeconds(1.45f);
    EXPECT_EQ(fly->getChildrenCount(), 1u);
    advanceSeconds(0.1f);
    EXPECT_EQ(fly->getChildrenCount(), 2u);
    advanceSeconds(2.2f);
    EXPECT_EQ(lit(letters), "k s ");
    EXPECT_EQ(gold(), startGold + 2);
    EXPECT_EQ(fly->getChildrenCount(), 0u);
}

TEST_F(KiRsipUITest, WithoutTheFlyLayerAndTheCounterTheLetterStillPays) {
    auto* bare = engine::Layer::create();
    game->addChild(bare);
    destroy(letters);
    letters = KiRsipUI::create(false);
    bare->addChild(letters);
    // The parent stands in for "fly"; it holds the widget, so the reward waits its turn.
    letters->getLetter("P");
    advanceSeconds(3.7f);
    EXPECT_TRUE(logs().contains("no \"fly\" layer"));
    EXPECT_TRUE(logs().contains("no gold counter"));
    EXPECT_EQ(lit(letters), "p ");
    EXPECT_EQ(gold(), startGold + 1);
}

}  // namespace
