/*
 * Checks the settings panel's sound and music switches on three sides at once: the value in the
 * database, the parts shown on screen and the recorded audio calls. Tests that tap start from
 * openSettings, which enters the menu, slides the panel in and then clears the recorded calls, so
 * that later counts come from the taps alone. The other two open the menu directly.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/user.h"
#include "menu_test.h"

namespace {

using Kind = engine::AudioEngine::Call::Kind;

class SettingTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        // Set before any test builds the menu, so that each starts from the menu of a player past
        // the first play.
        data::User::getInstance()->setFirst(false);
    }
    void openSettings() {
        openAndEnter();
        tapCorner("settingBtn");
        advance(kSwitchFrames);
        ASSERT_TRUE(menu->isInSetting());
        engine::AudioEngine::getInstance()->clearRecordedCalls();
    }
    std::string stored(const std::string& column) {
        // Reads the database itself, since a value changed only in memory would pass through User
        // unnoticed.
        return raw().one("SELECT `" + column + "` FROM `user_setting` LIMIT 1");
    }
    // The knob's x and which label shows, for code 10 (effects) or 20 (music).
    void expectSwitch(int code, bool on) {
        // The base code is the knob, the next one the label for on and the one after it the label
        // for off: 20 checks 20, 21 and 22.
        EXPECT_EQ(setting()->getElementFromButton(code)->getPositionX(), on ? 132.0f : 44.0f) << code;
        EXPECT_EQ(setting()->getElementFromButton(code + 1)->isVisible(), on) << code;
        EXPECT_EQ(setting()->getElementFromButton(code + 2)->isVisible(), !on) << code;
    }
};

TEST_F(SettingTest, EnteringTheMenuAppliesTheStoredSwitchesAndStartsOrPausesTheMusic) {
    open();
    EXPECT_EQ(count(Kind::PlayMusic, "music/gateway.mp3"), 1u);
    EXPECT_EQ(count(Kind::PauseMusic), 0u);
    expectSwitch(10, true);
    expectSwitch(20, true);

    data::User::getInstance()->setBGM(false);
    data::User::getInstance()->setSoundEffect(false);
    // The first menu's PlayMusic has to go, or the zero expected from the second one would fail.
    engine::AudioEngine::getInstance()->clearRecordedCalls();
    open();
    EXPECT_EQ(count(Kind::PlayMusic), 0u);
    EXPECT_EQ(count(Kind::PauseMusic), 1u) << "music still playing from elsewhere stops";
    expectSwitch(10, false);
    expectSwitch(20, false);
    EXPECT_EQ(stored("bgm"), "0");
}

TEST_F(SettingTest, TheMusicSwitchStoresAtOnceAndPausesOrStartsTheMenuMusic) {
    openSettings();
    tapNode(inSetting("bgmBtn"));
    EXPECT_EQ(stored("bgm"), "0");
    EXPECT_FALSE(data::User::getInstance()->getBGM());
    expectSwitch(20, false);
    expectSwitch(10, true);
    EXPECT_EQ(count(Kind::PauseMusic), 1u);
    EXPECT_EQ(clicks(), 1u);

    tapNode(inSetting("bgmBtn"));
    EXPECT_EQ(stored("bgm"), "1");
    expectSwitch(20, true);
    // Entering the menu played the music too, but openSettings cleared that call, so this one is
    // the tap's.
    ASSERT_EQ(count(Kind::PlayMusic), 1u);
    const auto& calls = engine::AudioEngine::getInstance()->recordedCalls();
    for (const auto& call : calls) {
        if (call.kind == Kind::PlayMusic) {
            EXPECT_EQ(call.path, "music/gateway.mp3");
            EXPECT_TRUE(call.loop);
        }
    }
}

TEST_F(SettingTest, TheEffectSwitchStoresAtOnceAndItsOwnClickFollowsTheNewValue) {
    openSettings();
    tapNode(inSetting("effectBtn"));
    EXPECT_EQ(stored("se"), "0");
    expectSwitch(10, false);
    EXPECT_EQ(clicks(), 0u) << "turned off: this tap is silent";
    EXPECT_EQ(count(Kind::PauseMusic) + count(Kind::PlayMusic), 0u) << "the music is left alone";

    tapNode(inSetting("effectBtn"));
    EXPECT_EQ(stored("se"), "1");
    expectSwitch(10, true);
    // Counted over both taps, so the first must still have made no sound.
    EXPECT_EQ(clicks(), 1u) << "turned on: this tap is heard";
}

TEST_F(SettingTest, TheHelpButtonOpensTheTutorialThroughTheLongCrossFade) {
    openSettings();
    tapNode(inSetting("helpBtn"));
    EXPECT_EQ(clicks(), 1u);
    advance();
    Left left = leftForTutorial();
    ASSERT_NE(left.guide, nullptr);
    EXPECT_EQ(left.guide->getStep(), 1);
    EXPECT_FLOAT_EQ(left.fade, 0.7f);
}

TEST_F(SettingTest, NamesAndPartsByCode) {
    open();
    EXPECT_EQ(Setting::getButtonNameByEnum(0), "effectBtn");
    EXPECT_EQ(Setting::getButtonNameByEnum(3), "backBtn");
    EXPECT_EQ(Setting::getButtonNameByEnum(4), "");
    EXPECT_EQ(setting()->getButtonFromPanel(4), nullptr);
    // Tens pick the switch and units its part: 11 is the effect switch's "on", 13 is past its
    // parts and 30 is past the two switches.
    EXPECT_EQ(setting()->getElementFromButton(20)->getName(), "block");
    EXPECT_EQ(setting()->getElementFromButton(20)->getParent()->getParent(), inSetting("bgmBtn"));
    EXPECT_EQ(setting()->getElementFromButton(11)->getName(), "on");
    EXPECT_EQ(setting()->getElementFromButton(13), nullptr);
    EXPECT_EQ(setting()->getElementFromButton(30), nullptr);
}

}  // namespace
