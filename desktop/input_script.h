#pragma once

#include <map>
#include <string>

#include "engine/base/geometry.h"

// Scripted touches and back-key presses by frame, for checks without a
// person: one per line, "FRAME down X Y", "FRAME move X Y", "FRAME up X Y" or
// "FRAME back", X and Y in design coordinates, frames counted from 0. Empty
// lines and lines starting with # are skipped.
class InputScript {
public:
    // False, with "FILE:LINE: what" in `error`, when the file cannot be read
    // or a line is not one of the above.
    bool load(const std::string& path, std::string& error);
    // Hands the director what the script gives for this frame.
    void queueFrame(unsigned long frame) const;

private:
    enum class Kind { Down, Move, Up, Back };
    struct Step {
        Kind kind;
        engine::Point at;
    };
    std::multimap<unsigned long, Step> steps_;
};
