/*
 * Drives the shared TextureCache through synchronous and asynchronous loads of good, broken,
 * missing, oversized and truncated pictures, and checks the textures, completions and log lines
 * that result. SetUp writes pictures to a scratch folder, makes it the search path and turns on
 * deterministic loading, under which queued loads complete in the next advance(). queue() wraps
 * addImageAsync() and records in a Completions what came back. The cache remembers failures as
 * well as textures, so an earlier request affects later ones for the same path until
 * removeAllTextures().
 */
#include <SDL.h>
#include <SDL_image.h>

#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "engine/platform/file_utils.h"
#include "engine/render/image_decoder.h"
#include "engine/render/texture_cache.h"
#include "support/engine_harness.h"
#include "support/pictures.h"
#include "support/scratch_folder.h"

namespace {

using engine::Texture2D;
using engine::TextureCache;

// Pictures in a fresh folder on the search path: "good.png" (8 x 4), "a0.png".. "a19.png",
// and "broken.png", which is no picture at all.
class TextureCacheTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto solid = [](int, int) { return engine::Color4B(10, 20, 30, 255); };
        ASSERT_TRUE(testing_support::writePng(dir_.file("good.png"), 8, 4, solid));
        for (int i = 0; i < 20; ++i) {
            // Widths run from 16 to 35, so the width alone tells which of these a texture came
            // from: a7.png is 23 wide.
            ASSERT_TRUE(testing_support::writePng(dir_.file("a" + std::to_string(i) + ".png"), 16 + i, 16, solid));
        }
        std::ofstream(dir_.file("broken.png")) << "not a picture";
        savedSearchPaths_ = engine::FileUtils::getInstance()->getSearchPaths();
        engine::FileUtils::getInstance()->setSearchPaths({dir_.path()});
        cache()->removeAllTextures();
        cache()->setDeterministicLoading(true);
    }

    void TearDown() override {
        // Loads still under way are finished first; one that ended after the emptying could put
        // its texture into the cache again.
        cache()->finishAsyncLoads();
        cache()->setDeterministicLoading(false);
        cache()->removeAllTextures();
        engine::FileUtils::getInstance()->setSearchPaths(savedSearchPaths_);
        EngineTest::TearDown();
    }

    static TextureCache* cache() { return TextureCache::getInstance(); }

    // Queues a load that records its completions.
    struct Completions {
        int count = 0;
        Texture2D* texture = nullptr;
        // Set when a completion runs on another thread than the one that queued it; later
        // completions do not reset it.
        bool offMainThread = false;
    };
    // The completion writes through a reference, so the Completions must outlive the load. The
    // thread compared against is the one that calls queue(): for a load queued inside a
    // completion, that is the thread the completion runs on.
    void queue(const std::string& path, Completions& into) {
        std::thread::id main = std::this_thread::get_id();
        cache()->addImageAsync(path, [&into, main](Texture2D* texture) {
            ++into.count;
            into.texture = texture;
            if (std::this_thread::get_id() != main) into.offMainThread = true;
        });
    }

protected:
    testing_support::ScratchFolder dir_;
    std::vector<std::string> savedSearchPaths_;
};

TEST_F(TextureCacheTest, EveryRequestCompletesExactlyOnceAtTheNextFrameDecodedOrNot) {
    Completions first, second, broken, missing;
    queue("good.png", first);
    queue("good.png", second);
    queue("broken.png", broken);
    queue("missing.png", missing);
    // Nothing completes inside the call, as none of these pictures is held yet. The pending count
    // is of requests, not paths: good.png counts twice.
    EXPECT_EQ(first.count + second.count + broken.count + missing.count, 0);
    EXPECT_EQ(cache()->getPendingLoadCount(), 4u);

    advance();
    EXPECT_EQ(first.count, 1);
    EXPECT_EQ(second.count, 1);
    EXPECT_EQ(broken.count, 1);
    EXPECT_EQ(missing.count, 1);
    ASSERT_NE(first.texture, nullptr);
    // Two requests for one path share one texture.
    EXPECT_EQ(second.texture, first.texture);
    EXPECT_EQ(first.texture->getPixelsWide(), 8);
    EXPECT_EQ(first.texture->getPixelsHigh(), 4);
    EXPECT_EQ(cache()->getTextureForKey("good.png"), first.texture);
    // A failed asynchronous load still completes, but with null; the fallback is what addImage()
    // returns.
    EXPECT_EQ(broken.texture, nullptr);
    EXPECT_EQ(missing.texture, nullptr);
    EXPECT_EQ(cache()->getPendingLoadCount(), 0u);
    EXPECT_EQ(logs().count("cannot load picture \"broken.png\""), 1u);
    EXPECT_EQ(logs().count("cannot load picture \"missing.png\""), 1u);

    // Further frames must not deliver a completion a second time.
    advance(3);
    EXPECT_EQ(first.count + second.count + broken.count + missing.count, 4);
}

