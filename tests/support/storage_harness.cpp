#include "support/storage_harness.h"

#include <cstdlib>
#include <ctime>

namespace testing_support {

void StorageTest::SetUp() {
    EngineTest::SetUp();
    // Stored dates and set-aside names are local time; fix the zone.
    setenv("TZ", "UTC", 1);
    tzset();
}

}  // namespace testing_support
