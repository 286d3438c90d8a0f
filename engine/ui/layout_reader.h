#pragma once

#include <cstddef>
#include <string>

namespace engine {
class Node;
}

namespace engine::ui {

class Timeline;

// Reads our layout files (JSON; the format is in assets/README.md, "Layout
// files"): one node tree and at most one timeline a file. Pictures load
// through the texture cache, with its fallback for a missing one.
//
// What it reads is checked: a file that cannot be read, is not JSON, names
// an unknown node type or holds a bad field gives one log line naming the
// file and the fault, and an empty node or timeline, or the part of the tree
// read before the fault. Nothing is thrown.
//
// A file is read and parsed once: later builds from the same file (the name
// resolving to the same path through the search path, the file unchanged)
// read nothing, and a fault of the file is logged at its first build only.
// A file that could not be read at that moment (a descriptor limit, an I/O
// error) is told once and read again at its next use.
// Files over the size or depth bounds (BoundedInput) are not parsed at all.
class LayoutReader {
public:
    // The tree, autoreleased and not in any scene; never null.
    static Node* createNode(const std::string& path);
    // The file's timeline, autoreleased and not running; never null. Run it
    // on the root built from the same file.
    static Timeline* createTimeline(const std::string& path);

    // The same from the file's text; `fileName` stands for the file in log lines.
    static Node* createNodeFromString(const std::string& text, const std::string& fileName);
    static Timeline* createTimelineFromString(const std::string& text, const std::string& fileName);
    // Whether building the file's tree met a fault (told in the log already),
    // or the file is missing or could not be read: its nodes may be absent
    // without another word.
    static bool isFaulty(const std::string& path);
    // The same for its timeline: its events may be absent without another word.
    static bool isTimelineFaulty(const std::string& path);

    // Trees nest at most this deep.
    static constexpr int kMaxDepth = 64;
    static constexpr int kMaxDuration = 100000;
    static constexpr float kMaxSpeed = 100;
    static constexpr float kMaxFontSize = 256;
    static constexpr size_t kMaxText = 1024;
    static constexpr int kMaxCell = 4096;
};

}  // namespace engine::ui
