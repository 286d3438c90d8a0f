#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/action/action.h"
#include "engine/base/ref.h"

namespace engine::ui {

// A frame event reached while a timeline plays.
struct FrameEvent {
    int frame = 0;
    std::string name;  // may be empty
};

// The animation of a layout file: key frames per node and property, linear
// between key frames, 60 frames a second times a speed factor, and named
// frame events. It runs as an action on the root it was loaded for (the
// nodes are found below it by name path when it starts) and so pauses with
// the root and stops with its cleanup. Running, it shows nothing by itself
// until a play call (the layout keeps its own first pose).
//
// Frame rules: playing a range jumps to its first frame at once, without
// that frame's events; every later frame reached fires its events in file
// order, the last frame of a range played once included; a looped range
// goes from its last frame back to its first without the first frame's
// events. The callback may play another range (which takes over at once),
// remove the root or replace the scene.
class Timeline : public Action {
public:
    static constexpr float kFramesPerSecond = 60;

    enum class Property { Position, Scale, Rotation, Opacity, Visible };
    // x and y for position and scale; x alone for rotation, opacity and
    // visibility (not 0 is visible, shown from its frame to the next key).
    struct KeyFrame {
        int frame = 0;
        float x = 0;
        float y = 0;
    };

    static Timeline* create();
    bool init() { return true; }

    // Building, before the timeline runs (the layout reader does this).
    // The last frame: the timeline covers frames 0 to duration.
    void setDuration(int lastFrame);
    int getDuration() const { return duration_; }
    // `nodePath` names direct children from the root down, separated by "/";
    // "" is the root. Key frames in ascending frame order.
    void addTrack(const std::string& nodePath, Property property, std::vector<KeyFrame> keyFrames);
    void addFrameEvent(int frame, const std::string& name);
    // The layout file it was read from: when that file's tree was told
    // faulty, the nodes its tracks miss go without another word.
    void setLayoutFile(const std::string& path) { layoutFile_ = path; }
    size_t getTrackCount() const { return tracks_.size(); }
    const std::vector<FrameEvent>& getFrameEvents() const { return events_; }
    bool hasFrameEvent(const std::string& name) const;

    // Frames outside 0..duration are brought into it; an end before the
    // start is taken as the start.
    void play(int startFrame, int endFrame, bool loop);
    // From a frame to the last one.
    void play(int startFrame, bool loop) { play(startFrame, duration_, loop); }
    // Shows a frame and holds it.
    void showFrame(int frame) { play(frame, frame, false); }
    bool isPlaying() const { return playing_; }
    bool isLooping() const { return loop_; }
    int getCurrentFrame() const { return current_; }
    int getStartFrame() const { return start_; }
    int getEndFrame() const { return end_; }
    void setSpeed(float speed);
    float getSpeed() const { return speed_; }

    void setFrameEventCallback(std::function<void(const FrameEvent&)> callback) { callback_ = std::move(callback); }

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    // Runs until its node's cleanup.
    bool isDone() const override { return false; }

private:
    struct Track {
        std::string path;
        Property property;
        std::vector<KeyFrame> keyFrames;
        Node* node = nullptr;    // the root, or one of the held nodes below
        RefPtr<Node> held;       // a descendant, kept while bound
    };

    void bind();
    void applyPose();
    void apply(const Track& track) const;
    // Moves one frame on; false when a callback took over (a new play call,
    // or the timeline stopped).
    bool advanceFrame();
    bool fireEvents(int frame);

    int duration_ = 0;
    std::vector<Track> tracks_;
    std::vector<FrameEvent> events_;  // by frame, then file order
    std::function<void(const FrameEvent&)> callback_;
    std::string layoutFile_;

    bool started_ = false;  // a play call has set a frame to show
    bool playing_ = false;
    bool loop_ = false;
    int start_ = 0;
    int end_ = 0;
    int current_ = 0;
    float speed_ = 1;
    double pending_ = 0;     // frames owed
    bool skipStep_ = false;  // the first step after a start counts as time 0
    bool stepping_ = false;
    unsigned generation_ = 0;
};

}  // namespace engine::ui