TEST_F(TextureCacheTest, AHeldPictureCompletesInsideTheRequest) {
    Texture2D* held = cache()->addImage("good.png");
    Completions done;
    queue("good.png", done);
    // No frame is advanced between the request and this check, so the callback has run before
    // addImageAsync() returned.
    EXPECT_EQ(done.count, 1);
    EXPECT_EQ(done.texture, held);

    // Loaded asynchronously once, it is held too.
    Completions async, again;
    queue("a0.png", async);
    advance();
    ASSERT_EQ(async.count, 1);
    queue("a0.png", again);
    EXPECT_EQ(again.count, 1);
    EXPECT_EQ(again.texture, async.texture);
}

TEST_F(TextureCacheTest, ASynchronousLoadDuringAnAsynchronousOneYieldsOneTexture) {
    Completions done;
    queue("good.png", done);
    // The synchronous load gets in before the queued one is delivered. Delivery must hand out this
    // held texture and not replace it, or the pointer returned here would no longer be the one in
    // the cache.
    Texture2D* held = cache()->addImage("good.png");
    advance();
    EXPECT_EQ(done.count, 1);
    EXPECT_EQ(done.texture, held);
    EXPECT_EQ(cache()->getTextureForKey("good.png"), held);
}

TEST_F(TextureCacheTest, CompletionsRunOnTheMainThreadAndMayQueueMoreLoads) {
    // With deterministic loading off and no frame advanced, finishAsyncLoads() itself has to wait
    // for the loads and deliver them on the calling thread.
    cache()->setDeterministicLoading(false);
    // Sized up front: the completions hold references to the elements, which growing the vector
    // would invalidate.
    std::vector<Completions> done(20);
    for (int i = 0; i < 20; ++i) queue("a" + std::to_string(i) + ".png", done[i]);
    Completions chained;
    cache()->addImageAsync("good.png", [&](Texture2D*) { queue("broken.png", chained); });
    cache()->finishAsyncLoads();
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(done[i].count, 1) << i;
        EXPECT_FALSE(done[i].offMainThread) << i;
        ASSERT_NE(done[i].texture, nullptr);
        EXPECT_EQ(done[i].texture->getPixelsWide(), 16 + i);
    }
    // Queued from inside a completion: delivered by a later round, not the same one.
    EXPECT_EQ(chained.count, 0);
    cache()->finishAsyncLoads();
    EXPECT_EQ(chained.count, 1);
    EXPECT_FALSE(chained.offMainThread);
}

// A picture that fails is told once for its path, however often and however
// it is asked for, and not looked for again until the cache is emptied.
TEST_F(TextureCacheTest, APictureThatFailsIsToldOnceForItsPath) {
    for (const std::string path : {"missing.png", "broken.png"}) {
        SCOPED_TRACE(path);
        logs().clear();
        // All 20 uses get the fallback, while the asynchronous request below gets null for the
        // same path.
        for (int use = 0; use < 20; ++use) EXPECT_TRUE(cache()->addImage(path)->isFallback());
        Completions async;
        queue(path, async);
        advance();
        EXPECT_EQ(async.count, 1);
        EXPECT_EQ(async.texture, nullptr);
        EXPECT_EQ(logs().count("cannot load picture \"" + path + "\""), 1u);
        // The whole log is counted here, so a second line with other wording would fail too.
        EXPECT_EQ(logs().lines().size(), 1u) << ::testing::PrintToString(logs().lines());
    }
    // Put right and the cache emptied, it loads.
    ASSERT_TRUE(testing_support::writePng(dir_.file("missing.png"), 4, 4, [](int, int) { return engine::Color4B(); }));
    // The file is now in place, yet the remembered failure still answers; emptying the cache
    // forgets it.
    EXPECT_TRUE(cache()->addImage("missing.png")->isFallback());
    cache()->removeAllTextures();
    EXPECT_FALSE(cache()->addImage("missing.png")->isFallback());
}

