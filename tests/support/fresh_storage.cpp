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

FreshStorage::FreshStorage() : dir_(folder_.path() + "/") {
    auto* files = engine::FileUtils::getInstance();
    previousWritablePath_ = files->getWritablePath();
    previousSearchPaths_ = files->getSearchPaths();
    resetSingletons();
    files->setWritablePath(dir_);
    files->setSearchPaths(assetFolders());
}

FreshStorage::~FreshStorage() {
    resetSingletons();
    engine::FileUtils::getInstance()->setWritablePath(previousWritablePath_);
    engine::FileUtils::getInstance()->setSearchPaths(previousSearchPaths_);
}

void FreshStorage::restart() { resetSingletons(); }

void FreshStorage::useAssetsFrom(const std::string& folder) {
    std::vector<std::string> folders = assetFolders();
    folders.insert(folders.begin(), folder);
    engine::FileUtils::getInstance()->setSearchPaths(folders);
}

void FreshStorage::resetSingletons() { data::Records::close(); }

}  // namespace testing_support
