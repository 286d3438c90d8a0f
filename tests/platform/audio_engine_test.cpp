/*
 * Plays effects and music from small sound files in a scratch folder and checks what the shared
 * audio engine recorded, logged and reports as playing. The fixture points the file search at that
 * folder, resets the engine and turns recording on, then puts the search paths back afterwards.
 * One table of music calls runs with no device opened, over SDL's dummy driver and after a failed
 * open, since the music state must come out the same in the three. Tests that want a particular
 * driver set SDL_AUDIODRIVER before openDevice().
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/platform/audio_engine.h"
#include "engine/platform/file_utils.h"
#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using engine::AudioEngine;
using Kind = AudioEngine::Call::Kind;

// A short mono 16-bit tone, as the asset pipeline makes them.
void writeWav(const fs::path& path, int samples) {
    std::vector<int16_t> pcm(static_cast<size_t>(samples));
    // A square wave with a period of 100 samples: at 22050 Hz that is a tone of about 220 Hz.
    for (int i = 0; i < samples; ++i) pcm[static_cast<size_t>(i)] = static_cast<int16_t>((i % 100 < 50) ? 3000 : -3000);
    auto u32 = [](std::ofstream& out, uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](std::ofstream& out, uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    std::ofstream out(path, std::ios::binary);
    uint32_t bytes = static_cast<uint32_t>(pcm.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out the file's first 8 bytes: the rest of the 44-byte header is 36, so
    // 2205 samples, 4410 bytes of sound, give 4446.
    u32(out, 36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(out, 16);
    u16(out, 1);
    u16(out, 1);
    u32(out, 22050);
    u32(out, 22050 * 2);
    u16(out, 2);
    u16(out, 16);
    out.write("data", 4);
    u32(out, bytes);
    out.write(reinterpret_cast<const char*>(pcm.data()), bytes);
}

class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // With an empty path the folders below would be made relative to the working directory, so
        // setup stops here.
        ASSERT_FALSE(folder_.empty());
        fs::create_directories(folder_ / "music");
        // At 22050 Hz, 2205 samples last a tenth of a second and 22050 a full second.
        writeWav(folder_ / "music/clickbutton.wav", 2205);
        writeWav(folder_ / "music/gateway.wav", 22050);
        writeWav(folder_ / "music/bgm.wav", 22050);
        { std::ofstream(folder_ / "music/broken.wav") << "not a sound"; }
        // The file lookup is shared by the whole process, so its paths are kept here for TearDown
        // to restore.
        searchPaths_ = engine::FileUtils::getInstance()->getSearchPaths();
        engine::FileUtils::getInstance()->setSearchPaths({folder_.string()});
        audio()->resetForTests();
        audio()->setRecording(true);
    }

    void TearDown() override {
        audio()->resetForTests();
        engine::FileUtils::getInstance()->setSearchPaths(searchPaths_);
        ::unsetenv("SDL_AUDIODRIVER");
    }

    static AudioEngine* audio() { return AudioEngine::getInstance(); }

    // The music calls, the state after each.
    void expectMusicSequence() {
        // The steps are plain function pointers, so their lambdas capture nothing; they reach the
        // engine through the static audio(). The order matters, as a step starts from the state
        // the one before left.
        struct Step {
            const char* what;
            void (*run)();
            bool playing;
        } steps[] = {
            {"resume before any track", [] { audio()->resumeBackgroundMusic(); }, false},
            {"pause before any track", [] { audio()->pauseBackgroundMusic(); }, false},
            {"resume after that pause", [] { audio()->resumeBackgroundMusic(); }, false},
            {"play", [] { audio()->playBackgroundMusic("music/gateway.wav", true); }, true},
            {"pause", [] { audio()->pauseBackgroundMusic(); }, false},
            {"play while paused", [] { audio()->playBackgroundMusic("music/bgm.wav", true); }, true},
            {"pause again", [] { audio()->pauseBackgroundMusic(); }, false},
            {"resume", [] { audio()->resumeBackgroundMusic(); }, true},
            {"resume while playing", [] { audio()->resumeBackgroundMusic(); }, true},
            {"stop", [] { audio()->stopBackgroundMusic(); }, false},
            {"resume after stop", [] { audio()->resumeBackgroundMusic(); }, false},
            {"play again", [] { audio()->playBackgroundMusic("music/gateway.wav", true); }, true},
            {"play a missing track", [] { audio()->playBackgroundMusic("music/none.mp3", true); }, false},
            {"resume after the missing track", [] { audio()->resumeBackgroundMusic(); }, false},
        };
        for (const Step& step : steps) {
            step.run();
            EXPECT_EQ(audio()->isBackgroundMusicPlaying(), step.playing) << step.what;
        }
    }

    testing_support::ScratchFolder temp_;
    // Initialised from temp_, which therefore has to be declared before it.
    fs::path folder_ = temp_.path();
    std::vector<std::string> searchPaths_;
    engine::LogCapture logs_;
};

TEST_F(AudioEngineTest, EffectsAreRecordedWithTheirParametersAndAMissingFileIsSilent) {
    audio()->playEffect("music/clickbutton.wav");
    audio()->playEffect("music/clickbutton.wav", true, 1.5f, -0.5f, 0.25f);
    // Names a folder, not a sound: both requests are recorded, yet they share one log line.
    audio()->playEffect("music/");
    audio()->playEffect("music/");
    const auto& calls = audio()->recordedCalls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].kind, Kind::Effect);
    EXPECT_EQ(calls[0].path, "music/clickbutton.wav");
    EXPECT_FALSE(calls[0].loop);
    EXPECT_EQ(calls[0].pitch, 1.0f);
    EXPECT_EQ(calls[0].pan, 0.0f);
    EXPECT_EQ(calls[0].gain, 1.0f);
    EXPECT_TRUE(calls[1].loop);
    EXPECT_EQ(calls[1].pitch, 1.5f);
    EXPECT_EQ(calls[1].pan, -0.5f);
    EXPECT_EQ(calls[1].gain, 0.25f);
    EXPECT_EQ(calls[3].path, "music/") << "asked for, though nothing plays";
    EXPECT_EQ(logs_.count("AudioEngine: no sound file \"music/\""), 1u);
    EXPECT_EQ(logs_.lines().size(), 1u);
}

TEST_F(AudioEngineTest, MusicStateWithoutADevice) {
    expectMusicSequence();
    EXPECT_EQ(logs_.count("no sound file \"music/none.mp3\""), 1u);
    const auto& calls = audio()->recordedCalls();
    // One record a step, so an index here is a row of the steps table: 3 is the first play, 9 the
    // stop. A row added there shifts these numbers.
    ASSERT_EQ(calls.size(), 14u);
    EXPECT_EQ(calls[0].kind, Kind::ResumeMusic) << "pause and resume are recorded even with nothing playing";
    EXPECT_EQ(calls[3].kind, Kind::PlayMusic);
    EXPECT_EQ(calls[3].path, "music/gateway.wav");
    EXPECT_TRUE(calls[3].loop);
    EXPECT_EQ(calls[9].kind, Kind::StopMusic);
}

TEST_F(AudioEngineTest, OverTheDummyDriverEverythingPlays) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(audio()->openDevice()) << ::testing::PrintToString(logs_.lines());
    // More effects at once than the device starts with channels for.
    for (int i = 0; i < 40; ++i) audio()->playEffect("music/clickbutton.wav");
    // This one exists but holds plain text, so it fails at decoding rather than at lookup; two
    // plays give one line.
    audio()->playEffect("music/broken.wav");
    audio()->playEffect("music/broken.wav");
    EXPECT_EQ(logs_.count("AudioEngine: cannot decode the sound"), 1u) << ::testing::PrintToString(logs_.lines());
    expectMusicSequence();
}

TEST_F(AudioEngineTest, WhileEverythingIsPausedNothingIsHeardAndTheMusicComesBackOnlyWhenAskedFor) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(audio()->openDevice()) << ::testing::PrintToString(logs_.lines());
    for (bool withMusic : {true, false}) {
        SCOPED_TRACE(withMusic ? "music on" : "music off");
        audio()->playBackgroundMusic("music/gateway.wav", true);
        // Looped, because a tenth of a second of sound could end by itself and hide whether the
        // pause silenced it.
        audio()->playEffect("music/clickbutton.wav", true);
        ASSERT_TRUE(audio()->isAudible());

        audio()->pauseAll();
        // A repeated pause does not stack: the single resumeAll() below ends it.
        audio()->pauseAll();
        EXPECT_FALSE(audio()->isAudible()) << "the effect stopped, the music paused";
        // What the frame loop asks for in the background stays silent.
        audio()->playEffect("music/clickbutton.wav", true);
        audio()->playBackgroundMusic("music/bgm.wav", true);
        audio()->resumeBackgroundMusic();
        EXPECT_FALSE(audio()->isAudible());
        EXPECT_FALSE(audio()->isBackgroundMusicPlaying());

        audio()->resumeAll(withMusic);
        EXPECT_FALSE(audio()->isAllPaused());
        EXPECT_EQ(audio()->isBackgroundMusicPlaying(), withMusic) << "the track asked for in the background";
        // With the music off nothing is audible, so neither looping effect came back: the pause
        // ends effects for good, while a track is kept.
        EXPECT_EQ(audio()->isAudible(), withMusic);
        audio()->resumeBackgroundMusic();
        EXPECT_TRUE(audio()->isBackgroundMusicPlaying()) << "a paused track resumes as ever";
        audio()->stopBackgroundMusic();
    }
    // A scene that paused its track keeps it paused after the trip.
    audio()->playBackgroundMusic("music/bgm.wav", true);
    audio()->pauseBackgroundMusic();
    // The track was paused by its own call first, so resumeAll(true) has nothing to bring back.
    audio()->pauseAll();
    audio()->resumeAll(true);
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
}

TEST_F(AudioEngineTest, WithoutAnAudioDeviceTheEngineStaysSilent) {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_FALSE(audio()->openDevice());
    EXPECT_FALSE(audio()->hasDevice());
    EXPECT_EQ(logs_.count("sound stays silent"), 1u) << ::testing::PrintToString(logs_.lines());
    audio()->playEffect("music/clickbutton.wav");
    // The table includes steps that must report a playing track, so the state is kept even when no
    // sound can come out.
    expectMusicSequence();
}

}  // namespace
