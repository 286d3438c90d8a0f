/*
 * Turns sound numbers into paths under the music folder and hands them to the audio engine after
 * asking the player's switches. Starting and resuming depend on the switches while pausing does
 * not, so a pause is passed on whatever the settings say.
 */
#include "cache/music.h"

#include "data/user.h"
#include "engine/platform/audio_engine.h"

namespace cache {

const std::string Music::prefix = "music";

namespace {

// An empty file name gives "music/".
std::string pathOf(const std::string& file) { return Music::prefix + "/" + file; }

}  // namespace

Music* Music::getInstance() {
    static Music* instance = [] {
        auto* music = new Music();
        music->init();
        return music;
    }();
    return instance;
}

// The numbers are not those of getBGMStringByEnum(): bgm.mp3 is 6 here and 1 there.
std::string Music::getSoundEffectStringByEnum(int n) {
    switch (n) {
        case 0: return "gateway.mp3";
        case 1: return "clickbutton.wav";
        case 2: return "gameover.wav";
        case 3: return "fishbomb.wav";
        case 4: return "pressfish.wav";
        case 5: return "gamewin.wav";
        case 6: return "bgm.mp3";
        default: return "";
    }
}

std::string Music::getBGMStringByEnum(int n) {
    switch (n) {
        case 0: return "gateway.mp3";
        case 1: return "bgm.mp3";
        default: return "";
    }
}

void Music::playEffect(int n) {
    if (!data::User::getInstance()->getSoundEffect()) return;
    engine::AudioEngine::getInstance()->playEffect(pathOf(getSoundEffectStringByEnum(n)), false, 1.0f, 0.0f, 1.0f);
}

void Music::playBGM(int n) {
    if (!data::User::getInstance()->getBGM()) return;
    engine::AudioEngine::getInstance()->playBackgroundMusic(pathOf(getBGMStringByEnum(n)), true);
}

void Music::pauseBGM() { engine::AudioEngine::getInstance()->pauseBackgroundMusic(); }

void Music::resumeBGM() {
    if (!data::User::getInstance()->getBGM()) return;
    engine::AudioEngine::getInstance()->resumeBackgroundMusic();
}

void Music::pauseAll() { engine::AudioEngine::getInstance()->pauseAll(); }

// The switch is passed on instead of checked here, since effects must resume even with music off.
void Music::resumeAll() { engine::AudioEngine::getInstance()->resumeAll(data::User::getInstance()->getBGM()); }

}  // namespace cache
