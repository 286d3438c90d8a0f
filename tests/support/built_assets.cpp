/*
 * Returns the folder in ZORVI_ASSETS if that is set, otherwise the compiled-in path.
 */
#include "support/built_assets.h"

#include <cstdlib>

namespace testing_support {

std::string builtAssetsFolder() {
    const char* overridden = std::getenv("ZORVI_ASSETS");
    return overridden ? overridden : ZORVI_BUILT_ASSETS;
}

}  // namespace testing_support
