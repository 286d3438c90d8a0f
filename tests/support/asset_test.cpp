/*
 * Points the engine at the built assets with an empty texture cache for each test and puts the
 * earlier search paths back afterwards. Teardown ends the scene first, then finishes loads,
 * empties the cache and drains the autorelease pool.
 */
#include "support/asset_test.h"

#include "engine/base/autorelease_pool.h"
#include "engine/platform/file_utils.h"
#include "engine/render/texture_cache.h"
#include "support/built_assets.h"

namespace testing_support {

void AssetTest::SetUp() {
    EngineTest::SetUp();
    auto* files = engine::FileUtils::getInstance();
    previousSearchPaths_ = files->getSearchPaths();
    files->setSearchPaths({builtAssetsFolder()});
    auto* cache = engine::TextureCache::getInstance();
    cache->setDeterministicLoading(true);
    cache->removeAllTextures();
}

void AssetTest::TearDown() {
    auto* cache = engine::TextureCache::getInstance();
    // Loads still queued complete into the scene that is about to go.
    EngineTest::TearDown();
    cache->finishAsyncLoads();
    cache->removeAllTextures();
    engine::AutoreleasePool::getInstance().drain();
    engine::FileUtils::getInstance()->setSearchPaths(previousSearchPaths_);
}

// Replaces the whole search path, so a second call drops the folder of the first.
void AssetTest::useAssetsFrom(const std::string& folder) {
    engine::FileUtils::getInstance()->setSearchPaths({folder, builtAssetsFolder()});
}

}  // namespace testing_support