// A few hundred bytes can claim a picture of gigabytes: pictures past the
// decoder's size bounds are refused before they are decoded, with one line.
TEST_F(TextureCacheTest, APictureLargerThanAPictureMayBeIsRefusedBeforeDecoding) {
    struct Case {
        const char* name;
        int width, height;
    };
    // Two cases are one pixel past kMaxSide on one side. The other, 4097 x 4096, is 16,781,312
    // pixels, one column more than a square of 4096. PNG and JPEG are both tried.
    const Case cases[] = {{"wide.png", engine::ImageDecoder::kMaxSide + 1, 1},
                          {"large.png", 4097, 4096},
                          {"tall.jpg", 8, engine::ImageDecoder::kMaxSide + 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SDL_Surface* flat = SDL_CreateRGBSurfaceWithFormat(0, c.width, c.height, 24, SDL_PIXELFORMAT_RGB24);
        ASSERT_NE(flat, nullptr);
        const std::string file = dir_.file(c.name);
        // The extension picks the encoder; both savers return 0 on success.
        ASSERT_EQ(std::string(c.name).ends_with(".png") ? IMG_SavePNG(flat, file.c_str()) : IMG_SaveJPG(flat, file.c_str(), 50), 0);
        SDL_FreeSurface(flat);
        logs().clear();
        EXPECT_TRUE(cache()->addImage(c.name)->isFallback());
        // The second request must find the refusal remembered and add no second line.
        EXPECT_TRUE(cache()->addImage(c.name)->isFallback());
        ASSERT_EQ(logs().lines().size(), 1u) << ::testing::PrintToString(logs().lines());
        EXPECT_TRUE(logs().contains("pixels, larger than a picture may be")) << logs().lines().front();
    }
    EXPECT_FALSE(cache()->addImage("good.png")->isFallback());
}

// A JPEG cut in half decodes without a word from the decoder, its lower half
// grey; a PNG without its end chunk may decode too. Either is told once and
// shows what was decoded.
TEST_F(TextureCacheTest, APictureCutShortIsToldOnceAndShowsWhatDecoded) {
    SDL_Surface* noise = SDL_CreateRGBSurfaceWithFormat(0, 128, 128, 24, SDL_PIXELFORMAT_RGB24);
    // Random bytes compress badly, so the file is mostly picture data and a cut at its middle
    // falls within that data, not in the headers.
    for (int i = 0; i < noise->pitch * noise->h; ++i) static_cast<unsigned char*>(noise->pixels)[i] = lrand48() & 0xFF;
    ASSERT_EQ(IMG_SaveJPG(noise, dir_.file("whole.jpg").c_str(), 90), 0);
    SDL_FreeSurface(noise);
    // Writes the front part of one file to another. A dropLast other than 0 decides alone, as the
    // number of bytes left off the end; otherwise 1/keepOf of the file is kept, so keepOf must not
    // be 0 then.
    auto cut = [this](const std::string& from, const std::string& to, size_t keepOf, size_t dropLast) {
        std::ifstream in(dir_.file(from), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        size_t keep = dropLast ? bytes.size() - dropLast : bytes.size() / keepOf;
        std::ofstream(dir_.file(to), std::ios::binary) << bytes.substr(0, keep);
    };
    cut("whole.jpg", "half.jpg", 2, 0);
    // A PNG's end chunk is 12 bytes: 4 of length, 4 of type and 4 of checksum, with no data.
    cut("good.png", "no_end.png", 1, 12);
    EXPECT_FALSE(cache()->addImage("whole.jpg")->isFallback());
    // The uncut file loads in silence, so the lines logged below come from the cuts.
    EXPECT_TRUE(logs().lines().empty());

    Texture2D* half = cache()->addImage("half.jpg");
    EXPECT_FALSE(half->isFallback());
    EXPECT_EQ(half->getPixelsWide(), 128);
    // The truncated picture is held under its path: the second request returns the same texture
    // and adds no line.
    EXPECT_EQ(cache()->addImage("half.jpg"), half);
    EXPECT_EQ(logs().count("picture \"half.jpg\" is cut short"), 1u);

    logs().clear();
    Completions async;
    queue("no_end.png", async);
    advance();
    cache()->addImage("no_end.png");
    EXPECT_EQ(async.count, 1);
    EXPECT_EQ(logs().lines().size(), 1u) << ::testing::PrintToString(logs().lines());
    // Whether a PNG decodes without its end is left to the decoder, so either message will do, but
    // the two requests together may log just one.
    EXPECT_TRUE(logs().contains("\"no_end.png\" is cut short") || logs().contains("cannot load picture \"no_end.png\""));
}

TEST_F(TextureCacheTest, AMissingPictureLoadedSynchronouslyGivesTheFallbackAndOneLogLine) {
    Texture2D* texture = cache()->addImage("missing.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_TRUE(texture->isFallback());
    EXPECT_GT(texture->getPixelsWide(), 0);
    // The fallback is not filed under the missing path, so a lookup by key does not mistake it for
    // a loaded picture.
    EXPECT_EQ(cache()->getTextureForKey("missing.png"), nullptr);
    EXPECT_EQ(logs().count("cannot load picture \"missing.png\""), 1u);
    EXPECT_TRUE(cache()->addImage("broken.png")->isFallback());
}

}  // namespace
