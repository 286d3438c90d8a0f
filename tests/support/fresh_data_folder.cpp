/*
 * Swaps the writable directory for a temporary one and back, closing the records before each
 * switch so none stay open on the folder being left.
 */
#include "support/fresh_data_folder.h"

#include "data/records.h"
#include "engine/platform/file_utils.h"

namespace testing_support {

FreshDataFolder::FreshDataFolder() : dir_(folder_.path() + "/") {
    auto* files = engine::FileUtils::getInstance();
    previous_ = files->getWritablePath();
    data::Records::close();
    files->setWritablePath(dir_);
}

FreshDataFolder::~FreshDataFolder() {
    data::Records::close();
    engine::FileUtils::getInstance()->setWritablePath(previous_);
}

}  // namespace testing_support
