#pragma once

#include <atomic>
#include <memory>

namespace platform::sound {

class Sound;

// One playing of a sound. Volumes run from 0 to 1. A channel that has stopped, or that could
// not start because there is no audio device, stays valid and does nothing.
class SoundChannel {
public:
    ~SoundChannel();

    double volume() const { return _volume; }
    void setVolume(double volume);
    void stop();
    bool isPlaying() const;
    bool isMusic() const { return _music; }

private:
    friend class Sound;
    friend class SoundSystem;
    SoundChannel(std::shared_ptr<const Sound> sound, int mixerChannel, bool music, double volume);

    std::shared_ptr<const Sound> _sound; // kept alive while it plays
    int _mixerChannel;                   // -1 when it never started
    bool _music;
    double _volume;
    std::atomic<bool> _finished{false};
    std::shared_ptr<void> _partChunk; // a copy that starts part-way in
};

} // namespace platform::sound
