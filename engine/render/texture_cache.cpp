/*
 * Turns asset paths into shared textures, either at once through addImage() or through worker
 * threads whose results are handed out on the main thread. Both routes end in tell(), which
 * records a failure per path, logs the first one and decides whether the texture made goes into
 * textures_. They differ on failure: a synchronous caller gets the shared fallback, an
 * asynchronous one gets null. The maps have no lock, so everything here except the decoding itself
 * belongs on the main thread.
 */
#include "engine/render/texture_cache.h"

#include <SDL.h>

#include <thread>

#include "engine/base/log.h"
#include "engine/platform/file_utils.h"
#include "engine/render/image_decoder.h"
#include "engine/runtime/director.h"

namespace engine {

TextureCache* TextureCache::getInstance() {
    static TextureCache cache;
    return &cache;
}

TextureCache::TextureCache() = default;

TextureCache::~TextureCache() = default;

// A decode without a fault from which no texture could be made is recorded as Fault::None, which
// knownBad() counts as lasting. The stored fault is overwritten on each failure, so a path that
// was Unreadable and later fails for good stops being retried by addImage().
bool TextureCache::tell(const std::string& path, const ImageDecoder::Picture& picture, bool made) {
    using Fault = ImageDecoder::Fault;
    if (picture.fault == Fault::None && made) return true;
    auto [it, first] = failures_.emplace(path, picture.fault);
    it->second = picture.fault;
    if (!first) return made && picture.fault == Fault::CutShort;
    const char* reason = picture.reason.empty() ? "no texture could be made" : picture.reason.c_str();
    if (picture.fault == Fault::CutShort && made) {
        log("TextureCache: picture \"%s\" is cut short (%s); it shows only what was decoded", path.c_str(), reason);
        return true;
    }
    log("TextureCache: cannot load picture \"%s\" (%s), using the fallback%s", path.c_str(), reason,
        picture.fault == Fault::Unreadable ? "; it is read again at its next use" : "");
    return false;
}

Texture2D* TextureCache::fallback() {
    if (!fallback_) fallback_ = Texture2D::createFallback();
    return fallback_.get();
}

bool TextureCache::knownBad(const std::string& path) const {
    auto it = failures_.find(path);
    // A picture that could not be read at that moment is tried again.
    return it != failures_.end() && it->second != ImageDecoder::Fault::Unreadable &&
           it->second != ImageDecoder::Fault::CutShort;
}

Texture2D* TextureCache::addImage(const std::string& path) {
    if (Texture2D* held = getTextureForKey(path)) return held;
    if (knownBad(path)) return fallback();
    std::string full = FileUtils::getInstance()->fullPathForFilename(path);
    ImageDecoder::Picture picture = ImageDecoder::decodeFile(full);
    Texture2D* texture = Texture2D::createWithPicture(picture, full);
    if (!tell(path, picture, texture != nullptr)) return fallback();
    texture->setPath(path);
    textures_[path] = texture;
    return texture;
}

void TextureCache::addImageAsync(const std::string& path, std::function<void(Texture2D*)> completion) {
    if (Texture2D* held = getTextureForKey(path)) {
        if (completion) completion(held);
        return;
    }
    auto& waiting = pending_[path];
    // An empty completion is queued too, because the number of waiters decides who submits: only
    // the first request for a path starts a decode.
    waiting.push_back(std::move(completion));
    if (waiting.size() > 1) return;  // already being decoded
    if (!decoder_) {
        decoder_ = std::make_unique<ImageDecoder>(std::thread::hardware_concurrency());
        // Added once, together with the decoder; Director::reset() leaves hooks in place, so this
        // one registration serves every later load.
        Director::getInstance()->addFrameStartHook([this] {
            if (deterministic_) {
                finishAsyncLoads();
            } else {
                deliverDecoded();
            }
        });
    }
    decoder_->submit(path, FileUtils::getInstance()->fullPathForFilename(path));
}

void TextureCache::finishAsyncLoads() {
    if (!decoder_) return;
    decoder_->waitUntilIdle();
    deliverDecoded();
}

void TextureCache::deliverDecoded() {
    if (!decoder_) return;
    for (ImageDecoder::Result& result : decoder_->takeFinished()) {
        // A synchronous load of the same path may have got there first.
        RefPtr<Texture2D> texture = getTextureForKey(result.key);
        if (texture) {
            // createWithPicture(), which takes over the surface, is not called on this branch, so
            // the surface is freed by hand.
            if (result.picture.surface) SDL_FreeSurface(result.picture.surface);
        } else {
            RefPtr<Texture2D> made = Texture2D::createWithPicture(result.picture, result.fullPath);
            if (tell(result.key, result.picture, made != nullptr)) {
                made->setPath(result.key);
                textures_[result.key] = made;
                texture = made;
            }
        }
        auto it = pending_.find(result.key);
        if (it == pending_.end()) continue;
        // Completions may queue further loads: take them out first.
        std::vector<std::function<void(Texture2D*)>> completions = std::move(it->second);
        pending_.erase(it);
        for (auto& completion : completions) {
            // The local RefPtr keeps the texture alive even if a completion calls
            // removeAllTextures().
            if (completion) completion(texture.get());
        }
    }
}

size_t TextureCache::getPendingLoadCount() const {
    size_t n = 0;
    for (const auto& [path, completions] : pending_) n += completions.size();
    return n;
}

Texture2D* TextureCache::getTextureForKey(const std::string& path) const {
    auto it = textures_.find(path);
    return it == textures_.end() ? nullptr : it->second.get();
}

// Queued loads and the fallback survive this: a decode still under way stores its texture
// afterwards. Raw pointers handed out earlier stay valid only while someone else holds a
// reference.
void TextureCache::removeAllTextures() {
    textures_.clear();
    failures_.clear();
}

}  // namespace engine
