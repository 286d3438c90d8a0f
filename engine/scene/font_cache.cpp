#include "engine/scene/font_cache.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <cstdint>
#include <fstream>
#include <vector>

#include "engine/base/log.h"

namespace engine {

namespace {

bool ttfReady() {
    static const bool ready = [] {
        if (TTF_WasInit() || TTF_Init() == 0) return true;
        log("FontCache: cannot start the font library: %s", TTF_GetError());
        return false;
    }();
    return ready;
}

uint32_t bigEndian(const unsigned char* at, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | at[i];
    return v;
}

// Why a font file is shorter than its own table directory says ("" when it
// is whole or not a plain font file, which the font library judges itself).
// The font library opens such a file and then draws nothing for the glyphs
// that fell off the end.
std::string cutShort(std::ifstream& in) {
    const auto size = static_cast<uint64_t>(in.tellg());
    in.seekg(0);
    unsigned char header[12] = {};
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return "";
    const uint32_t version = bigEndian(header, 4);
    // TrueType outlines ("\0\1\0\0" or "true") and PostScript ones ("OTTO");
    // collections and other formats are left to the library.
    if (version != 0x00010000 && version != 0x74727565 && version != 0x4F54544F) return "";
    const uint32_t tables = bigEndian(header + 4, 2);
    std::vector<unsigned char> records(16 * static_cast<size_t>(tables));
    if (!in.read(reinterpret_cast<char*>(records.data()), static_cast<std::streamsize>(records.size()))) {
        return "its table directory is cut off";
    }
    uint64_t end = 12 + records.size();
    for (uint32_t i = 0; i < tables; ++i) {
        const unsigned char* record = records.data() + 16 * i;
        end = std::max<uint64_t>(end, uint64_t{bigEndian(record + 8, 4)} + bigEndian(record + 12, 4));
    }
    if (end <= size) return "";
    return std::to_string(size) + " of its " + std::to_string(end) + " bytes";
}

}  // namespace

FontCache* FontCache::getInstance() {
    // Never destroyed: labels may outlive static destruction, and their fonts
    // with them.
    static FontCache* instance = new FontCache();
    return instance;
}

bool FontCache::usable(const std::string& path) {
    if (checked_.count(path) == 0) {
        std::ifstream in(path, std::ios::binary | std::ios::ate);
        // Not checked yet: the open that follows tells why it cannot be read.
        if (!in) return true;
        checked_.insert(path);
        std::string cut = cutShort(in);
        if (!cut.empty()) {
            log("FontCache: font %s is cut short (%s); its labels draw nothing", path.c_str(), cut.c_str());
            failed_.insert(path);
        }
    }
    return failed_.count(path) == 0;
}

_TTF_Font* FontCache::getFont(const std::string& path, int pointSize) {
    if (path.empty() || !ttfReady()) return nullptr;
    auto key = std::make_pair(path, pointSize < 1 ? 1 : pointSize);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    if (!usable(path)) return nullptr;
    // Opened here, so that a file that cannot be read at this moment (a
    // descriptor limit, an I/O error) is told apart from one the font
    // library cannot use: it is tried again at its next use.
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        if (unreadable_.insert(path).second) {
            log("FontCache: cannot read font %s (%s); its labels draw nothing until it reads again", path.c_str(),
                std::strerror(errno));
        }
        return nullptr;
    }
    ++opens_;
    TTF_Font* font = TTF_OpenFontRW(SDL_RWFromFP(file, SDL_TRUE), 1, key.second);
    if (!font) {
        log("FontCache: cannot open font %s: %s; its labels draw nothing", path.c_str(), TTF_GetError());
        failed_.insert(path);
        return nullptr;
    }
    fonts_.emplace(std::move(key), font);
    return font;
}

void FontCache::reportMissing(const std::string& fontName) {
    if (missingNames_.insert(fontName).second) {
        log("FontCache: font \"%s\" not found; its labels draw nothing", fontName.c_str());
    }
}

}  // namespace engine
