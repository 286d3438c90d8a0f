#include "engine/render/image_decoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

namespace engine {

bool ImageDecoder::isOpaque(const SDL_Surface* surface) {
    return surface->format->Amask == 0 && !SDL_HasColorKey(const_cast<SDL_Surface*>(surface));
}

ImageDecoder::Picture ImageDecoder::decodeFile(const std::string& fullPath) {
    if (fullPath.empty()) return {};
    SDL_Surface* surface = IMG_Load(fullPath.c_str());
    if (!surface) return {};
    bool opaque = isOpaque(surface);
    if (surface->format->format == SDL_PIXELFORMAT_RGBA32) return {surface, opaque};
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    return {converted, converted && opaque};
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
