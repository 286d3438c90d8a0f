#include "support/storage_harness.h"

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>

namespace testing_support {

std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void StorageTest::SetUp() {
    EngineTest::SetUp();
    // Stored dates and set-aside names are local time; fix the zone.
    setenv("TZ", "UTC", 1);
    tzset();
}

}  // namespace testing_support
