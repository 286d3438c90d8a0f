#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/base/geometry.h"

// Scripted touches, back-key presses and trips to the background by frame,
// for checks without a person: one per line, "FRAME down X Y", "FRAME move X
// Y", "FRAME up X Y", "FRAME back", "FRAME background" or "FRAME foreground",
// X and Y in design coordinates, frames counted from 0. Empty lines and lines
// starting with # are skipped.
class InputScript {
public:
    // What the host does when its window is minimised and restored; a
    // scripted trip to the background goes the same way.
    struct LifeCycle {
        std::function<void()> background;
        std::function<void()> foreground;
    };

    // False, with "FILE:LINE: what" in `error`, when the file cannot be read
    // or a line is not one of the above.
    bool load(const std::string& path, std::string& error);
    // Hands the director what the script gives for this frame, in the
    // file's order; background and foreground run at once, as a window's
    // events do before the frame's touches are dispatched.
    void queueFrame(unsigned long frame, const LifeCycle& host) const;

private:
    enum class Kind { Down, Move, Up, Back, Background, Foreground };
    struct Step {
        Kind kind;
        engine::Point at;
    };
    std::multimap<unsigned long, Step> steps_;
};
