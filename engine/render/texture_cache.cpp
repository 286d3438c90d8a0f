#include "engine/render/texture_cache.h"

#include "engine/base/log.h"
#include "engine/platform/file_utils.h"

namespace engine {

TextureCache* TextureCache::getInstance() {
    static TextureCache cache;
    return &cache;
}

Texture2D* TextureCache::addImage(const std::string& path) {
    if (Texture2D* held = getTextureForKey(path)) return held;
    std::string full = FileUtils::getInstance()->fullPathForFilename(path);
    Texture2D* texture = full.empty() ? nullptr : Texture2D::createWithFile(full);
    if (!texture) {
        log("TextureCache: cannot load picture \"%s\", using the fallback", path.c_str());
        if (!fallback_) fallback_ = Texture2D::createFallback();
        return fallback_.get();
    }
    texture->setPath(path);
    textures_[path] = texture;
    return texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& path) const {
    auto it = textures_.find(path);
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::removeAllTextures() { textures_.clear(); }

}  // namespace engine
