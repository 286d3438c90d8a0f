/*
 * Checks which requests cache::Music passes on to the audio engine under the effects and music
 * switches kept in data::User. AudioEngine records its calls, and asked() turns the record into
 * short lines that are compared with the expected ones, so a request that must be held back shows
 * as an empty list. The remaining tests cover the file behind each sound number and the presence
 * of those files in the asset tree.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "cache/music.h"
#include "data/user.h"
#include "engine/platform/audio_engine.h"
#include "engine/platform/file_utils.h"
#include "support/sound_test.h"

namespace {

using cache::Music;
using engine::AudioEngine;
using Kind = AudioEngine::Call::Kind;

class MusicTest : public testing_support::SoundTest {
protected:

    // What the backend was asked, one line a call.
    static std::vector<std::string> asked() {
        std::vector<std::string> out;
        for (const auto& call : AudioEngine::getInstance()->recordedCalls()) {
            switch (call.kind) {
                case Kind::Effect:
                    // A pitch, pan or gain other than 1, 0 and 1 adds " odd". The expected lines
                    // never have it, so they also assert that effects are played unchanged.
                    out.push_back("effect " + call.path + (call.loop ? " loop" : " once") +
                                  (call.pitch == 1.0f && call.pan == 0.0f && call.gain == 1.0f ? "" : " odd"));
                    break;
                case Kind::PlayMusic: out.push_back("music " + call.path + (call.loop ? " loop" : " once")); break;
                case Kind::PauseMusic: out.push_back("pause"); break;
                case Kind::ResumeMusic: out.push_back("resume"); break;
                case Kind::StopMusic: out.push_back("stop"); break;
                case Kind::PauseAll: out.push_back("pause all"); break;
                // For this kind of call the loop flag tells whether the music comes back with the
                // effects.
                case Kind::ResumeAll: out.push_back(call.loop ? "resume all with music" : "resume all, music paused"); break;
            }
        }
        return out;
    }
};

TEST_F(MusicTest, EachCallUnderEachSwitchSetting) {
    struct Case {
        bool effects;
        bool music;
        const char* call;
        std::function<void()> run;
        std::vector<std::string> expected;
    };
    auto* m = Music::getInstance();
    // The effects switch holds back only playEffect(), the music switch only playBGM() and
    // resumeBGM(). Pausing goes through with both off. resumeAll() goes through as well, but with
    // the music off it tells the engine to leave the music paused. A number without a file still
    // makes a request, with nothing after "music/", as for playEffect(9) and playBGM(2).
    const Case cases[] = {
        {true, true, "playEffect(1)", [m] { m->playEffect(1); }, {"effect music/clickbutton.wav once"}},
        {true, false, "playEffect(1)", [m] { m->playEffect(1); }, {"effect music/clickbutton.wav once"}},
        {false, true, "playEffect(1)", [m] { m->playEffect(1); }, {}},
        {false, false, "playEffect(4)", [m] { m->playEffect(4); }, {}},
        {true, true, "playEffect(9)", [m] { m->playEffect(9); }, {"effect music/ once"}},
        {true, true, "playEffect(-1)", [m] { m->playEffect(-1); }, {"effect music/ once"}},
        {true, true, "playBGM(0)", [m] { m->playBGM(0); }, {"music music/gateway.mp3 loop"}},
        {false, true, "playBGM(1)", [m] { m->playBGM(1); }, {"music music/bgm.mp3 loop"}},
        {true, false, "playBGM(0)", [m] { m->playBGM(0); }, {}},
        {true, true, "playBGM(2)", [m] { m->playBGM(2); }, {"music music/ loop"}},
        {true, true, "pauseBGM()", [m] { m->pauseBGM(); }, {"pause"}},
        {false, false, "pauseBGM()", [m] { m->pauseBGM(); }, {"pause"}},
        {true, true, "resumeBGM()", [m] { m->resumeBGM(); }, {"resume"}},
        {false, true, "resumeBGM()", [m] { m->resumeBGM(); }, {"resume"}},
        // Music paused by switching it off must not come back with a game.
        {true, false, "resumeBGM()", [m] { m->resumeBGM(); }, {}},
        {true, true, "pauseAll()", [m] { m->pauseAll(); }, {"pause all"}},
        {true, true, "resumeAll()", [m] { m->resumeAll(); }, {"resume all with music"}},
        {true, false, "resumeAll()", [m] { m->resumeAll(); }, {"resume all, music paused"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.call) + (c.effects ? " effects on" : " effects off") +
                     (c.music ? ", music on" : ", music off"));
        data::User::getInstance()->setSoundEffect(c.effects);
        data::User::getInstance()->setBGM(c.music);
        // Cleared after the switches are set, so that the record holds only what run() asks for
        // and nothing from the case before.
        AudioEngine::getInstance()->clearRecordedCalls();
        c.run();
        EXPECT_EQ(asked(), c.expected);
    }
}

TEST_F(MusicTest, EffectNumbersNameTheirFiles) {
    // The place in the list is the sound number. The empty last entry checks number 7, the first
    // one past the named sounds.
    const std::vector<std::string> effects = {"gateway.mp3",  "clickbutton.wav", "gameover.wav", "fishbomb.wav",
                                              "pressfish.wav", "gamewin.wav",    "bgm.mp3",      ""};
    for (int n = 0; n < static_cast<int>(effects.size()); ++n) {
        EXPECT_EQ(Music::getSoundEffectStringByEnum(n), effects[static_cast<size_t>(n)]) << n;
    }
    EXPECT_EQ(Music::getBGMStringByEnum(0), "gateway.mp3");
    EXPECT_EQ(Music::getBGMStringByEnum(1), "bgm.mp3");
    // The two lists number their files differently: bgm.mp3 is 1 here and 6 among the effects.
    EXPECT_EQ(Music::getBGMStringByEnum(-1), "");
}

// The switch is read at every call, so the settings panel needs no reload.
TEST_F(MusicTest, SwitchingOffThenOnAgainFollowsAtOnce) {
    auto* user = data::User::getInstance();
    user->setBGM(true);
    Music::getInstance()->playBGM(1);
    user->setBGM(false);
    // With the switch off the pause still goes through, while the resume and the playBGM(1) after
    // it are dropped. Five calls to the player therefore leave three lines.
    Music::getInstance()->pauseBGM();
    Music::getInstance()->resumeBGM();
    Music::getInstance()->playBGM(1);
    user->setBGM(true);
    Music::getInstance()->playBGM(0);
    EXPECT_EQ(asked(), (std::vector<std::string>{"music music/bgm.mp3 loop", "pause", "music music/gateway.mp3 loop"}));
}

// Every file the player names ships in the asset tree.
TEST_F(MusicTest, EveryNamedSoundIsShipped) {
    // Covers 0 to 6, the numbers that have a name. Number 7 would give just the folder.
    for (int n = 0; n <= 6; ++n) {
        std::string path = Music::prefix + "/" + Music::getSoundEffectStringByEnum(n);
        EXPECT_TRUE(engine::FileUtils::getInstance()->isFileExist(path)) << path;
    }
}

}  // namespace
