#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// The one gate every reader of nesting files (property lists: the settings,
// particle files, the picture and table lists; layout files) passes its
// bytes through before its parser runs.
//
// The parsers recurse as deep as their input nests, and so do the frees of
// what they built: a file of a few hundred kilobytes nested tens of thousands
// deep exhausts the stack (the main thread keeps about 1 MiB once the Java VM
// is up), or becomes a document hundreds of times its size. So the bounds are
// checked here, on the raw bytes, in one pass each, before any parse: size,
// nesting depth, and for property lists the integers' width and a binary
// list's object graph.
class BoundedInput {
public:
    // No file of ours comes near it.
    static constexpr size_t kMaxFileBytes = 1 << 20;

    // Why a file could not be read; a read that failed is not damage (the
    // file may read well next time: a descriptor limit, an I/O error).
    enum class Read { Ok, Missing, TooLarge, Unreadable };
    struct FileBytes {
        Read status = Read::Missing;
        std::string bytes;
        // What the system said, for a line (Missing, Unreadable).
        std::string reason;
    };
    // The whole file at `path`, read only when it holds at most `maxBytes`.
    static FileBytes readFile(const std::string& path, size_t maxBytes = kMaxFileBytes);

    // A property list (XML or binary) within bounds: values nest at most
    // `maxDepth` deep, integers fit 64 bits, and a binary list unfolds (its
    // shared objects counted each time they are reached) into at most
    // `maxValues` values, `maxItems` in one container, and refers to itself
    // nowhere. "" when it holds, else the fault. Bytes that are no property
    // list at all are left to the parser.
    static std::string checkPropertyList(std::string_view bytes, int maxDepth, size_t maxValues, size_t maxItems);
    // JSON within bounds: arrays and objects nest at most `maxDepth` deep.
    static std::string checkJson(std::string_view bytes, int maxDepth);

    // The faults' texts, for the readers that check the same bounds again on
    // what they convert.
    static std::string tooDeep(int maxDepth);
    static std::string tooLarge();
};

}  // namespace engine
