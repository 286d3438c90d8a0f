/*
 * Saves the whole search path list and later restores it, so nested objects must go in reverse
 * order of creation.
 */
#include "support/front_search_path.h"

#include "engine/platform/file_utils.h"

namespace testing_support {

FrontSearchPath::FrontSearchPath(const std::string& folder) {
    auto* files = engine::FileUtils::getInstance();
    previous_ = files->getSearchPaths();
    // The separator is added here, so the folder comes without one.
    std::vector<std::string> paths{folder + "/"};
    paths.insert(paths.end(), previous_.begin(), previous_.end());
    files->setSearchPaths(paths);
}

FrontSearchPath::~FrontSearchPath() { engine::FileUtils::getInstance()->setSearchPaths(previous_); }

}  // namespace testing_support
