/*
 * Plays key frames and named events on a node tree at whole frames. startWithTarget binds the
 * tracks to nodes, play picks the range, and step turns time into single-frame advances that set
 * the pose and then fire events. Callbacks may call play or stop in the middle of a step;
 * generation_ changes on both, which tells the running step to end.
 */
#include "engine/ui/timeline.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/scene/node.h"
#include "engine/ui/layout_reader.h"

namespace engine::ui {

namespace {

// Float steps of 1/60 s times 60 land a hair under one frame.
constexpr double kFrameSlack = 1e-6;

// "panel/title" looks up "panel", then "title" below it. An empty path gives the root, and a
// missing name ends the walk with null.
Node* findByPath(Node* root, const std::string& path) {
    Node* node = root;
    size_t from = 0;
    while (node && from < path.size()) {
        size_t slash = path.find('/', from);
        if (slash == std::string::npos) slash = path.size();
        node = node->getChildByName(path.substr(from, slash - from));
        from = slash + 1;
    }
    return node;
}

}  // namespace

Timeline* Timeline::create() { return createAutoreleased<Timeline>(); }

// play clamps to this value, so the duration has to be set before it.
void Timeline::setDuration(int lastFrame) { duration_ = std::max(0, lastFrame); }

// Key frames must come sorted by frame, since apply searches them by halves. The node is looked up
// only in bind, when the timeline starts.
void Timeline::addTrack(const std::string& nodePath, Property property, std::vector<KeyFrame> keyFrames) {
    Track track;
    track.path = nodePath;
    track.property = property;
    track.keyFrames = std::move(keyFrames);
    tracks_.push_back(std::move(track));
}

// Keeps events sorted for fireEvents; those on the same frame stay in the order they were added.
void Timeline::addFrameEvent(int frame, const std::string& name) {
    auto at = std::upper_bound(events_.begin(), events_.end(), frame,
                               [](int f, const FrameEvent& e) { return f < e.frame; });
    events_.insert(at, FrameEvent{frame, name});
}

void Timeline::setSpeed(float speed) { speed_ = speed; }

// A reversed range shrinks to its start, so 30 to 10 becomes 30 to 30: without a loop it shows
// that pose and does not play. Events on the start frame do not fire here.
void Timeline::play(int startFrame, int endFrame, bool loop) {
    start_ = std::clamp(startFrame, 0, duration_);
    end_ = std::clamp(endFrame, 0, duration_);
    if (end_ < start_) end_ = start_;
    loop_ = loop;
    current_ = start_;
    pending_ = 0;
    started_ = true;
    playing_ = loop || end_ > start_;
    ++generation_;
    // Called from a frame event the step in progress simply ends; from
    // anywhere else the next step is the new range's time 0.
    if (!stepping_) skipStep_ = true;
    applyPose();
}

bool Timeline::hasFrameEvent(const std::string& name) const {
    return std::any_of(events_.begin(), events_.end(), [&name](const FrameEvent& e) { return e.name == name; });
}

void Timeline::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    bind();
    skipStep_ = true;
    if (started_) applyPose();
}

void Timeline::stop() {
    for (Track& track : tracks_) {
        track.node = nullptr;
        track.held = nullptr;
    }
    ++generation_;
    Action::stop();
}

void Timeline::bind() {
    for (Track& track : tracks_) {
        Node* node = findByPath(target_, track.path);
        // When the layout file is known to be faulty, its missing nodes have been accounted for in
        // the log, so this line is left out.
        if (!node && (layoutFile_.empty() || !LayoutReader::isFaulty(layoutFile_))) {
            log("Timeline: no node \"%s\" below the root \"%s\", its key frames are skipped", track.path.c_str(),
                target_->getName().c_str());
        }
        track.node = node;
        // The root is not held: it holds the timeline through its actions.
        track.held = node != target_ ? node : nullptr;
    }
}

