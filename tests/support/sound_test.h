#pragma once

#include "engine/platform/audio_engine.h"
#include "support/storage_harness.h"

namespace testing_support {

// A storage test (the sound switches live in the player's record) whose audio
// engine is silent and records every call it is asked to make.
class SoundTest : public StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        engine::AudioEngine::getInstance()->resetForTests();
        engine::AudioEngine::getInstance()->setRecording(true);
    }
    void TearDown() override {
        engine::AudioEngine::getInstance()->resetForTests();
        StorageTest::TearDown();
    }
};

}  // namespace testing_support
