#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct SDL_Surface;

namespace engine {

// A small pool of worker threads that decode picture files into RGBA32
// surfaces. Only decoding happens here: no Ref, no texture, no renderer.
class ImageDecoder {
public:
    // What went wrong with a file, if anything.
    enum class Fault {
        None,
        Missing,
        // Could not be read now (descriptor limit, I/O error): not damage.
        Unreadable,
        // Read but not decoded: damaged or no picture.
        Undecodable,
        // Decoded, but the file ends before the picture does (the rest of it
        // shows as the decoder's filler).
        CutShort,
    };
    struct Picture {
        // RGBA32; null when the file could not be decoded. The receiver owns it.
        SDL_Surface* surface = nullptr;
        // The file had no alpha channel and no transparent colour.
        bool opaque = false;
        Fault fault = Fault::None;
        // The reason, for a line.
        std::string reason;
    };
    // No picture of ours comes near it.
    static constexpr size_t kMaxFileBytes = 64u << 20;
    // Nor these: a file of a few hundred bytes can claim a picture of
    // gigabytes, which the decoder would allocate before it found the data
    // missing. PNG and JPEG files past them are refused before decoding.
    static constexpr long kMaxSide = 16384;
    static constexpr long kMaxPixels = 1L << 24;
    struct Result {
        std::string key;
        std::string fullPath;
        Picture picture;
    };

    // Decodes one file on the calling thread (any thread).
    static Picture decodeFile(const std::string& fullPath);
    // No alpha channel and no transparent colour: every pixel covers what is under it.
    static bool isOpaque(const SDL_Surface* surface);

    explicit ImageDecoder(unsigned threads);
    // Stops the workers after the file each is decoding; frees what nobody took.
    ~ImageDecoder();
    ImageDecoder(const ImageDecoder&) = delete;
    ImageDecoder& operator=(const ImageDecoder&) = delete;

    // Decodes the file at fullPath ("" fails at once); the result carries key.
    void submit(const std::string& key, const std::string& fullPath);
    // Everything decoded so far, in no particular order.
    std::vector<Result> takeFinished();
    // Blocks until every submitted file is decoded.
    void waitUntilIdle();

private:
    void work();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    struct Job {
        std::string key;
        std::string fullPath;
    };
    std::deque<Job> queue_;
    std::vector<Result> finished_;
    size_t busy_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace engine
