#include "platform/sound/Sound.h"
#include "platform/sound/SoundChannel.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <future>
#include <iterator>
#include <mutex>

using platform::sound::Sound;
using platform::sound::SoundError;
using platform::sound::SoundSystem;

namespace {

const std::string BEEP = std::string(VELLORAN_FIXTURES) + "/platform/loader/beep.wav";
// A quarter of a second of a tone, mono at 22050 Hz.
const std::string TONE = std::string(VELLORAN_FIXTURES) + "/platform/sound/tone.ogg";

std::vector<std::uint8_t> bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Holds the audio device locked from the mixer's own thread, as a long decode by the mixer's
// loader would, until released.
struct DeviceHold {
    std::mutex mutex;
    std::condition_variable changed;
    bool holding = false;
    bool released = false;

    static void postMix(void* self, Uint8*, int) {
        auto& hold = *static_cast<DeviceHold*>(self);
        std::unique_lock lock(hold.mutex);
        hold.holding = true;
        hold.changed.notify_all();
        hold.changed.wait(lock, [&] { return hold.released; });
    }
};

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

// Decoded on a worker while the main thread plays and stops sounds: the decode must not need
// the audio device, which the mixer holds while it mixes (and its own Ogg loader for a whole
// decode, which held up the main thread for tens of milliseconds).
TEST(SoundTest, OggEffectsDecodeWithoutTheAudioDevice) {
    ASSERT_TRUE(SoundSystem::isAvailable());
    DeviceHold hold;
    Mix_SetPostMix(DeviceHold::postMix, &hold);
    {
        std::unique_lock lock(hold.mutex);
        ASSERT_TRUE(hold.changed.wait_for(lock, std::chrono::seconds(5), [&] { return hold.holding; }));
    }
    auto decoding = std::async(std::launch::async, [] { return Sound::fromFile(TONE, Sound::Kind::EFFECT); });
    // Bounded only so that a decode waiting for the device fails instead of hanging.
    const bool decoded = decoding.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    {
        std::lock_guard lock(hold.mutex);
        hold.released = true;
    }
    hold.changed.notify_all();
    Mix_SetPostMix(nullptr, nullptr);
    ASSERT_TRUE(decoded);
    const auto tone = decoding.get();
    EXPECT_NEAR(tone->lengthMs(), 250, 1);
    // Converted to the device's rate and channels: it plays and ends by itself.
    auto channel = tone->play();
    EXPECT_TRUE(channel->isPlaying());
    for (int i = 0; i < 100 && channel->isPlaying(); ++i) SDL_Delay(10);
    EXPECT_FALSE(channel->isPlaying());
}

TEST(SoundTest, UnreadableSoundsRaise) {
    EXPECT_THROW(Sound::fromFile("/no/such/sound.wav", Sound::Kind::EFFECT), SoundError);
    EXPECT_THROW(Sound::fromBytes({1, 2, 3, 4}, Sound::Kind::EFFECT), SoundError);
    const auto tone = bytesOf(TONE);
    ASSERT_GT(tone.size(), 1000u);
    // Cut inside its headers, and with a page of its samples damaged.
    EXPECT_THROW(Sound::fromBytes({tone.begin(), tone.begin() + 100}, Sound::Kind::EFFECT), SoundError);
    auto damaged = tone;
    for (std::size_t i = tone.size() / 2; i < tone.size() / 2 + 64; ++i) damaged[i] ^= 0x5A;
    EXPECT_THROW(Sound::fromBytes(damaged, Sound::Kind::EFFECT), SoundError);
}
