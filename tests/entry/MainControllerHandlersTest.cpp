/*
 * Brings the app to its map screen and checks what the main controller's handlers do with messages
 * from the game core, a free offer, the slots banner and a sound request. The fixture listens on
 * the hub for six event types and appends what it hears to one list, which the tests compare with
 * the events they expect, in order. Listening starts only once the map has settled, so events from
 * the start-up are not in the list.
 */
#include "entry/AppRun.h"

#include "controller/MainController.h"
#include "events/ControllerEvent.h"
#include "events/GameEvent.h"
#include "events/QuestHubEvent.h"
#include "events/SoundEvent.h"
#include "kestrin/GameState.h"
#include "kestrin/bundles/BundleRegister.h"
#include "kestrin/players/Player.h"
#include "kestrin/players/Purse.h"
#include "kestrin/quests/AchieveEngine.h"
#include "kestrin/quests/Tutorial.h"
#include "lib/GamePhase.h"
#include "lib/Settings.h"
#include "lib/SoundEffectsLib.h"
#include "platform/storage/LocalStore.h"

#include <chrono>

namespace {

using entrytest::AppRun;
using events::ControllerEvent;
using events::GameEvent;
using lib::GamePhase;

// The quest on the map, a day after installation.
class MainControllerHandlersTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The directory is set before the store is opened, and the same one goes into the app's
        // options below.
        platform::storage::LocalStore::setDataDirectory(dataDir);
        auto store = platform::storage::LocalStore::open("velloran");
        // 25 hours puts the installation an hour past a full day, so the time the start-up takes
        // cannot tip it back under one.
        store->setDate("installDate", std::chrono::time_point_cast<std::chrono::milliseconds>(
                                          std::chrono::system_clock::now() - std::chrono::hours(25)));
        // Written out before the app starts. A failed ASSERT in SetUp makes GoogleTest skip the
        // test body.
        ASSERT_TRUE(store->flush());
        AppRun::Options o;
        o.dataDir = dataDir;
        app = std::make_unique<AppRun>(o);
        ASSERT_TRUE(app->untilPhase(GamePhase::START_SCREEN));
        app->seconds(1);
        app->tap(640, 770);
        ASSERT_TRUE(app->untilPhase(GamePhase::MAP_SCREEN));
        // Past the map's entrance and the intro message a second after it.
        app->seconds(3);
        for (const char* type : {kestrin::quests::QuestEvent::ALERT_TUTORIAL, kestrin::quests::QuestEvent::ALERT_ACHIEVEMENT,
                                 events::SoundEvent::PLAY_SOUND, GameEvent::REFRESH_BALANCE, GameEvent::REFRESH_ITEMS,
                                 ControllerEvent::SAVE_DATA})
            app->hub().addEventListener(type, [this](const events::Event& e) {
                std::string entry = e.type();
                // A sound event also records its effect, separated by a space; an event without
                // one keeps its bare type.
                if (const auto* sound = dynamic_cast<const events::SoundEvent*>(&e); sound && sound->soundEffect())
                    entry += " " + *sound->soundEffect();
                seen.push_back(entry);
            });
    }

    kestrin::GameState& game() { return kestrin::GameState::instance(); }

    std::filesystem::path dataDir = testsupport::freshTestDir("handlers");
    std::unique_ptr<AppRun> app;
    std::vector<std::string> seen;
};

TEST_F(MainControllerHandlersTest, GameCoreMessagesReachTheHubASecondLaterInTheirOrder) {
    // No frame runs between these two calls, so both messages wait out the same second: nothing at
    // 0.9 s, everything at 1.1 s.
    game().tutorial().trigger(kestrin::quests::Tutorial::COUNTRY_SCREEN);
    game().achieveEngine().increment(kestrin::quests::AchieveEngine::BUY_ITEMS, 1000);
    app->seconds(0.9);
    EXPECT_TRUE(seen.empty());
    app->seconds(0.2);
    // Three entries are the least possible: the tutorial, one achievement and its sound.
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen[0], kestrin::quests::QuestEvent::ALERT_TUTORIAL);
    // Each achievement is followed by its sound.
    for (std::size_t i = 1; i < seen.size(); i += 2) {
        EXPECT_EQ(seen[i], kestrin::quests::QuestEvent::ALERT_ACHIEVEMENT);
        // Stops before reading past the end if the last achievement has no sound: with 4 entries,
        // i = 3 fails here.
        ASSERT_LT(i + 1, seen.size());
        EXPECT_EQ(seen[i + 1], std::string("play sound ") + lib::SoundEffectsLib::ACHIEVEMENT);
    }
}

TEST_F(MainControllerHandlersTest, AFreeOfferCreditsItsDiamonds) {
    const int before = game().player().purse().diamonds();
    const auto* offer = game().bundleRegister().getBundle("special001");
    ASSERT_NE(offer, nullptr);
    // No frame runs before the checks, so the credit and both refresh events must happen within
    // the dispatch itself.
    app->hub().dispatchEvent(ControllerEvent(ControllerEvent::CREDIT_SPECIAL_BUNDLE, offer));
    EXPECT_EQ(game().player().purse().diamonds(), before + offer->diamonds());
    EXPECT_EQ(seen, (std::vector<std::string>{GameEvent::REFRESH_BALANCE, GameEvent::REFRESH_ITEMS}));
}

TEST_F(MainControllerHandlersTest, TheSlotsBannerRecordsTheOfferAndOpensTheLink) {
    app->hub().mainController().showSlotsApp();
    EXPECT_TRUE(app->model().hasGotSlots());
    // Comparing the whole list also proves that the offer is saved once and refreshes nothing.
    EXPECT_EQ(seen, std::vector<std::string>{ControllerEvent::SAVE_DATA});
    // Fatal, because back() on an empty list is undefined.
    ASSERT_FALSE(app->runtime->openedUrls().empty());
    EXPECT_EQ(app->runtime->openedUrls().back(), lib::Settings::SLOTS_LINK_URL);
}

TEST_F(MainControllerHandlersTest, PlaySoundAsksTheSoundPlayer) {
    app->hub().mainController().playSound(lib::SoundEffectsLib::TICK);
    EXPECT_EQ(seen, std::vector<std::string>{std::string("play sound ") + lib::SoundEffectsLib::TICK});
}

} // namespace
