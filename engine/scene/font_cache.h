#pragma once

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <utility>

struct _TTF_Font;

namespace engine {

// One open TrueType font per file and point size, shared by every label that
// draws with it, so that its glyph cache stays warm. Fonts stay open for the
// life of the process.
//
// A font that cannot be used is remembered and logged once for its file,
// whatever the sizes and labels that ask for it: a file that does not open,
// and a file cut short (its table directory points past its end, so glyphs
// would go missing without a word from the font library). A font name that
// resolves to no file is logged once too. A file that cannot be read at that
// moment (a descriptor limit, an I/O error) is no damage: it is told once
// and opened again at the next request.
class FontCache {
public:
    static FontCache* getInstance();

    // The font of a full path at a size in points (at least 1); null when
    // the font library or the file cannot be used.
    _TTF_Font* getFont(const std::string& path, int pointSize);
    // A label asked for a font that no file holds: one line per name.
    void reportMissing(const std::string& fontName);

    // How many times a font was opened: once per distinct file and size.
    size_t getOpenCount() const { return opens_; }

private:
    bool usable(const std::string& path);

    std::map<std::pair<std::string, int>, _TTF_Font*> fonts_;
    // Files already checked, and of them those that cannot be used.
    std::set<std::string> checked_;
    std::set<std::string> failed_;
    std::set<std::string> missingNames_;
    // Files that could not be read at some moment (told once; tried again).
    std::set<std::string> unreadable_;
    size_t opens_ = 0;
};

}  // namespace engine
