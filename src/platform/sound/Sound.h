#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <vector>

namespace platform::sound {

class SoundChannel;

class SoundError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A loaded sound: an effect decoded into memory (any number may overlap), or music streamed
// from its bytes as it plays (one music plays at a time; starting one stops the last).
class Sound : public std::enable_shared_from_this<Sound> {
public:
    enum class Kind { EFFECT, MUSIC };

    // Raises SoundError for a file that cannot be read or decoded.
    // Safe on any thread.
    static std::shared_ptr<Sound> fromFile(const std::filesystem::path& path, Kind kind);
    static std::shared_ptr<Sound> fromBytes(std::vector<std::uint8_t> bytes, Kind kind);
    ~Sound();

    Kind kind() const { return _kind; }
    // Length in milliseconds when known (effects), else 0.
    double lengthMs() const;
    // Plays from `startMs` in, then `loops` more times from the start, at `volume` (0 to 1).
    std::shared_ptr<SoundChannel> play(double startMs = 0, int loops = 0, double volume = 1) const;

    struct Private;

private:
    Sound(Kind kind, std::vector<std::uint8_t> bytes);
    Kind _kind;
    std::vector<std::uint8_t> _bytes;
    std::unique_ptr<Private> _p;
};

// The audio device, opened on first use. Without a device (no sound card) every play gives a
// silent channel.
class SoundSystem {
public:
    static bool isAvailable();
    // Stops everything and closes the device.
    static void shutdown();

private:
    friend class Sound;
    static bool open();
    // Called by the mixer on its own thread.
    static void channelFinished(int channel);
    static void musicFinished();
};

} // namespace platform::sound