void Timeline::step(float dt) {
    if (!target_) return;
    if (skipStep_) {
        skipStep_ = false;
        return;
    }
    if (!playing_) return;
    // A callback may drop the last outside reference to the timeline while the loop still runs.
    RefPtr<Timeline> keep(this);
    pending_ += static_cast<double>(dt) * kFramesPerSecond * speed_;
    stepping_ = true;
    // Frames are taken one by one, so a long step skips no events: 0.05 s at speed 1 advances
    // three frames. The remainder waits in pending_ for the next step.
    while (playing_ && pending_ >= 1 - kFrameSlack) {
        pending_ = std::max(0.0, pending_ - 1);
        if (!advanceFrame()) break;
    }
    stepping_ = false;
}

// Wrapping takes a frame of its own: a loop over 0 to 3 shows 0, 1, 2, 3, 0, a period of four. The
// wrap fires no events.
bool Timeline::advanceFrame() {
    if (current_ >= end_) {
        // Only a looped range is still playing here.
        current_ = start_;
        applyPose();
        return true;
    }
    ++current_;
    applyPose();
    // Cleared before the events fire, so a callback on the last frame can call play without being
    // undone here.
    if (current_ == end_ && !loop_) playing_ = false;
    return fireEvents(current_);
}

bool Timeline::fireEvents(int frame) {
    auto range = std::equal_range(events_.begin(), events_.end(), FrameEvent{frame, ""},
                                  [](const FrameEvent& a, const FrameEvent& b) { return a.frame < b.frame; });
    if (range.first == range.second || !callback_) return true;
    // Copied because a callback may add events and so move the list's storage.
    std::vector<FrameEvent> reached(range.first, range.second);
    unsigned generation = generation_;
    for (const FrameEvent& event : reached) {
        auto callback = callback_;  // the callback may replace itself
        callback(event);
        // After play or stop the remaining events of this frame belong to the old run and are
        // dropped.
        if (generation != generation_ || !target_) return false;
    }
    return true;
}

void Timeline::applyPose() {
    if (!target_) return;
    for (const Track& track : tracks_) {
        if (track.node) apply(track);
    }
}

// Before the first key its value holds, and after the last key the last one does. Between keys at
// 10 and 20 with x 0 and 100, frame 15 gives t 0.5 and x 50. Visible does not blend but keeps the
// earlier key.
void Timeline::apply(const Track& track) const {
    const auto& keys = track.keyFrames;
    if (keys.empty()) return;
    auto next = std::upper_bound(keys.begin(), keys.end(), current_,
                                 [](int f, const KeyFrame& k) { return f < k.frame; });
    KeyFrame value;
    if (next == keys.begin()) {
        value = keys.front();
    } else if (next == keys.end() || track.property == Property::Visible) {
        value = *(next - 1);
    } else {
        const KeyFrame& a = *(next - 1);
        const KeyFrame& b = *next;
        // The search puts b strictly after the current frame and a at or before it, so the divisor
        // is above zero even with duplicate keys.
        float t = static_cast<float>(current_ - a.frame) / static_cast<float>(b.frame - a.frame);
        value.x = a.x + (b.x - a.x) * t;
        value.y = a.y + (b.y - a.y) * t;
    }
    Node* node = track.node;
    switch (track.property) {
        case Property::Position:
            node->setPosition(value.x, value.y);
            break;
        case Property::Scale:
            node->setScaleX(value.x);
            node->setScaleY(value.y);
            break;
        case Property::Rotation:
            node->setRotation(value.x);
            break;
        case Property::Opacity:
            // Clamped before the cast, as a value outside 0 to 255 would wrap around in a byte.
            node->setOpacity(static_cast<unsigned char>(std::lround(std::clamp(value.x, 0.0f, 255.0f))));
            break;
        case Property::Visible:
            node->setVisible(value.x != 0);
            break;
    }
}

}  // namespace engine::ui
