/*
 * Checks the picture list that Loader reads against the asset folders in both directions: each
 * listed path must exist, and each regular file directly inside the covered folders must be
 * listed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "app/loader.h"
#include "engine/platform/file_utils.h"
#include "support/asset_test.h"
#include "support/built_assets.h"

namespace {

using PictureListTest = testing_support::AssetTest;

// What the game ships under the folders the list covers.
std::set<std::string> shippedPictures() {
    namespace fs = std::filesystem;
    fs::path root = testing_support::builtAssetsFolder();
    std::set<std::string> pictures;
    for (const char* folder : {"pic/candy", "pic/public", "pic/ui", "map"}) {
        for (const auto& entry : fs::directory_iterator(root / folder)) {
            // Paths are taken relative to the asset root, the form the list uses. The iterator
            // does not go into subfolders, so a picture in one is not asked for.
            if (entry.is_regular_file()) pictures.insert(fs::relative(entry.path(), root).string());
        }
    }
    return pictures;
}

TEST_F(PictureListTest, TheShippedListNamesEveryShippedPictureAndOnlyPicturesThatExist) {
    Loader::getInstance()->init();
    const auto& paths = Loader::getInstance()->getPaths();
    EXPECT_TRUE(logs().lines().empty()) << "the list reads cleanly";
    std::set<std::string> listed(paths.begin(), paths.end());
    // The set drops repeats: ten paths with one named twice would give 9 here against 10.
    EXPECT_EQ(listed.size(), paths.size()) << "no picture is listed twice";
    for (const std::string& path : paths) {
        EXPECT_TRUE(engine::FileUtils::getInstance()->isFileExist(path)) << path << " is listed but not shipped";
    }
    for (const std::string& picture : shippedPictures()) {
        EXPECT_TRUE(listed.count(picture)) << picture << " is shipped but not preloaded";
    }
}

}  // namespace
