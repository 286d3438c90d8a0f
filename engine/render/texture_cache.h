#pragma once

#include <string>
#include <unordered_map>

#include "engine/base/ref.h"
#include "engine/render/texture_2d.h"

namespace engine {

// Pictures by asset name, decoded once and kept.
class TextureCache {
public:
    static TextureCache* getInstance();

    // Loads synchronously. A missing or undecodable picture gives one log line
    // and the fallback texture (never null).
    Texture2D* addImage(const std::string& path);
    // The texture held for a path, or null.
    Texture2D* getTextureForKey(const std::string& path) const;
    void removeAllTextures();

private:
    std::unordered_map<std::string, RefPtr<Texture2D>> textures_;
    RefPtr<Texture2D> fallback_;
};

}  // namespace engine
