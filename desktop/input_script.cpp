/*
 * Reads a script into steps keyed by frame number, then replays the steps of one frame at a time.
 * load() checks each line in full and stops at the first bad one. queueFrame() looks up the exact
 * frame, so the steps of a frame that is not asked for are passed over. Touches and the back key
 * go into the director's queue, while the other steps call the host directly.
 */
#include "input_script.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/runtime/director.h"

// Steps are added to those already held: a second load merges with the first, and after a failure
// the steps of the lines before the bad one remain.
bool InputScript::load(const std::string& path, std::string& error) {
    // With an error code the folder check does not throw for a missing path; it gives false and
    // the open below reports the problem.
    std::error_code ignored;
    // A folder opens as an empty stream: it would run as a script with no step.
    if (std::filesystem::is_directory(path, ignored)) {
        error = path + ": is a folder, not an input script";
        return false;
    }
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    std::string line;
    // Skipped lines are counted too, so the number in a message matches the line in the file.
    for (int number = 1; std::getline(in, line); ++number) {
        std::istringstream words(line);
        std::string first;
        if (!(words >> first) || first[0] == '#') continue;
        auto fail = [&](const std::string& what) {
            error = path + ":" + std::to_string(number) + ": " + what + ": \"" + line + "\"";
            return false;
        };
        std::istringstream frameText(first);
        unsigned long frame = 0;
        std::string action;
        // Reading into an unsigned number accepts "-1" and wraps it, hence the test for the sign.
        // The eof test rejects "12x", where reading stops before the x.
        if (first[0] == '-' || !(frameText >> frame) || !frameText.eof() || !(words >> action)) {
            return fail("expected FRAME and down, move, up, press, release, back, background, foreground or resize");
        }
        Step step{Kind::Back, {}};
        if (action == "back") {
            step.kind = Kind::Back;
        } else if (action == "background") {
            step.kind = Kind::Background;
        } else if (action == "foreground") {
            step.kind = Kind::Foreground;
        } else if (action == "down" || action == "move" || action == "up" || action == "press" ||
                   action == "release") {
            step.kind = action == "down"    ? Kind::Down
                        : action == "move"  ? Kind::Move
                        : action == "up"    ? Kind::Up
                        : action == "press" ? Kind::Press
                                            : Kind::Release;
            if (!(words >> step.at.x >> step.at.y)) return fail("expected X Y after " + action);
        } else if (action == "resize") {
            step.kind = Kind::Resize;
            // The range is tested before the casts so that the values fit an int. A width of 640.5
            // fails because its cast gives 640.
            if (!(words >> step.at.x >> step.at.y) || step.at.x < 1 || step.at.y < 1 || step.at.x > 16384 ||
                step.at.y > 16384 || step.at.x != static_cast<int>(step.at.x) || step.at.y != static_cast<int>(step.at.y)) {
                return fail("expected a width and a height of 1 to 16384 pixels after resize");
            }
        } else {
            return fail("unknown action " + action);
        }
        std::string extra;
        if (words >> extra) return fail("unexpected " + extra);
        // A multimap keeps equal keys in the order they were inserted, which is what preserves the
        // file's order within a frame.
        steps_.emplace(frame, step);
    }
    return true;
}

// Changes nothing in the script, so asking for the same frame twice replays its steps. A frame
// without steps gives an empty range.
void InputScript::queueFrame(unsigned long frame, const Host& host) const {
    auto* director = engine::Director::getInstance();
    auto [begin, end] = steps_.equal_range(frame);
    for (auto it = begin; it != end; ++it) {
        const Step& step = it->second;
        switch (step.kind) {
            case Kind::Down: director->queueTouch(engine::TouchPhase::Began, step.at); break;
            case Kind::Move: director->queueTouch(engine::TouchPhase::Moved, step.at); break;
            case Kind::Up: director->queueTouch(engine::TouchPhase::Ended, step.at); break;
            case Kind::Back:
                // One script step stands for a whole key press, so both events are queued in the
                // same frame.
                director->queueKey(engine::KeyCode::Back, true);
                director->queueKey(engine::KeyCode::Back, false);
                break;
            case Kind::Background:
                // Calling an empty std::function throws, so a step whose callback the host left
                // unset is skipped.
                if (host.background) host.background();
                break;
            case Kind::Foreground:
                if (host.foreground) host.foreground();
                break;
            case Kind::Resize:
                // The casts lose nothing, as load() accepts only whole sizes.
                if (host.resize) host.resize(static_cast<int>(step.at.x), static_cast<int>(step.at.y));
                break;
            case Kind::Press:
                if (host.press) host.press(step.at.x, step.at.y);
                break;
            case Kind::Release:
                if (host.release) host.release(step.at.x, step.at.y);
                break;
        }
    }
}
