/*
 * Plays effects and one music track through an SDL device, while music_ and allPaused_ keep track
 * of what should be heard, with or without a device. Requests are recorded before anything else,
 * so even those that play nothing show up. Sound paths go through resolve(), and one that fails
 * stays in unplayable_ until resetForTests().
 */
#include "engine/platform/audio_engine.h"

#include "engine/base/log.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/sdl_audio_device.h"

namespace engine {

AudioEngine* AudioEngine::getInstance() {
    static AudioEngine instance;
    return &instance;
}

AudioEngine::AudioEngine() = default;

AudioEngine::~AudioEngine() = default;

bool AudioEngine::openDevice() {
    if (!device_) device_ = SdlAudioDevice::open();
    return device_ != nullptr;
}

void AudioEngine::closeDevice() {
    device_.reset();
    music_ = Music::None;
    allPaused_ = false;
}

void AudioEngine::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) {
    record({Call::Kind::Effect, path, loop, pitch, pan, gain});
    // Resolved even when nothing can sound, so a missing file is still logged and remembered.
    std::string file = resolve(path, false);
    if (!file.empty() && device_ && !allPaused_) device_->playEffect(file, loop, pan, gain);
}

void AudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    record({Call::Kind::PlayMusic, path, loop});
    std::string file = resolve(path, true);
    if (file.empty()) {
        // The new track replaces the old one even when it cannot play.
        if (device_) device_->stopMusic();
        music_ = Music::None;
        return;
    }
    if (device_ && !device_->playMusic(file, loop)) {
        // resolve() tries out effects only, so music the device rejects is marked here.
        unplayable_.insert(path);
        music_ = Music::None;
        return;
    }
    // Ready to go on when the app comes back.
    if (device_ && allPaused_) device_->pauseMusic();
    music_ = Music::Playing;
}

void AudioEngine::pauseBackgroundMusic() {
    record({Call::Kind::PauseMusic, ""});
    if (music_ != Music::Playing) return;
    if (device_) device_->pauseMusic();
    music_ = Music::Paused;
}

void AudioEngine::resumeBackgroundMusic() {
    record({Call::Kind::ResumeMusic, ""});
    if (music_ != Music::Paused) return;
    // While everything is paused only the state changes; resumeAll(true) then starts the sound.
    if (device_ && !allPaused_) device_->resumeMusic();
    music_ = Music::Playing;
}

void AudioEngine::stopBackgroundMusic() {
    record({Call::Kind::StopMusic, ""});
    if (device_) device_->stopMusic();
    music_ = Music::None;
}

bool AudioEngine::isBackgroundMusicPlaying() const {
    // The device is asked too, because a track can run out while music_ still says Playing.
    return music_ == Music::Playing && !allPaused_ && (!device_ || device_->isMusicPlaying());
}

void AudioEngine::pauseAll() {
    record({Call::Kind::PauseAll, ""});
    if (allPaused_) return;
    allPaused_ = true;
    if (!device_) return;
    // Effects are cut off for good; only the music is held for resumeAll().
    device_->stopEffects();
    device_->pauseMusic();
}

void AudioEngine::resumeAll(bool withMusic) {
    record({Call::Kind::ResumeAll, "", withMusic});
    if (!allPaused_) return;
    allPaused_ = false;
    if (music_ != Music::Playing) return;
    if (!withMusic) {
        // Turns into an ordinary pause, so a later resumeBackgroundMusic() can pick the track up.
        music_ = Music::Paused;
        return;
    }
    if (device_) device_->resumeMusic();
}

bool AudioEngine::isAudible() const { return device_ && (device_->playingEffects() > 0 || device_->isMusicPlaying()); }

void AudioEngine::setRecording(bool on) {
    recording_ = on;
    // Switching off discards the list, so read recordedCalls() first.
    if (!on) calls_.clear();
}

void AudioEngine::resetForTests() {
    device_.reset();
    music_ = Music::None;
    allPaused_ = false;
    unplayable_.clear();
    recording_ = false;
    calls_.clear();
}

void AudioEngine::record(Call call) {
    if (recording_) calls_.push_back(std::move(call));
}

std::string AudioEngine::resolve(const std::string& path, bool isMusic) {
    if (unplayable_.count(path)) return "";
    std::string file = FileUtils::getInstance()->fullPathForFilename(path);
    if (file.empty()) {
        log("AudioEngine: no sound file \"%s\"; nothing plays", path.c_str());
    } else if (device_ && !isMusic && !device_->loadEffect(file)) {
        file.clear();
    }
    // Catches missing files and effects the device could not load. Without a device an effect is
    // not loaded, so only its existence is checked.
    if (file.empty()) unplayable_.insert(path);
    return file;
}

}  // namespace engine
