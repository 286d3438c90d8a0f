#pragma once

#include <string>

namespace testing_support {

// The asset tree the build produces (ZORVI_ASSETS in the environment overrides it).
std::string builtAssetsFolder();

}  // namespace testing_support
