/*
 * Puts the built assets alone on the search path for the object's lifetime, on top of the data
 * folder member, which is already set up when the constructor body runs. The old paths return
 * before that member is destroyed.
 */
#include "support/fresh_storage.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "data/records.h"
#include "engine/platform/file_utils.h"
#include "support/built_assets.h"

namespace testing_support {

namespace {

std::vector<std::string> assetFolders() { return {builtAssetsFolder()}; }

}  // namespace

FreshStorage::FreshStorage() {
    auto* files = engine::FileUtils::getInstance();
    previousSearchPaths_ = files->getSearchPaths();
    files->setSearchPaths(assetFolders());
}

FreshStorage::~FreshStorage() {
    // The folder closes the records before it goes.
    engine::FileUtils::getInstance()->setSearchPaths(previousSearchPaths_);
}

void FreshStorage::restart() { resetSingletons(); }

void FreshStorage::useAssetsFrom(const std::string& folder) {
    std::vector<std::string> folders = assetFolders();
    // The folder goes to the head of a newly built list, so a second call replaces the first
    // folder instead of adding to it.
    folders.insert(folders.begin(), folder);
    engine::FileUtils::getInstance()->setSearchPaths(folders);
}

void FreshStorage::resetSingletons() { data::Records::close(); }

}  // namespace testing_support
