#include "engine/scene/font_resolver.h"

#include <fontconfig/fontconfig.h>
#include <unistd.h>

#include "engine/base/log.h"
#include "engine/platform/file_utils.h"

namespace engine {

namespace {

const FcChar8* fc(const std::string& text) { return reinterpret_cast<const FcChar8*>(text.c_str()); }

// Every text the game draws lies in printable ASCII: a face that misses any of
// it would leave holes in words.
FcCharSet* printableAscii() {
    static FcCharSet* set = [] {
        FcCharSet* s = FcCharSetCreate();
        for (FcChar32 c = 0x20; c <= 0x7e; ++c) FcCharSetAddChar(s, c);
        return s;
    }();
    return set;
}

bool hasFamily(FcPattern* font, const std::string& family) {
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
        if (FcStrCmpIgnoreCase(name, fc(family)) == 0) return true;
    }
    return false;
}

struct Face {
    std::string file;
    std::string family;
};

// A face the font library can draw with: scalable, the first face of its file
// (labels open fonts by file alone), readable, with the glyphs.
bool usable(FcPattern* font, Face& face) {
    FcChar8* file = nullptr;
    int index = 0;
    FcBool scalable = FcTrue;
    FcCharSet* chars = nullptr;
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) return false;
    if (FcPatternGetInteger(font, FC_INDEX, 0, &index) == FcResultMatch && index != 0) return false;
    if (FcPatternGetBool(font, FC_SCALABLE, 0, &scalable) == FcResultMatch && !scalable) return false;
    if (FcPatternGetCharSet(font, FC_CHARSET, 0, &chars) != FcResultMatch) return false;
    if (!FcCharSetIsSubset(printableAscii(), chars)) return false;
    if (access(reinterpret_cast<const char*>(file), R_OK) != 0) return false;
    FcChar8* family = nullptr;
    face.file = reinterpret_cast<const char*>(file);
    face.family = FcPatternGetString(font, FC_FAMILY, 0, &family) == FcResultMatch
                      ? reinterpret_cast<const char*>(family)
                      : "";
    return true;
}

// The usable face fontconfig ranks first for a family (its regular upright
// style first); with `onlyThatFamily`, only a face of that very family counts,
// not one fontconfig would put in its place.
bool firstFace(FcConfig* config, const std::string& family, bool onlyThatFamily, Face& face) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, fc(family));
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcFontSet* sorted = FcFontSort(config, pattern, FcFalse, nullptr, &result);
    FcPatternDestroy(pattern);
    bool found = false;
    for (int i = 0; sorted && i < sorted->nfont && !found; ++i) {
        FcPattern* font = sorted->fonts[i];
        found = (!onlyThatFamily || hasFamily(font, family)) && usable(font, face);
    }
    if (sorted) FcFontSetDestroy(sorted);
    return found;
}

}  // namespace

FontResolver* FontResolver::getInstance() {
    // Never destroyed: labels may ask while statics are torn down.
    static FontResolver* instance = new FontResolver();
    return instance;
}

FontResolver::FontResolver(const std::string& configFile) {
    if (configFile.empty()) {
        config_ = FcInitLoadConfigAndFonts();
    } else {
        config_ = FcConfigCreate();
        if (config_ && (!FcConfigParseAndLoad(config_, fc(configFile), FcTrue) || !FcConfigBuildFonts(config_))) {
            FcConfigDestroy(config_);
            config_ = nullptr;
        }
    }
    if (!config_) log("FontResolver: cannot read the fontconfig set-up; only shipped fonts draw");
}

FontResolver::~FontResolver() {
    if (config_) FcConfigDestroy(config_);
}

std::string FontResolver::designFace(const std::string& name) {
    // Liberation Sans has Arial's metrics, so texts laid out for one fit the other.
    return name == "Arial" ? "Liberation Sans" : name;
}

std::string FontResolver::pathFor(const std::string& name) {
    // The search path may change; what is installed does not while the game runs.
    const std::string shippedName = "fonts/" + name + ".ttf";
    if (FileUtils::isAssetName(shippedName)) {
        std::string shipped = FileUtils::getInstance()->fullPathForFilename(shippedName);
        if (!shipped.empty()) return shipped;
    }
    auto it = installed_.find(name);
    if (it == installed_.end()) it = installed_.emplace(name, lookUpInstalled(name)).first;
    return it->second;
}

std::string FontResolver::lookUpInstalled(const std::string& name) {
    if (!config_) return "";
    const std::string design = designFace(name);
    Face face;
    if (firstFace(config_, design, true, face)) return face.file;
    if (firstFace(config_, "sans-serif", false, face)) {
        log("FontResolver: %s is not installed; \"%s\" is drawn with %s, %s", design.c_str(), name.c_str(),
            face.family.c_str(), face.file.c_str());
        return face.file;
    }
    log("FontResolver: no installed font can draw \"%s\" (%s is not installed); its texts draw nothing", name.c_str(),
        design.c_str());
    return "";
}

}  // namespace engine
