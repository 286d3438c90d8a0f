#pragma once

#include <memory>
#include <string>
#include <unordered_map>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

// The sound card through SDL_mixer: decoded effects kept by path, any number
// of them at once, and one music stream. Paths are full file paths.
class SdlAudioDevice {
public:
    // Null (with a log line saying why) when no audio device opens.
    static std::unique_ptr<SdlAudioDevice> open();
    ~SdlAudioDevice();
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // Decodes the file once; false (with a log line) when it cannot be.
    bool loadEffect(const std::string& path);
    void playEffect(const std::string& path, bool loop, float pan, float gain);
    void stopEffects();
    // Effects sounding now.
    int playingEffects() const;

    // Replaces the stream; false (with a log line) when the file cannot be decoded.
    bool playMusic(const std::string& path, bool loop);
    void pauseMusic();
    void resumeMusic();
    void stopMusic();
    bool isMusicPlaying() const;

private:
    SdlAudioDevice() = default;

    std::unordered_map<std::string, Mix_Chunk*> effects_;
    Mix_Music* music_ = nullptr;
    int channels_ = 0;
};

}  // namespace engine
