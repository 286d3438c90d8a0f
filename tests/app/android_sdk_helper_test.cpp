#include <gtest/gtest.h>

#include "app/android_sdk_helper.h"
#include "data/user.h"
#include "engine/platform/audio_engine.h"
#include "support/storage_harness.h"

namespace {

using engine::AudioEngine;

class SetMusicEnabledTest : public testing_support::StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        AudioEngine::getInstance()->resetForTests();
        AudioEngine::getInstance()->setRecording(true);
    }
    void TearDown() override {
        AudioEngine::getInstance()->resetForTests();
        StorageTest::TearDown();
    }
};

TEST_F(SetMusicEnabledTest, StoresBothSwitchesAndPausesTheMusicOnlyWhenOff) {
    data::User* user = data::User::getInstance();
    AndroidSDKHelper::sharedHelper()->setMusicEnabled(false);
    EXPECT_FALSE(user->getBGM());
    EXPECT_FALSE(user->getSoundEffect());
    ASSERT_EQ(AudioEngine::getInstance()->recordedCalls().size(), 1u);
    EXPECT_EQ(AudioEngine::getInstance()->recordedCalls()[0].kind, AudioEngine::Call::Kind::PauseMusic);

    AndroidSDKHelper::sharedHelper()->setMusicEnabled(true);
    EXPECT_TRUE(user->getBGM());
    EXPECT_TRUE(user->getSoundEffect());
    EXPECT_EQ(AudioEngine::getInstance()->recordedCalls().size(), 1u);
}

}  // namespace
