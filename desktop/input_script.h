#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/base/geometry.h"

// Scripted touches, back-key presses, trips to the background and window
// sizes by frame, for checks without a person: one per line, "FRAME down X
// Y", "FRAME move X Y", "FRAME up X Y" (X and Y in design coordinates),
// "FRAME press X Y", "FRAME release X Y" (the mouse button at a pixel of the
// window, origin top-left), "FRAME back", "FRAME background", "FRAME
// foreground" or "FRAME resize W H" (the window's new size in pixels), frames
// counted from 0. Empty lines and lines starting with # are skipped.
class InputScript {
public:
    // What the host does with its window's events; the scripted steps go the
    // same way.
    struct Host {
        std::function<void()> background;
        std::function<void()> foreground;
        std::function<void(int width, int height)> resize;
        std::function<void(float x, float y)> press;
        std::function<void(float x, float y)> release;
    };

    // False, with "FILE:LINE: what" in `error`, when the file cannot be read
    // or a line is not one of the above.
    bool load(const std::string& path, std::string& error);
    // Hands the director what the script gives for this frame, in the
    // file's order; the host's steps run at once, as a window's events do
    // before the frame's touches are dispatched.
    void queueFrame(unsigned long frame, const Host& host) const;

private:
    enum class Kind { Down, Move, Up, Press, Release, Back, Background, Foreground, Resize };
    struct Step {
        Kind kind;
        engine::Point at;
    };
    std::multimap<unsigned long, Step> steps_;
};
