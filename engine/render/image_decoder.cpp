#include "engine/render/image_decoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <string_view>
#include <utility>

#include "engine/platform/bounded_input.h"

namespace engine {

bool ImageDecoder::isOpaque(const SDL_Surface* surface) {
    return surface->format->Amask == 0 && !SDL_HasColorKey(const_cast<SDL_Surface*>(surface));
}

namespace {

// Whether a PNG or JPEG file holds its end marker; the JPEG decoder fills a
// picture cut short with grey and says nothing. Other formats are taken as
// decoded.
bool endsWhole(std::string_view bytes) {
    if (bytes.starts_with("\x89PNG")) {
        // The last chunk, IEND, then at most some padding.
        return bytes.find("IEND", bytes.size() > 64 ? bytes.size() - 64 : 0) != std::string_view::npos;
    }
    if (bytes.starts_with("\xFF\xD8")) {
        // End of image after the last scan (no marker byte pair can hide in a
        // scan's coded data: a 0xFF there is followed by 0 or a restart).
        size_t scan = bytes.rfind("\xFF\xDA");
        return scan != std::string_view::npos && bytes.find("\xFF\xD9", scan) != std::string_view::npos;
    }
    return true;
}

long bigEndian(std::string_view bytes, size_t at, int count) {
    long v = 0;
    for (int i = 0; i < count; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

// The width and height a PNG or JPEG file's header claims; {0, 0} for
// other formats, or where the header cannot be found (the decoder judges those).
std::pair<long, long> claimedSize(std::string_view bytes) {
    if (bytes.starts_with("\x89PNG\r\n\x1a\n") && bytes.size() >= 24 && bytes.substr(12, 4) == "IHDR") {
        return {bigEndian(bytes, 16, 4), bigEndian(bytes, 20, 4)};
    }
    if (!bytes.starts_with("\xFF\xD8")) return {0, 0};
    // The markers up to the first frame header, each with its length.
    for (size_t at = 2; at + 9 <= bytes.size();) {
        if (static_cast<unsigned char>(bytes[at]) != 0xFF) break;
        const unsigned char marker = static_cast<unsigned char>(bytes[at + 1]);
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        if (marker == 0xDA || marker == 0xD9) break;
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) return {bigEndian(bytes, at + 7, 2), bigEndian(bytes, at + 5, 2)};
        at += 2 + static_cast<size_t>(bigEndian(bytes, at + 2, 2));
    }
    return {0, 0};
}

ImageDecoder::Picture failed(ImageDecoder::Fault fault, std::string reason) {
    ImageDecoder::Picture picture;
    picture.fault = fault;
    picture.reason = std::move(reason);
    return picture;
}

}  // namespace

ImageDecoder::Picture ImageDecoder::decodeFile(const std::string& fullPath) {
    if (fullPath.empty()) return failed(Fault::Missing, "not found");
    BoundedInput::FileBytes file = BoundedInput::readFile(fullPath, kMaxFileBytes);
    switch (file.status) {
        case BoundedInput::Read::Ok: break;
        case BoundedInput::Read::Missing: return failed(Fault::Missing, file.reason);
        case BoundedInput::Read::Unreadable: return failed(Fault::Unreadable, file.reason);
        case BoundedInput::Read::TooLarge:
            return failed(Fault::Undecodable, "larger than " + std::to_string(kMaxFileBytes) + " bytes");
    }
    const auto [width, height] = claimedSize(file.bytes);
    if (width > kMaxSide || height > kMaxSide || width * height > kMaxPixels) {
        return failed(Fault::Undecodable, std::to_string(width) + " x " + std::to_string(height) +
                                              " pixels, larger than a picture may be (" + std::to_string(kMaxSide) +
                                              " a side, " + std::to_string(kMaxPixels) + " in all)");
    }
    SDL_Surface* surface = IMG_Load_RW(SDL_RWFromConstMem(file.bytes.data(), static_cast<int>(file.bytes.size())), 1);
    if (!surface) return failed(Fault::Undecodable, IMG_GetError());
    Picture picture;
    if (!endsWhole(file.bytes)) {
        picture.fault = Fault::CutShort;
        picture.reason = "the file ends before the picture does";
    }
    picture.opaque = isOpaque(surface);
    if (surface->format->format == SDL_PIXELFORMAT_RGBA32) {
        picture.surface = surface;
        return picture;
    }
    picture.surface = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (!picture.surface) return failed(Fault::Undecodable, SDL_GetError());
    return picture;
}

ImageDecoder::ImageDecoder(unsigned threads) {
    // The image library loads its codecs on first use; doing that here, once,
    // keeps the workers from racing on it.
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    threads = std::max(1u, threads);
    threads_.reserve(threads);
    for (unsigned i = 0; i < threads; ++i) threads_.emplace_back([this] { work(); });
}

ImageDecoder::~ImageDecoder() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
    for (Result& r : finished_) {
        if (r.picture.surface) SDL_FreeSurface(r.picture.surface);
    }
}

void ImageDecoder::submit(const std::string& key, const std::string& fullPath) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back({key, fullPath});
    }
    wake_.notify_one();
}

std::vector<ImageDecoder::Result> ImageDecoder::takeFinished() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<Result> out;
    out.swap(finished_);
    return out;
}

void ImageDecoder::waitUntilIdle() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && busy_ == 0; });
}

void ImageDecoder::work() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) break;
        Job job = std::move(queue_.front());
        queue_.pop_front();
        ++busy_;
        lock.unlock();
        Picture picture = decodeFile(job.fullPath);
        lock.lock();
        --busy_;
        finished_.push_back({std::move(job.key), std::move(job.fullPath), picture});
        if (queue_.empty() && busy_ == 0) idle_.notify_all();
    }
    lock.unlock();
    // SDL keeps each thread's error text; this thread is not SDL's, so free it here.
    SDL_TLSCleanup();
}

}  // namespace engine
