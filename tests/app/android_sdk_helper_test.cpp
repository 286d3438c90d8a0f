/*
 * Checks that one call to setMusicEnabled stores both the music and the sound effect switch, and
 * what reaches the audio engine in each direction.
 */
#include <gtest/gtest.h>

#include "app/android_sdk_helper.h"
#include "data/user.h"
#include "engine/platform/audio_engine.h"
#include "support/sound_test.h"

namespace {

using engine::AudioEngine;

class SetMusicEnabledTest : public testing_support::SoundTest {};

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
    // Still the single pause from switching off: switching on stores the switches and adds no
    // engine call.
    EXPECT_EQ(AudioEngine::getInstance()->recordedCalls().size(), 1u);
}

}  // namespace
