#pragma once

#include <map>
#include <string>

struct _FcConfig;

namespace engine {

// Finds the font file that draws a face name, as Linux programs find fonts:
//   1. a font the game ships as "fonts/<name>.ttf" on the search path;
//   2. through fontconfig, the design's face for the name (Liberation Sans for
//      "Arial", the name itself for any other);
//   3. else the installed sans-serif face fontconfig ranks first that has every
//      printable ASCII glyph.
// Each name is looked up in fontconfig once. A stand-in is logged once, naming its file; a
// name nothing can draw is logged once too, and its texts draw nothing.
class FontResolver {
public:
    // The resolver over the system's fontconfig set-up.
    static FontResolver* getInstance();

    // A resolver over a fontconfig file of its own ("" for the system's).
    explicit FontResolver(const std::string& configFile = "");
    ~FontResolver();
    FontResolver(const FontResolver&) = delete;
    FontResolver& operator=(const FontResolver&) = delete;

    // The font file's full path for a face name; "" when there is none.
    std::string pathFor(const std::string& name);

    // The face a name is designed to be drawn with.
    static std::string designFace(const std::string& name);

private:
    std::string lookUpInstalled(const std::string& name);

    _FcConfig* config_ = nullptr;
    // What fontconfig gave for each name asked so far.
    std::map<std::string, std::string> installed_;
};

}  // namespace engine
