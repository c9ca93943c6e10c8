/*
 * Checks how the sound view chooses, starts, fades and stops music, and which built-in sound
 * answers each effect key. Sound events go in through the hub; a level track is asked for through
 * a recording loader, and the tests deliver it themselves, so they decide when or whether it
 * arrives. Time moves only when the frame clock is advanced, which lets a test stop in the middle
 * of a fade. Real but tiny WAV files in a fresh directory stand in for the music loop, one effect
 * and the track. The game state and the loader instance are shared globals, set anew before each
 * test.
 */
#include "view/SoundView.h"

#include "controller/BatchLoader.h"
#include "events/ControllerEvent.h"
#include "events/SoundEvent.h"
#include "kestrin/GameState.h"
#include "kestrin/maps/Expedition.h"
#include "kestrin/players/Player.h"
#include "lib/GamePhase.h"
#include "lib/SoundEffectsLib.h"
#include "platform/loader/BatchLoader.h"
#include "platform/runtime/MainThread.h"
#include "platform/runtime/Runtime.h"
#include "platform/sound/Sound.h"
#include "platform/sound/SoundChannel.h"
#include "view/ViewFixture.h"

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace {

using events::ControllerEvent;
using events::SoundEvent;
using lib::GamePhase;
using platform::sound::Sound;
using view::SoundView;
using Kind = SoundView::MusicKind;

// Records the music loads asked for; `arrive` answers the last one, as the setup controller
// would.
class RecordingLoader : public controller::BatchLoader {
public:
    // The handlers are dropped, so a request never completes by itself. Only loads named "music"
    // are noted, by the address of their first item; an empty item list would throw in at().
    void start(const std::string& loaderName, std::vector<Item> items, Handlers) override {
        if (loaderName == "music") requested.push_back(items.at(0).address);
    }
    std::optional<std::string> getText(const std::string&, const std::string&, bool) override { return {}; }
    std::any getContent(const std::string&, const std::string&, bool) override { return {}; }
    std::vector<std::string> itemIds(const std::string&) const override { return {}; }
    bool hasLoader(const std::string&) const override { return false; }
    void release(const std::string&) override {}

    // Addresses in the order they were asked for, repeats included.
    std::vector<std::string> requested;
};

// A short silent WAV that SDL_mixer can decode.
void writeWav(const std::filesystem::path& path) {
    // At 8000 samples a second this lasts 0.1 s. With one byte per sample the count is also the
    // size of the data chunk.
    const std::uint32_t samples = 800;
    std::ofstream out(path, std::ios::binary);
    const auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    // The size field counts what follows it: 4 bytes for "WAVE", 24 for the format chunk, 8 for
    // the data chunk's header and the samples, so 36 + 800 = 836.
    u32(36 + samples);
    out << "WAVEfmt ";
    // A format chunk of 16 bytes follows: PCM, one channel, 8000 samples and 8000 bytes a second,
    // one byte per frame, 8 bits per sample. These have to agree with each other and with the
    // sample count above.
    u32(16);
    u16(1);
    u16(1);
    u32(8000);
    u32(8000);
    u16(1);
    u16(8);
    out << "data";
    u32(samples);
    // Eight-bit WAV samples are unsigned, so silence is the midpoint 128 and not 0.
    for (std::uint32_t i = 0; i < samples; ++i) out.put(char(128));
}

// Members are public because the late-track cases reach into the test object from lambdas.
class SoundViewTest : public viewtest::ViewFixture {
public:
    void SetUp() override {
        ViewFixture::SetUp();
        const auto dir = testsupport::freshTestDir("sounds");
        std::filesystem::create_directories(dir / "sounds");
        writeWav(dir / "sounds" / "IntroShort.wav");
        writeWav(dir / "sounds" / "Reveal01.wav");
        writeWav(dir / "track.wav");
        // The files and the base directory have to be in place before the sound view is built at
        // the end, since it looks for its sounds there.
        platform::loader::BatchLoader::setBaseDirectory(dir);
        track = Sound::fromFile(dir / "track.wav", Sound::Kind::MUSIC);
        auto recording = std::make_unique<RecordingLoader>();
        // The plain pointer is taken before ownership moves to the global instance. It is good
        // only until TearDown clears that instance.
        loader = recording.get();
        controller::BatchLoader::setInstance(std::move(recording));
        kestrin::GameState::instance().init("hollimark");
        sound = std::make_unique<SoundView>(*model, *hub);
    }
    void TearDown() override {
        // The view was built on the model and the hub, which the base class destroys, so it has to
        // go first.
        sound.reset();
        controller::BatchLoader::setInstance(nullptr);
        ViewFixture::TearDown();
    }

    void send(const char* type) { hub->dispatchEvent(SoundEvent(type)); }
    void startMusicIn(const char* phase) {
        model->setGamePhase(phase);
        send(SoundEvent::START_MUSIC);
    }
    // Plays the setup controller's part: the loaded track reaches the view as the payload of a
    // completion event, whatever address was asked for.
    void arrive() { hub->dispatchEvent(ControllerEvent(ControllerEvent::LOAD_MUSIC_COMPLETE, track)); }
    void playLevel(int levelIndex) {
        // The stage index is set before the music starts, because the choice of track depends on
        // it.
        kestrin::GameState::instance().currentExpedition()->setLevelIndex(levelIndex);
        startMusicIn(GamePhase::LEVEL_SCREEN);
        // The loop fades out before the track is asked for.
        advance(0.25);
        arrive();
    }
    // Going back to the loop makes the next level a change of kind again, so it asks for its track
    // anew.
    void leaveLevel() {
        startMusicIn(GamePhase::MAP_SCREEN);
        // 0.25 s is 15 frames, enough to let the track's fade run out.
        advance(0.25);
    }

    std::shared_ptr<Sound> track;
    RecordingLoader* loader = nullptr;
    std::unique_ptr<SoundView> sound;
};

TEST_F(SoundViewTest, NothingStartsWhileTheMusicOptionIsOff) {
    model->setMusicOnOff(false);
    startMusicIn(GamePhase::START_SCREEN);
    startMusicIn(GamePhase::LEVEL_SCREEN);
    EXPECT_EQ(sound->musicChannel(), nullptr);
    EXPECT_TRUE(loader->requested.empty());
}

// The same channel object after two more starts shows that the loop was left running, not
// restarted.
TEST_F(SoundViewTest, IncidentalMusicPlaysOnWithoutABreak) {
    startMusicIn(GamePhase::START_SCREEN);
    const auto channel = sound->musicChannel();
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(sound->musicKind(), Kind::INCIDENTAL_MUSIC);
    EXPECT_DOUBLE_EQ(channel->volume(), 1);
    startMusicIn(GamePhase::MAP_SCREEN);
    startMusicIn(GamePhase::INVENTORY_SCREEN);
    EXPECT_EQ(sound->musicChannel(), channel);
    EXPECT_TRUE(loader->requested.empty());
}

TEST_F(SoundViewTest, AChangeOfKindFadesOutFirstThenLoadsTheLevelTrack) {
    kestrin::GameState::instance().currentExpedition()->setLevelIndex(0);
    startMusicIn(GamePhase::MAP_SCREEN);
    const auto loop = sound->musicChannel();
    startMusicIn(GamePhase::LEVEL_SCREEN);
    advance(0.1);
    // Six frames in, the loop should be at about half volume, and nothing may be requested until
    // it has gone silent.
    EXPECT_NEAR(loop->volume(), 0.5, 0.1);
    EXPECT_TRUE(loader->requested.empty());
    // Seven more frames make 13 in all, about 0.217 s, by which time the fade has ended and the
    // request has gone out.
    advance(0.12);
    EXPECT_EQ(sound->musicChannel(), nullptr);
    EXPECT_EQ(loader->requested, std::vector<std::string>{"music/AnOrangePlanet.ogg"});
    arrive();
    ASSERT_NE(sound->musicChannel(), nullptr);
    EXPECT_EQ(sound->musicKind(), Kind::LEVEL_MUSIC);
    EXPECT_DOUBLE_EQ(sound->musicChannel()->volume(), SoundView::TRACK_VOLUME);
    EXPECT_DOUBLE_EQ(sound->musicStartOffsetMs(), 14744);
}

// A change of stage index moves on to the next track, while a repeat of the same index keeps the
// current one. So the last two plays, both of stage 0, ask for the same file, and the first stage
// 0 had a different one.
TEST_F(SoundViewTest, TheLevelTracksTurnWithTheStage) {
    // Stages 0, 1 and 2, then a new expedition's stage 0, then the same stage again.
    for (int index : {0, 1, 2, 0, 0}) {
        playLevel(index);
        leaveLevel();
    }
    EXPECT_EQ(loader->requested,
              (std::vector<std::string>{"music/AnOrangePlanet.ogg", "music/BattleTheme3.ogg",
                                        "music/DerangedSanctuary.ogg", "music/EpicIn-GameMusic.ogg",
                                        "music/EpicIn-GameMusic.ogg"}));
}

TEST_F(SoundViewTest, TheAcademyPlaysItsOwnTrackFromTheStartAndLeavesTheRotation) {
    auto& game = kestrin::GameState::instance();
    game.startAcademy();
    game.currentExpedition()->setLevelIndex(3);
    startMusicIn(GamePhase::LEVEL_SCREEN);
    // No frames are needed before the track arrives: nothing was playing, so there is no fade to
    // wait for.
    arrive();
    EXPECT_EQ(loader->requested, std::vector<std::string>{"music/PuzzleBackgroundTheme.ogg"});
    EXPECT_EQ(sound->musicKind(), Kind::ACADEMY_MUSIC);
    EXPECT_DOUBLE_EQ(sound->musicStartOffsetMs(), 0);
    // The first level track is still at the front, so academy play used up no turn.
    EXPECT_EQ(sound->levelRotation().front().file, "AnOrangePlanet.mp3");
}

TEST_F(SoundViewTest, FadeOutAndKillEndInSilence) {
    startMusicIn(GamePhase::MAP_SCREEN);
    send(SoundEvent::FADE_OUT_MUSIC);
    // A fade leaves the channel in place until it ends, whereas the kill below clears it at once.
    EXPECT_NE(sound->musicChannel(), nullptr);
    advance(0.25);
    EXPECT_EQ(sound->musicChannel(), nullptr);
    startMusicIn(GamePhase::MAP_SCREEN);
    send(SoundEvent::KILL_MUSIC);
    EXPECT_EQ(sound->musicChannel(), nullptr);
    // Well past any fade, to show that nothing left over from the first one brings the music back.
    advance(1);
    EXPECT_EQ(sound->musicChannel(), nullptr);
}

// The kill lands while the loop is fading out for the level track. The step due after that fade
// has to be dropped too, or the track would be requested once the time has passed.
TEST_F(SoundViewTest, AKillDuringAChangeOfKindStartsNothingAfterTheFade) {
    startMusicIn(GamePhase::MAP_SCREEN);
    startMusicIn(GamePhase::LEVEL_SCREEN);
    send(SoundEvent::KILL_MUSIC);
    advance(0.5);
    EXPECT_EQ(sound->musicChannel(), nullptr);
    EXPECT_TRUE(loader->requested.empty());
}

// A track that arrives late plays only while it is still wanted.
TEST_F(SoundViewTest, ALateTrackPlaysOnlyIfStillTheOneAskedFor) {
    struct Case {
        const char* name;
        std::function<void(SoundViewTest&)> meanwhile;
    };
    const Case cases[] = {
        {"killed", [](SoundViewTest& t) { t.send(SoundEvent::KILL_MUSIC); }},
        {"faded out", [](SoundViewTest& t) { t.send(SoundEvent::FADE_OUT_MUSIC); }},
        {"music switched off",
         [](SoundViewTest& t) {
             t.model->setMusicOnOff(false);
             t.send(SoundEvent::FADE_OUT_MUSIC);
         }},
        {"the loop took over", [](SoundViewTest& t) { t.startMusicIn(GamePhase::MAP_SCREEN); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case may have switched the option off or left the loop playing. Killing the
        // music also means that the level start below requests its track at once, without a fade.
        model->setMusicOnOff(true);
        send(SoundEvent::KILL_MUSIC);
        startMusicIn(GamePhase::LEVEL_SCREEN);
        ASSERT_TRUE(sound->isTrackRequested());
        c.meanwhile(*this);
        // Null in every case but the last, where it is the loop's channel; the late track must
        // neither start nor push the loop out.
        const auto before = sound->musicChannel();
        arrive();
        EXPECT_EQ(sound->musicChannel(), before) << "no second stream, and none unwanted";
    }
}

TEST_F(SoundViewTest, NoMusicStartsInTheBackground) {
    platform::runtime::RuntimeOptions options;
    options.headless = true;
    platform::runtime::Runtime runtime(options);
    // The track is asked for while the app is still active, so that its arrival can fall in the
    // background.
    startMusicIn(GamePhase::LEVEL_SCREEN);
    runtime.injectActivation(false);
    send(SoundEvent::KILL_MUSIC);
    arrive();
    EXPECT_EQ(sound->musicChannel(), nullptr);
    startMusicIn(GamePhase::MAP_SCREEN);
    EXPECT_EQ(sound->musicChannel(), nullptr);
    runtime.injectActivation(true);
    // Returning to the foreground starts nothing by itself here; a fresh start event is sent, and
    // it has to work again.
    startMusicIn(GamePhase::MAP_SCREEN);
    EXPECT_NE(sound->musicChannel(), nullptr);
}

// The app decodes the built-in sounds during its start-up wait; the player made afterwards
// plays those instead of reading the files again, and once they have been let go a later
// player decodes its own.
TEST_F(SoundViewTest, SoundsDecodedAheadAreTakenOverByThePlayerMadeLater) {
    // The fixture's player has already read the files, so it goes first and cannot hide what the
    // later one does.
    sound.reset();
    SoundView::decodeAhead();
    // Two steps, in this order: the workers finish decoding, then the main thread runs what they
    // have queued for it.
    platform::runtime::WorkerPool::waitIdle();
    platform::runtime::MainThread::runPending();
    const auto loop = platform::loader::BatchLoader::baseDirectory() / SoundView::SOUNDS_FOLDER / "IntroShort.wav";
    // With the file gone, the next player can have the loop only from the sounds decoded ahead.
    std::filesystem::remove(loop);
    sound = std::make_unique<SoundView>(*model, *hub);
    startMusicIn(GamePhase::START_SCREEN);
    EXPECT_NE(sound->musicChannel(), nullptr);

    send(SoundEvent::KILL_MUSIC);
    sound.reset();
    SoundView::endDecodingAhead();
    sound = std::make_unique<SoundView>(*model, *hub);
    // Gives the new player's own decoding every chance to finish, so that the silence below means
    // the missing file and not a load still under way.
    platform::runtime::WorkerPool::waitIdle();
    platform::runtime::MainThread::runPending();
    startMusicIn(GamePhase::START_SCREEN);
    EXPECT_EQ(sound->musicChannel(), nullptr);
}

TEST_F(SoundViewTest, EachEffectHasItsBuiltInSound) {
    struct Case {
        const char* key;
        const char* sound;
    };
    const Case cases[] = {
        {lib::SoundEffectsLib::SWOOSH, "Latch2_0"},          {lib::SoundEffectsLib::NEGATIVE, "ButtonClickSound"},
        {lib::SoundEffectsLib::MISSED_MOVE, "MissedMove01"}, {lib::SoundEffectsLib::WIN, "Win2"},
        {lib::SoundEffectsLib::MAGIC, "Magic02"},            {lib::SoundEffectsLib::LIGHTNING, "Lightning01"},
        {lib::SoundEffectsLib::TORNADO, "Tornado01"},        {lib::SoundEffectsLib::EYEGLASS, "Reveal01"},
        {lib::SoundEffectsLib::REVEAL, "Reveal01"},          {lib::SoundEffectsLib::SHOT, "Shot01"},
        {lib::SoundEffectsLib::FULL_CRATE, "FullCrate01"},   {lib::SoundEffectsLib::EMPTY_CRATE, "EmptyCrate03"},
        {lib::SoundEffectsLib::PURCHASE_ITEM, "PurchaseItem"}, {lib::SoundEffectsLib::PACK_ITEM, "Pack_Unpack03"},
        {lib::SoundEffectsLib::UNPACK_ITEM, "Pack_Unpack04"}, {lib::SoundEffectsLib::ACHIEVEMENT, "Achivement03"},
        {lib::SoundEffectsLib::LEVEL_UP, "Reveal02"},        {lib::SoundEffectsLib::TICK, "ButtonSound03"},
        {lib::SoundEffectsLib::MAP_BUTTON_CLICK, "NewClick04"}, {"no such sound", ""},
    };
    // An unknown key gives an empty name rather than an error.
    for (const auto& c : cases) EXPECT_EQ(sound->builtInSoundFor(c.key), c.sound) << c.key;
    // Every key the app asks for has its sound.
    for (const char* key : lib::SoundEffectsLib::ALL) EXPECT_FALSE(sound->builtInSoundFor(key).empty()) << key;
}

// Streaks 0 and 1 share the first sound, those up to 10 have their own number, and 11 shows the
// plain sound used beyond that.
TEST_F(SoundViewTest, SuccessSoundsFollowTheStreak) {
    struct Case {
        int streak;
        const char* sound;
    };
    const Case cases[] = {{0, "test_streak_01"}, {1, "test_streak_01"}, {2, "test_streak_02"},
                          {9, "test_streak_09"}, {10, "test_streak_10"}, {11, "Positive"}};
    for (const auto& c : cases) {
        kestrin::GameState::instance().player().setStreak(c.streak);
        EXPECT_EQ(sound->builtInSoundFor(lib::SoundEffectsLib::SUCCESS), c.sound) << c.streak;
    }
}

} // namespace
