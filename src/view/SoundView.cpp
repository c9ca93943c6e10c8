#include "view/SoundView.h"

#include "controller/ControllerHub.h"
#include "controller/SetupController.h"
#include "events/ControllerEvent.h"
#include "events/SoundEvent.h"
#include "kestrin/GameState.h"
#include "kestrin/maps/Expedition.h"
#include "kestrin/players/Player.h"
#include "lib/GamePhase.h"
#include "lib/SoundEffectsLib.h"
#include "model/Model.h"
#include "platform/loader/BatchLoader.h"
#include "platform/runtime/MainThread.h"
#include "platform/runtime/Runtime.h"
#include "platform/sound/Sound.h"
#include "platform/sound/SoundChannel.h"
#include "platform/tween/Clock.h"
#include "util/TraceUtil.h"

#include <cstdio>
#include <system_error>

namespace view {

using events::ControllerEvent;
using events::SoundEvent;
using lib::SoundEffectsLib;
using platform::sound::Sound;

namespace {

// The fixed table of effects; "success" is chosen by the streak instead.
const std::map<std::string, std::string>& effectTable() {
    static const std::map<std::string, std::string> table = {
        {SoundEffectsLib::SWOOSH, "Latch2_0"},
        {SoundEffectsLib::NEGATIVE, "ButtonClickSound"},
        {SoundEffectsLib::MISSED_MOVE, "MissedMove01"},
        {SoundEffectsLib::WIN, "Win2"},
        {SoundEffectsLib::MAGIC, "Magic02"},
        {SoundEffectsLib::LIGHTNING, "Lightning01"},
        {SoundEffectsLib::TORNADO, "Tornado01"},
        {SoundEffectsLib::EYEGLASS, "Reveal01"},
        {SoundEffectsLib::REVEAL, "Reveal01"},
        {SoundEffectsLib::SHOT, "Shot01"},
        {SoundEffectsLib::FULL_CRATE, "FullCrate01"},
        {SoundEffectsLib::EMPTY_CRATE, "EmptyCrate03"},
        {SoundEffectsLib::PURCHASE_ITEM, "PurchaseItem"},
        {SoundEffectsLib::PACK_ITEM, "Pack_Unpack03"},
        {SoundEffectsLib::UNPACK_ITEM, "Pack_Unpack04"},
        {SoundEffectsLib::ACHIEVEMENT, "Achivement03"},
        {SoundEffectsLib::LEVEL_UP, "Reveal02"},
        {SoundEffectsLib::TICK, "ButtonSound03"},
        {SoundEffectsLib::MAP_BUTTON_CLICK, "NewClick04"},
    };
    return table;
}

std::string streakSound(int streak) {
    if (streak <= 1) return "test_streak_01";
    if (streak > SoundView::LONGEST_NUMBERED_STREAK) return SoundView::POSITIVE;
    char name[32];
    std::snprintf(name, sizeof name, "test_streak_%02d", streak);
    return name;
}

// The built-in sounds decoded during the start-up's fixed wait, handed to the sound player
// when it asks for them (main thread only).
struct DecodedAhead {
    bool started = false;
    std::map<std::string, std::shared_ptr<Sound>> sounds;
};

DecodedAhead& decodedAhead() {
    static DecodedAhead ahead;
    return ahead;
}

std::vector<std::string> allBuiltInNames() {
    // The start screen's loop first: it is asked for as soon as the start screen shows, and one
    // asked for before it has arrived is decoded on the main thread.
    std::vector<std::string> names{SoundView::INCIDENTAL_LOOP};
    for (const auto& [key, sound] : effectTable()) names.push_back(sound);
    for (int streak = 1; streak <= SoundView::LONGEST_NUMBERED_STREAK; ++streak) names.push_back(streakSound(streak));
    names.emplace_back(SoundView::POSITIVE);
    return names;
}

} // namespace

std::shared_ptr<SoundView::Decoding> SoundView::aheadDecoding() {
    static const auto decoding = std::make_shared<Decoding>();
    return decoding;
}

void SoundView::decodeAhead() {
    auto& ahead = decodedAhead();
    if (ahead.started) return;
    ahead.started = true;
    decodeBuiltIns(aheadDecoding(), [](const std::string& name, std::shared_ptr<Sound> sound) {
        // Given up once the start-up has ended without a sound player taking it.
        if (decodedAhead().started) decodedAhead().sounds.emplace(name, std::move(sound));
    });
}

void SoundView::endDecodingAhead() {
    waitForDecodes(*aheadDecoding());
    decodedAhead().sounds.clear();
    decodedAhead().started = false;
}

void SoundView::waitForDecodes(Decoding& decoding) {
    std::unique_lock lock(decoding.mutex);
    decoding.done.wait(lock, [&] { return decoding.pending == 0; });
}

SoundView::SoundView(model::Model& model, controller::ControllerHub& cHub)
    : _model(model),
      _cHub(cHub),
      _levelRotation{{"AnOrangePlanet.mp3", 14744},
                     {"BattleTheme3.mp3", 0},
                     {"DerangedSanctuary.mp3", 0},
                     {"EpicIn-GameMusic.mp3", 0},
                     {"EpicTrailerTrack03.mp3", 0}} {
    // The built-in sounds decode on the worker threads, so that the start-up does not wait for
    // them (during its fixed wait when the app started them then); one asked for before it has
    // arrived is decoded there and then.
    if (!decodedAhead().started)
        decodeBuiltIns(_decoding, [this, alive = std::weak_ptr<char>(_alive)](const std::string& name,
                                                                              std::shared_ptr<Sound> sound) {
            if (!alive.expired()) _builtIns.emplace(name, std::move(sound));
        });
    _cHub.addEventListener(SoundEvent::START_MUSIC, [this](const events::Event&) { startMusic(); }, _alive);
    _cHub.addEventListener(SoundEvent::FADE_OUT_MUSIC, [this](const events::Event&) { fadeOutMusic(); }, _alive);
    _cHub.addEventListener(SoundEvent::KILL_MUSIC, [this](const events::Event&) { killMusic(); }, _alive);
    _cHub.addEventListener(
        SoundEvent::PLAY_SOUND,
        [this](const events::Event& e) {
            if (const auto* sound = dynamic_cast<const SoundEvent*>(&e); sound && sound->soundEffect())
                playSound(*sound->soundEffect());
        },
        _alive);
    _cHub.addEventListener(ControllerEvent::LOAD_MUSIC_COMPLETE,
                           [this](const events::Event& e) { musicLoaded(e); }, _alive);
}

SoundView::~SoundView() {
    waitForDecodes(*_decoding);
    if (_fade) _fade->kill();
    if (_musicChannel) _musicChannel->stop();
}

namespace {

// The file of a built-in sound; empty when the app's folder has none.
std::filesystem::path builtInFile(const std::string& name) {
    const auto folder = platform::loader::BatchLoader::baseDirectory() / SoundView::SOUNDS_FOLDER;
    for (const char* extension : {".wav", ".ogg"}) {
        const auto path = folder / (name + extension);
        std::error_code ec;
        if (std::filesystem::exists(path, ec)) return path;
    }
    return {};
}

// The decoded sound, or none with the reason logged.
std::shared_ptr<Sound> decode(const std::string& name, const std::filesystem::path& path, std::string& failure) {
    if (path.empty()) {
        failure = "SoundView: no built-in sound " + name;
        return nullptr;
    }
    try {
        return Sound::fromFile(path, Sound::Kind::EFFECT);
    } catch (const platform::sound::SoundError& error) {
        failure = "SoundView: cannot decode " + path.string() + " " + error.what();
        return nullptr;
    }
}

} // namespace

void SoundView::decodeBuiltIns(const std::shared_ptr<Decoding>& decoding,
                               const std::function<void(const std::string&, std::shared_ptr<Sound>)>& arrived) {
    for (const auto& name : allBuiltInNames()) decodeInBackground(name, decoding, arrived);
}

void SoundView::decodeInBackground(const std::string& name, const std::shared_ptr<Decoding>& decoding,
                                   std::function<void(const std::string&, std::shared_ptr<Sound>)> arrived) {
    const auto path = builtInFile(name);
    {
        std::lock_guard lock(decoding->mutex);
        ++decoding->pending;
    }
    // Only the start screen's loop is wanted at once; the others wait for the start-up's reads.
    const auto run =
        name == INCIDENTAL_LOOP ? platform::runtime::WorkerPool::run : platform::runtime::WorkerPool::runWhenIdle;
    run([name, path, decoding, arrived = std::move(arrived)] {
        std::string failure;
        auto sound = decode(name, path, failure);
        platform::runtime::MainThread::post([name, sound = std::move(sound), failure, arrived] {
            if (!failure.empty()) util::TraceUtil::tr(failure);
            arrived(name, sound);
        });
        // Counted down only once the result is handed over, so that nothing of this task runs
        // after the view has gone.
        {
            std::lock_guard lock(decoding->mutex);
            --decoding->pending;
        }
        decoding->done.notify_all();
    });
}

std::shared_ptr<Sound> SoundView::builtIn(const std::string& name) {
    if (const auto found = _builtIns.find(name); found != _builtIns.end()) return found->second;
    if (auto ahead = decodedAhead().sounds.extract(name)) return _builtIns[name] = std::move(ahead.mapped());
    std::string failure;
    auto sound = decode(name, builtInFile(name), failure);
    if (!failure.empty()) util::TraceUtil::tr(failure);
    _builtIns[name] = sound;
    return sound;
}

std::string SoundView::builtInSoundFor(const std::string& key) const {
    if (key == SoundEffectsLib::SUCCESS) return streakSound(kestrin::GameState::instance().player().streak());
    const auto found = effectTable().find(key);
    return found == effectTable().end() ? std::string() : found->second;
}

bool SoundView::inForeground() const {
    const auto* runtime = platform::runtime::Runtime::instance();
    return !runtime || runtime->isActive();
}

void SoundView::startMusic() {
    // Coming back to the foreground sends "start music" again.
    if (!_model.musicOnOff() || !inForeground()) return;
    if (_fade) {
        // Whatever the fade was for, the music of the screen now shown follows it.
        _restartAfterFade = true;
        return;
    }
    auto& game = kestrin::GameState::instance();
    MusicKind wanted = MusicKind::INCIDENTAL_MUSIC;
    if (game.isAcademy())
        wanted = MusicKind::ACADEMY_MUSIC;
    else if (_model.gamePhase() == std::optional<std::string>(lib::GamePhase::LEVEL_SCREEN))
        wanted = MusicKind::LEVEL_MUSIC;

    if (_musicChannel) {
        if (_musicKind != wanted) fadeChannel(true);
        return;
    }
    _musicKind = wanted;
    switch (wanted) {
    case MusicKind::LEVEL_MUSIC: {
        const auto* expedition = game.currentExpedition();
        const int levelIndex = expedition ? expedition->levelIndex() : 0;
        if (levelIndex != _lastLevelIndex) {
            _lastLevelIndex = levelIndex;
            _levelRotation.push_back(_levelRotation.front());
            _levelRotation.pop_front();
        }
        _requestedOffsetMs = _levelRotation.front().startOffsetMs;
        requestTrack(_levelRotation.front().file);
        break;
    }
    case MusicKind::ACADEMY_MUSIC:
        _requestedOffsetMs = 0;
        requestTrack(ACADEMY_TRACK);
        break;
    case MusicKind::INCIDENTAL_MUSIC:
        _requestedTrack.reset();
        _musicStartOffsetMs = 0;
        if (const auto loop = builtIn(INCIDENTAL_LOOP)) _musicChannel = loop->play(0, MUSIC_LOOPS, BUILT_IN_VOLUME);
        break;
    }
}

std::string SoundView::shippedTrackFile(const std::string& track) {
    return std::filesystem::path(track).replace_extension(SHIPPED_TRACK_EXTENSION).string();
}

void SoundView::requestTrack(const std::string& file) {
    _requestedTrack = file;
    _cHub.setupController().loadMusic(shippedTrackFile(file));
}

void SoundView::musicLoaded(const events::Event& event) {
    // A load counts only while it is the one last asked for: a kill, a fade-out or a change to
    // the built-in loop since then has withdrawn the request.
    if (!_requestedTrack) return;
    _requestedTrack.reset();
    const auto* request = dynamic_cast<const ControllerEvent*>(&event);
    const auto* sound = request ? request->dataAs<std::shared_ptr<Sound>>() : nullptr;
    if (!sound || !*sound) return;
    if (!_model.musicOnOff() || !inForeground() || _musicChannel || _fade) return;
    const bool academy = kestrin::GameState::instance().isAcademy();
    _musicStartOffsetMs = academy ? 0 : _requestedOffsetMs;
    _musicChannel = (*sound)->play(_musicStartOffsetMs, MUSIC_LOOPS, TRACK_VOLUME);
}

void SoundView::fadeOutMusic() {
    _requestedTrack.reset();
    _restartAfterFade = false;
    if (_musicChannel)
        fadeChannel(false);
    else if (!_fade)
        _musicKind.reset();
}

void SoundView::killMusic() {
    // The background must be silent at once, also when a fade for a change of kind would
    // start new music at its end.
    if (_fade) {
        _fade->kill();
        _fade.reset();
    }
    _restartAfterFade = false;
    _requestedTrack.reset();
    stopChannel();
}

void SoundView::fadeChannel(bool restart) {
    _restartAfterFade = _restartAfterFade || restart;
    if (_fade) return;
    auto fade = platform::tween::Tween::create(FADE_SECONDS, platform::tween::Ease::linear());
    fade->volume(_musicChannel, 0);
    fade->setOnComplete([this] {
        _fade.reset();
        stopChannel();
        if (_restartAfterFade) {
            _restartAfterFade = false;
            startMusic();
        }
    });
    _fade = fade;
    platform::tween::Clock::main().add(fade);
}

void SoundView::stopChannel() {
    if (_musicChannel) _musicChannel->stop();
    _musicChannel.reset();
    _musicKind.reset();
}

void SoundView::playSound(const std::string& key) {
    if (!_model.soundOnOff()) return;
    const std::string name = builtInSoundFor(key);
    if (name.empty()) return;
    if (const auto sound = builtIn(name)) sound->play(0, 0, BUILT_IN_VOLUME);
}

} // namespace view
