/*
 * Plays sound through SDL_mixer: effects on a growing pool of channels, music on a stream of its
 * own. An effect has to be loaded before it is played, since playing only looks up the decoded
 * chunk by path. The music handle is non-null only while a track is held, and stopping or
 * replacing music relies on that. Opening starts SDL audio before the mixer, and the destructor
 * releases sounds first, then the mixer, then SDL audio.
 */
#include "engine/platform/sdl_audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "engine/base/log.h"

namespace engine {

namespace {

// Enough for every candy of a board popping in the same frame; more are added
// when they are all busy.
constexpr int kInitialChannels = 32;

}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("AudioEngine: no audio (%s); sound stays silent", SDL_GetError());
        return nullptr;
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
        log("AudioEngine: no audio device (%s); sound stays silent", Mix_GetError());
        // No device exists yet whose destructor would undo the SDL start, so it is undone here.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // A missing MP3 decoder is only logged; the device still opens for other formats.
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) log("AudioEngine: no MP3 decoder (%s)", Mix_GetError());
    std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice());
    device->channels_ = Mix_AllocateChannels(kInitialChannels);
    return device;
}

SdlAudioDevice::~SdlAudioDevice() {
    // Playback stops before the chunks are freed, and they are freed while the mixer is still
    // open.
    Mix_HaltChannel(-1);
    stopMusic();
    for (auto& [path, chunk] : effects_) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioDevice::loadEffect(const std::string& path) {
    if (effects_.count(path)) return true;
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    // The file is closed here: SDL_mixer leaves it open when it knows no
    // decoder for the data.
    Mix_Chunk* chunk = file ? Mix_LoadWAV_RW(file, 0) : nullptr;
    if (file) SDL_RWclose(file);
    if (!chunk) {
        log("AudioEngine: cannot decode the sound %s (%s)", path.c_str(), Mix_GetError());
        return false;
    }
    effects_[path] = chunk;
    return true;
}

void SdlAudioDevice::playEffect(const std::string& path, bool loop, float pan, float gain) {
    auto it = effects_.find(path);
    // A path that was never loaded, or failed to load, is silently skipped.
    if (it == effects_.end()) return;
    int channel = Mix_PlayChannel(-1, it->second, loop ? -1 : 0);
    if (channel < 0) {
        // With every channel busy the pool doubles, 32 to 64 for instance, and the sounds already
        // playing go on. It never shrinks.
        channels_ = Mix_AllocateChannels(channels_ * 2);
        channel = Mix_PlayChannel(-1, it->second, loop ? -1 : 0);
        if (channel < 0) return;
    }
    // SDL_mixer has no pitch control; the game only ever asks for 1.0.
    Mix_Volume(channel, static_cast<int>(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    float p = std::clamp(pan, -1.0f, 1.0f);
    // Panning only lowers the far side: -0.5 gives left 255 and right 127, while 0 leaves both at
    // 255.
    Mix_SetPanning(channel, static_cast<Uint8>(255 * std::min(1.0f, 1 - p)),
                   static_cast<Uint8>(255 * std::min(1.0f, 1 + p)));
}

void SdlAudioDevice::stopEffects() { Mix_HaltChannel(-1); }

int SdlAudioDevice::playingEffects() const { return Mix_Playing(-1); }

bool SdlAudioDevice::playMusic(const std::string& path, bool loop) {
    stopMusic();
    music_ = Mix_LoadMUS(path.c_str());
    if (!music_) {
        log("AudioEngine: cannot decode the music %s (%s)", path.c_str(), Mix_GetError());
        return false;
    }
    // Music counts plays, so 1 means once; effect channels count repeats, where 0 means once.
    if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0) {
        log("AudioEngine: cannot play the music %s (%s)", path.c_str(), Mix_GetError());
        stopMusic();
        return false;
    }
    return true;
}

void SdlAudioDevice::pauseMusic() { Mix_PauseMusic(); }

void SdlAudioDevice::resumeMusic() { Mix_ResumeMusic(); }

void SdlAudioDevice::stopMusic() {
    if (!music_) return;
    Mix_HaltMusic();
    Mix_FreeMusic(music_);
    music_ = nullptr;
}

// SDL_mixer still reports paused music as playing, hence the separate check.
bool SdlAudioDevice::isMusicPlaying() const { return music_ && Mix_PlayingMusic() && !Mix_PausedMusic(); }

}  // namespace engine
