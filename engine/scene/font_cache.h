#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <utility>

struct _TTF_Font;

namespace engine {

// One open TrueType font per file and point size, shared by every label that
// draws with it, so that its glyph cache stays warm. Fonts stay open for the
// life of the process; a font that cannot be opened is remembered as such and
// logged once.
class FontCache {
public:
    static FontCache* getInstance();

    // The font of a full path at a size in points (at least 1); null when
    // the font library or the file cannot be opened.
    _TTF_Font* getFont(const std::string& path, int pointSize);

    // How many times a font was opened: once per distinct file and size.
    size_t getOpenCount() const { return opens_; }

private:
    std::map<std::pair<std::string, int>, _TTF_Font*> fonts_;
    size_t opens_ = 0;
};

}  // namespace engine
