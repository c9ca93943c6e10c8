#pragma once

#include "events/Event.h"

#include <optional>
#include <string>

namespace events {

// Requests to the sound player.
class SoundEvent : public Event {
public:
    static constexpr const char* PLAY_SOUND = "play sound";
    static constexpr const char* START_MUSIC = "start music";
    static constexpr const char* FADE_OUT_MUSIC = "fade out music";
    static constexpr const char* KILL_MUSIC = "kill music";

    explicit SoundEvent(std::string type, std::optional<std::string> soundEffect = std::nullopt)
        : Event(std::move(type)), _soundEffect(std::move(soundEffect)) {}

    // A `SoundEffectsLib` name; none except on "play sound".
    const std::optional<std::string>& soundEffect() const { return _soundEffect; }

private:
    std::optional<std::string> _soundEffect;
};

} // namespace events
