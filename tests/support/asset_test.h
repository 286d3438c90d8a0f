#pragma once

#include <string>
#include <vector>

#include "support/engine_harness.h"

namespace testing_support {

// Engine tests over the shipped assets: the built asset tree on the search
// path, pictures loading deterministically (queued loads complete at the
// next frame), and an empty texture cache at the start and the end.
class AssetTest : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Puts a folder of the test's own in front of the shipped assets.
    void useAssetsFrom(const std::string& folder);

private:
    std::vector<std::string> previousSearchPaths_;
};

}  // namespace testing_support
