#include "platform/sound/Sound.h"
#include "platform/sound/SoundChannel.h"

#include <SDL.h>
#include <gtest/gtest.h>

using platform::sound::Sound;
using platform::sound::SoundError;
using platform::sound::SoundSystem;

namespace {

const std::string BEEP = std::string(VELLORAN_FIXTURES) + "/platform/loader/beep.wav";

} // namespace

// The dummy audio driver mixes in real time without a sound card, so channels start, overlap
// and stop as they would on a device.
TEST(SoundTest, EffectsOverlapAndStopOnTheirOwn) {
    ASSERT_TRUE(SoundSystem::isAvailable());
    auto effect = Sound::fromFile(BEEP, Sound::Kind::EFFECT);
    EXPECT_NEAR(effect->lengthMs(), 100, 1);
    auto first = effect->play();
    auto second = effect->play(0, 0, 0.5);
    EXPECT_TRUE(first->isPlaying());
    EXPECT_TRUE(second->isPlaying());
    EXPECT_DOUBLE_EQ(second->volume(), 0.5);
    second->stop();
    EXPECT_FALSE(second->isPlaying());
    EXPECT_TRUE(first->isPlaying());
    // A start offset beyond the end plays nothing.
    EXPECT_FALSE(effect->play(5000)->isPlaying());
    // Without a loop it ends by itself.
    for (int i = 0; i < 100 && first->isPlaying(); ++i) SDL_Delay(10);
    EXPECT_FALSE(first->isPlaying());
}

TEST(SoundTest, OneMusicAtATimeWithLoopsAndOffset) {
    auto track = Sound::fromFile(BEEP, Sound::Kind::MUSIC);
    auto looping = track->play(50, 999, 0.4);
    EXPECT_TRUE(looping->isMusic());
    EXPECT_TRUE(looping->isPlaying());
    EXPECT_DOUBLE_EQ(looping->volume(), 0.4);
    SDL_Delay(300); // longer than the track: it loops on
    EXPECT_TRUE(looping->isPlaying());
    auto next = track->play();
    EXPECT_FALSE(looping->isPlaying()); // a new music replaces the old
    EXPECT_TRUE(next->isPlaying());
    next->stop();
    EXPECT_FALSE(next->isPlaying());
}

TEST(SoundTest, UnreadableSoundsRaise) {
    EXPECT_THROW(Sound::fromFile("/no/such/sound.wav", Sound::Kind::EFFECT), SoundError);
    EXPECT_THROW(Sound::fromBytes({1, 2, 3, 4}, Sound::Kind::EFFECT), SoundError);
}
