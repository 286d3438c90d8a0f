#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/ref.h"
#include "engine/render/image_decoder.h"
#include "engine/render/texture_2d.h"

namespace engine {

// Pictures by asset name, decoded once and kept.
//
// Asynchronous loads decode on worker threads (one per core) and complete on
// the main thread, at the start of a frame: exactly one completion per
// request, with the texture, or null when the picture could not be decoded.
// A path queued twice gets two completions; a path already held completes at
// once, inside the request.
class TextureCache {
public:
    static TextureCache* getInstance();
    ~TextureCache();

    // Loads synchronously. A missing or undecodable picture gives the fallback
    // texture (never null), and one log line at its first use only: it is not
    // looked for again until removeAllTextures(). A picture that could not be
    // read at that moment (descriptor limit, I/O error) is tried again at its
    // next use, without another line. A picture cut short is used as decoded,
    // with one line.
    Texture2D* addImage(const std::string& path);
    void addImageAsync(const std::string& path, std::function<void(Texture2D*)> completion);
    // The texture held for a path, or null.
    Texture2D* getTextureForKey(const std::string& path) const;
    void removeAllTextures();

    // Deterministic runs (tests, --fixed-step): every load queued during a
    // frame completes at the start of the next one, however long decoding takes.
    void setDeterministicLoading(bool on) { deterministic_ = on; }
    bool isDeterministicLoading() const { return deterministic_; }
    // Waits for every queued decode and delivers all completions now (main thread).
    void finishAsyncLoads();
    // Requests queued and not yet completed.
    size_t getPendingLoadCount() const;

private:
    TextureCache();
    void deliverDecoded();
    Texture2D* fallback();
    // Whether the path failed before for good (and was told).
    bool knownBad(const std::string& path) const;
    // Remembers and tells (once per path) what went wrong; whether the
    // texture made, if any, is to be used.
    bool tell(const std::string& path, const ImageDecoder::Picture& picture, bool made);

    std::unordered_map<std::string, RefPtr<Texture2D>> textures_;
    RefPtr<Texture2D> fallback_;
    // What went wrong with each path that failed.
    std::unordered_map<std::string, ImageDecoder::Fault> failures_;
    // Completions waiting for each queued path.
    std::unordered_map<std::string, std::vector<std::function<void(Texture2D*)>>> pending_;
    std::unique_ptr<ImageDecoder> decoder_;
    bool deterministic_ = false;
};

}  // namespace engine
