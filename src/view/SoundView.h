#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <condition_variable>
#include <map>
#include <mutex>
#include <memory>
#include <optional>
#include <string>

namespace model {
class Model;
}
namespace controller {
class ControllerHub;
}
namespace events {
class Event;
}
namespace platform::sound {
class Sound;
class SoundChannel;
}
namespace platform::tween {
class Tween;
}

namespace view {

// The app's one sound player: background music of three kinds and the built-in sound
// effects, obeying the two sound options of the model. The controllers drive it only by hub
// events. One music stream at a time, none while the music option is off and none while the
// app is in the background.
class SoundView {
public:
    enum class MusicKind { LEVEL_MUSIC, ACADEMY_MUSIC, INCIDENTAL_MUSIC };

    struct LevelTrack {
        std::string file;
        double startOffsetMs;
    };

    static constexpr double TRACK_VOLUME = 0.4;
    static constexpr double BUILT_IN_VOLUME = 1;
    static constexpr int MUSIC_LOOPS = 999;
    static constexpr double FADE_SECONDS = 0.2;
    static constexpr const char* ACADEMY_TRACK = "PuzzleBackgroundTheme.mp3";
    static constexpr const char* INCIDENTAL_LOOP = "IntroShort";
    static constexpr const char* SOUNDS_FOLDER = "sounds";
    static constexpr const char* POSITIVE = "Positive";
    static constexpr int LONGEST_NUMBERED_STREAK = 10;
    // The tracks keep their names, but the build ships them as Ogg Vorbis files of the same
    // base name.
    static constexpr const char* SHIPPED_TRACK_EXTENSION = ".ogg";

    // The file the setup controller loads for a track of the table.
    static std::string shippedTrackFile(const std::string& track);

    // Decodes the built-in sounds on the worker threads ahead of the sound player, during the
    // start-up's fixed wait: the player made later takes them over instead of decoding them.
    static void decodeAhead();
    // Waits for those decodes and lets go of what no player took (the app's end).
    static void endDecodingAhead();

    SoundView(model::Model& model, controller::ControllerHub& cHub);
    ~SoundView();
    SoundView(const SoundView&) = delete;
    SoundView& operator=(const SoundView&) = delete;

    // The built-in sound that "play sound" with this key plays now, or empty for an unknown
    // key; "success" depends on the player's streak.
    std::string builtInSoundFor(const std::string& key) const;

    // Read by tests.
    const std::shared_ptr<platform::sound::SoundChannel>& musicChannel() const { return _musicChannel; }
    std::optional<MusicKind> musicKind() const { return _musicKind; }
    const std::deque<LevelTrack>& levelRotation() const { return _levelRotation; }
    bool isTrackRequested() const { return _requestedTrack.has_value(); }
    // Where the music now playing started, in milliseconds into its track.
    double musicStartOffsetMs() const { return _musicStartOffsetMs; }
    bool isFading() const { return _fade != nullptr; }

private:
    void startMusic();
    void fadeOutMusic();
    void killMusic();
    void playSound(const std::string& key);
    void musicLoaded(const events::Event& event);

    void requestTrack(const std::string& file);
    // Fades the channel out; `restart` runs "start music" again once it has stopped.
    void fadeChannel(bool restart);
    void stopChannel();
    bool inForeground() const;
    std::shared_ptr<platform::sound::Sound> builtIn(const std::string& name);
    struct Decoding;
    // Decodes every built-in sound on the workers, the start screen's loop first.
    static void decodeBuiltIns(
        const std::shared_ptr<Decoding>& decoding,
        const std::function<void(const std::string&, std::shared_ptr<platform::sound::Sound>)>& arrived);
    // Decodes on a worker; `arrived` runs on the main thread with the name and the sound (none
    // on failure).
    static void decodeInBackground(
        const std::string& name, const std::shared_ptr<Decoding>& decoding,
        std::function<void(const std::string&, std::shared_ptr<platform::sound::Sound>)> arrived);
    static std::shared_ptr<Decoding> aheadDecoding();
    static void waitForDecodes(Decoding& decoding);

    model::Model& _model;
    controller::ControllerHub& _cHub;
    std::shared_ptr<platform::sound::SoundChannel> _musicChannel;
    std::optional<MusicKind> _musicKind;
    std::deque<LevelTrack> _levelRotation;
    int _lastLevelIndex = 0;
    // The track last asked for and the offset it starts at; a load that arrives without one
    // outstanding is not played.
    std::optional<std::string> _requestedTrack;
    double _requestedOffsetMs = 0;
    double _musicStartOffsetMs = 0;
    std::shared_ptr<platform::tween::Tween> _fade;
    bool _restartAfterFade = false;
    std::map<std::string, std::shared_ptr<platform::sound::Sound>> _builtIns;
    std::shared_ptr<char> _alive = std::make_shared<char>(0);
    // The built-in sounds still decoding on the worker threads; the view waits for them when it
    // goes, so that none is left decoding while the process ends.
    struct Decoding {
        std::mutex mutex;
        std::condition_variable done;
        int pending = 0;
    };
    std::shared_ptr<Decoding> _decoding = std::make_shared<Decoding>();
};

} // namespace view
