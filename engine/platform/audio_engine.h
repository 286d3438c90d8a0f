#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace engine {

class SdlAudioDevice;

// Sound effects and one background-music stream, by asset path. Files are
// decoded when first played. Until openDevice() succeeds the engine is
// silent but keeps its music state, so logic and tests behave the same with
// and without a sound card.
class AudioEngine {
public:
    static AudioEngine* getInstance();

    // Opens the sound card; false (with a log line) when there is none, and
    // the engine stays silent.
    bool openDevice();
    void closeDevice();
    bool hasDevice() const { return device_ != nullptr; }

    // An asset path without a file plays nothing (one log line per path).
    void playEffect(const std::string& path, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                    float gain = 1.0f);

    // Replaces the current track, and plays even while the music is paused.
    void playBackgroundMusic(const std::string& path, bool loop = false);
    void pauseBackgroundMusic();
    // Resumes a paused track; with none, nothing starts.
    void resumeBackgroundMusic();
    void stopBackgroundMusic();
    // A track is playing and can be heard (not while everything is paused).
    bool isBackgroundMusicPlaying() const;

    // The app in the background: the sound card goes quiet (effects stop, the
    // music pauses) and stays quiet until resumeAll(). Calls made meanwhile
    // keep the music's state but play nothing. A second call does nothing.
    void pauseAll();
    // Back from the background: a track that was playing resumes only when
    // `withMusic`, else it stays paused.
    void resumeAll(bool withMusic);
    bool isAllPaused() const { return allPaused_; }
    // Something comes out of the sound card now (false without one).
    bool isAudible() const;

    // What was asked for, in order, while recording (tests).
    struct Call {
        enum class Kind { Effect, PlayMusic, PauseMusic, ResumeMusic, StopMusic, PauseAll, ResumeAll };
        Kind kind;
        std::string path;
        bool loop = false;
        float pitch = 1.0f;
        float pan = 0.0f;
        float gain = 1.0f;
    };
    void setRecording(bool on);
    const std::vector<Call>& recordedCalls() const { return calls_; }
    void clearRecordedCalls() { calls_.clear(); }

    // Tests: closes the device, stops the music, forgets decoded and missing
    // files and the recording.
    void resetForTests();

private:
    AudioEngine();
    ~AudioEngine();
    void record(Call call);
    // The full path of a playable file, or "" (logged once per path).
    std::string resolve(const std::string& path, bool isMusic);

    enum class Music { None, Playing, Paused };

    std::unique_ptr<SdlAudioDevice> device_;
    Music music_ = Music::None;
    std::set<std::string> unplayable_;
    bool allPaused_ = false;
    bool recording_ = false;
    std::vector<Call> calls_;
};

}  // namespace engine
