#pragma once

#include "support/engine_harness.h"
#include "support/event_recorder.h"
#include "support/fresh_storage.h"
#include "support/raw_db.h"

namespace testing_support {

// A file's whole content ("" when there is none).
std::string fileBytes(const std::string& path);

// A test on a save database of its own (see FreshStorage), with the engine
// reset, the manual clock, captured log lines and local time in UTC.
class StorageTest : public EngineTest {
protected:
    void SetUp() override;

    // A connection of the test's own to "save.db".
    RawDB raw() const { return RawDB(storage.path("save.db")); }

    FreshStorage storage;
    EventRecorder events;
};

}  // namespace testing_support
