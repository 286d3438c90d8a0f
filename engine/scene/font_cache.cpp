#include "engine/scene/font_cache.h"

#include <SDL_ttf.h>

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

}  // namespace

FontCache* FontCache::getInstance() {
    // Never destroyed: labels may outlive static destruction, and their fonts
    // with them.
    static FontCache* instance = new FontCache();
    return instance;
}

_TTF_Font* FontCache::getFont(const std::string& path, int pointSize) {
    if (path.empty() || !ttfReady()) return nullptr;
    auto key = std::make_pair(path, pointSize < 1 ? 1 : pointSize);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    ++opens_;
    TTF_Font* font = TTF_OpenFont(path.c_str(), key.second);
    if (!font) log("FontCache: cannot open font %s: %s", path.c_str(), TTF_GetError());
    fonts_.emplace(std::move(key), font);
    return font;
}

}  // namespace engine
