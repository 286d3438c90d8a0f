#pragma once

#include <string>

#include "engine/scene/layer.h"

namespace cache {

// The one place that plays sound. Callers name a sound by number; the
// player's switches (data::User) are read at every call, so a change in the
// settings takes effect at the next sound.
class Music : public engine::Layer {
public:
    // The folder of every sound file.
    static const std::string prefix;

    // Created on first use and never destroyed.
    static Music* getInstance();

    // 1 button click, 2 stage lost, 3 bomb, 4 candy, 5 stage cleared; any
    // other number plays the folder alone, which is silent.
    void playEffect(int n);
    // 0 the menus' track, 1 the play track, looping; replaces what plays.
    // Does nothing while music is switched off (music already playing goes on).
    void playBGM(int n);
    void pauseBGM();
    // Only while music is switched on: music paused by switching it off
    // stays paused when a game resumes.
    void resumeBGM();
    // The app leaves the screen: nothing sounds until resumeAll().
    void pauseAll();
    // Back on screen: effects play again; the music resumes only while music
    // is switched on (a track that a scene paused stays paused).
    void resumeAll();

    // File names by number; "" for a number without a sound.
    static std::string getSoundEffectStringByEnum(int n);
    static std::string getBGMStringByEnum(int n);

private:
    Music() = default;
};

}  // namespace cache
