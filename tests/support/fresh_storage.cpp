#include "support/fresh_storage.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "data/game.h"
#include "data/item.h"
#include "data/ki_rsip.h"
#include "data/shop.h"
#include "data/user.h"
#include "engine/platform/file_utils.h"
#include "storage/db_connector.h"
#include "storage/table.h"

namespace testing_support {

namespace {

// The asset tree the build produces.
std::vector<std::string> assetFolders() {
    const char* overridden = std::getenv("ZORVI_ASSETS");
    return {overridden ? overridden : ZORVI_BUILT_ASSETS};
}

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

void FreshStorage::resetSingletons() {
    data::KiRsip::resetForTests();
    data::Shop::resetForTests();
    data::Item::resetForTests();
    data::Game::resetForTests();
    data::User::resetForTests();
    Table::resetForTests();
    DBConnector::resetForTests();
}

}  // namespace testing_support
