// The saved game: what init loads, what every action writes, and that a game saved, loaded into
// a rebuilt core and saved again gives the same bytes and the same game.
#include "kestrin/GameFixture.h"

#include "kestrin/GameState.h"
#include "kestrin/Layout.h"
#include "kestrin/Move.h"
#include "kestrin/MoveResult.h"
#include "kestrin/Pack.h"
#include "kestrin/TestStore.h"
#include "kestrin/cards/SupplyCrate.h"
#include "kestrin/cards/TreasureChest.h"
#include "kestrin/items/ItemRegister.h"
#include "kestrin/maps/Country.h"
#include "kestrin/maps/Expedition.h"
#include "kestrin/maps/Map.h"
#include "kestrin/maps/World.h"
#include "kestrin/players/Depot.h"
#include "kestrin/players/Home.h"
#include "kestrin/players/Player.h"
#include "kestrin/players/Shop.h"
#include "kestrin/players/Tableau.h"
#include "kestrin/quests/AchieveEngine.h"
#include "kestrin/quests/Tutorial.h"
#include "platform/storage/LocalStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace kestrin {
namespace {

using platform::storage::ByteArray;
using platform::storage::LocalStore;

// Everything the saved game holds, and what the load derives from it, one line per field.
std::vector<std::string> describeGame() {
    // Two games count as equal when these lines match, so a saved field without a line here could
    // be lost in a round trip unnoticed by this comparison. Add a line for each new field.
    GameState& g = GameState::instance();
    std::vector<std::string> out;
    auto line = [&out](const std::string& text) { out.push_back(text); };
    // Gives the name, the slot and each effect status, as in "name@0:1:2". A null item gives "-",
    // so an empty slot still takes its line and an item that moved to another slot shows up.
    auto itemText = [](const items::ItemPtr& item) {
        if (!item) {
            return std::string("-");
        }
        std::ostringstream t;
        t << item->name() << "@" << item->slotIndex();
        for (const auto& e : item->effects()) {
            t << ":" << e->status();
        }
        return t.str();
    };
    // Adds the contents of crates and chests to the card's name, index and state, because two
    // crates in the same state may hold different items. The reference casts below throw if a
    // card's type test and its real class disagree.
    auto cardText = [&itemText](const cards::Card& card) {
        std::ostringstream t;
        t << card.getDebugName() << "#" << card.index() << " " << card.state().toString();
        if (card.isSupplyCrate()) {
            t << " holds " << itemText(dynamic_cast<const cards::SupplyCrate&>(card).item());
        }
        if (card.isTreasureChest()) {
            t << " reward " << dynamic_cast<const cards::TreasureChest&>(card).reward()->toString();
        }
        return t.str();
    };
    const players::Player& p = g.player();
    line("inPlay " + std::to_string(g.inPlay()));
    line("player " + std::to_string(p.prestige()) + " " + std::to_string(p.experience()) + " " +
         std::to_string(p.streak()) + " " + std::to_string(p.bonus()) + " " + std::to_string(p.runningStreakTotal()) +
         " " + p.purse().toString());
    const players::Depot& d = p.depot();
    line("depot " + std::to_string(d.numCrates()) + "/" + std::to_string(d.maxCrates()) + " weight " +
         std::to_string(d.totalWeight()) + "/" + std::to_string(d.maxWeight()));
    for (const auto& slot : d.itemSlots()) {
        line("slot " + itemText(slot));
    }
    for (const auto& shelf : p.home().shelves()) {
        line("shelf " + shelf->getName() + " x" + std::to_string(shelf->count()));
    }
    for (const auto& item : p.packedItems()) {
        line("packed " + itemText(item));
    }
    // In order: the item panel shows the effects as they stand in the list.
    for (const auto& e : p.effectList()) {
        line("effect " + (e->item() ? e->item()->name() : "?") + " " + e->getName() + " " + std::to_string(e->status()));
    }
    const maps::World& w = g.world();
    // Either of the two may be null, for example after a release, and is then printed as "-".
    line("current " + (w.currentCountry() ? w.currentCountry()->name() : "-") + " / " +
         (w.currentExpedition() ? w.currentExpedition()->name() : "-"));
    for (const auto& c : w.countries()) {
        line("country " + c->name() + " " + std::to_string(c->purchased()) + " " +
             std::to_string(c->completedDifficulty()) + " " + std::to_string(c->newScore()) + " " +
             std::to_string(c->foundFragments()));
        for (const auto& e : c->expeditions()) {
            std::ostringstream t;
            t << "expedition " << e->name() << " run " << e->levelIndex() << "@" << e->currentDifficulty() << " done "
              << e->completedDifficulty() << " new " << e->newScore();
            // High scores are kept per difficulty, from 1 to 3.
            for (std::int32_t diff = 1; diff <= 3; ++diff) {
                t << " high" << diff << "=" << e->getHighScore(diff);
            }
            for (const auto& stage : e->levels()) {
                t << " " << stage->completedDifficulty();
            }
            line(t.str());
        }
    }
    for (const auto& a : g.achieveEngine().achievements()) {
        line("achievement " + std::to_string(a.key()) + " " + std::to_string(a.counter()) + " paid " +
             std::to_string(a.paidMask()));
    }
    for (const auto key : g.tutorial().shownKeys()) {
        line("tutorial " + std::to_string(key));
    }
    // The layout is described for a stage being played and for one won but not yet booked; outside
    // a stage it has nothing to compare.
    if (g.inPlay() > GameState::NOT_INPLAY) {
        const Layout& layout = g.layout();
        line("active " + (layout.activeCard() ? cardText(*layout.activeCard()) : "-"));
        for (const auto& card : layout.pack().cards()) {
            line("stock " + cardText(*card));
        }
        // The key is part of the line, so a card restored at another place on the board counts as
        // a difference.
        for (const auto& [key, card] : layout.tableau().dict()) {
            line("board " + std::to_string(key) + " " + cardText(*card));
        }
        line("salvages " + std::to_string(layout.salvageCount()));
        for (const auto& item : layout.foundItems()) {
            line("found " + itemText(item));
        }
    }
    return out;
}

// Gives each test a new game on an emptied slot. slot() opens the store anew, stored() and store()
// read and write the raw bytes behind the core's back, and calling init again stands for
// restarting the program.
class SaveGameTest : public testing::GameFixture {
protected:
    static constexpr const char* PARTNER = "quarlin";

    void SetUp() override {
        // The slot is emptied before init, because init loads whatever it finds there and would
        // carry one test's game into the next.
        testing::TestStore::clear(slotName());
        GameFixture::SetUp();
        game().init(PARTNER);
    }

    static std::string slotName() { return GameState::SAVE_SLOT_PREFIX + std::string(PARTNER); }
    static std::unique_ptr<LocalStore> slot() { return LocalStore::open(slotName()); }
    static ByteArray stored() {
        const auto bytes = slot()->getBytes(GameState::KEY_SAVE_GAME_BYTES);
        // Missing bytes are recorded as a failure, and an empty array is returned so that the
        // caller can go on without reading through null.
        EXPECT_TRUE(bytes);
        return bytes ? *bytes : ByteArray();
    }
    static void store(std::int32_t version, std::int32_t inPlay, const ByteArray& bytes) {
        auto s = slot();
        // Clearing also removes games kept aside earlier, so their numbering starts at 1 again
        // after each store().
        s->clear();
        s->setInt(GameState::KEY_SAVE_GAME_VERSION, version);
        s->setInt(GameState::KEY_IN_PLAY, inPlay);
        s->setBytes(GameState::KEY_SAVE_GAME_BYTES, bytes);
        // The flush puts the data where the next init looks for it. A failed ASSERT here leaves
        // just this helper, not the test that called it.
        ASSERT_TRUE(s->flush());
    }

    maps::Expedition& athens() { return *game().world().getExpedition("Athens"); }

    // Greece bought and Athens chosen at Normal, as from the map.
    void chooseAthens() {
        maps::Country* greece = game().world().getCountry("Greece");
        // Buying comes first, since selectCountry refuses a country that is still locked.
        ASSERT_TRUE(greece->buyOnce());
        ASSERT_TRUE(game().selectCountry(greece));
        ASSERT_TRUE(game().selectExpedition(&athens(), maps::Map::DIFF_NORMAL));
    }

    // A legal move of the greedy player: a card if one fits, else the stock; none when stuck.
    static bool greedyMove() {
        Layout& layout = GameState::instance().layout();
        auto legals = layout.tableau().collectLegals();
        // Sorting by location makes the choice independent of the order in which the tableau lists
        // its legal cards, so a given deal is played the same way each time.
        std::sort(legals.begin(), legals.end(),
                  [](const auto& a, const auto& b) { return a->getLocation() < b->getLocation(); });
        if (!legals.empty()) {
            return layout.makeMove(Move(Move::NORMAL, legals.front()))->legal();
        }
        // Reached when no board card fits. With an empty stock too, the result is false, which
        // ends the loop that plays a whole stage.
        if (layout.pack().length() > 0) {
            return layout.makeMove(Move(Move::STOCK))->legal();
        }
        return false;
    }

    // Loads what is stored into a rebuilt core, saves again, and compares bytes and game.
    void expectExactRoundTrip(const std::string& when) {
        // The bytes and the description are both taken before init, which replaces the live game
        // with the loaded one.
        const ByteArray saved = stored();
        const auto before = describeGame();
        game().init(PARTNER);
        ASSERT_EQ(game().lastLoadError(), "") << when;
        EXPECT_EQ(describeGame(), before) << when;
        // Saving again catches what the description misses: a value lost by the load, or written
        // differently, changes the bytes.
        game().writeSaveGame();
        EXPECT_TRUE(stored() == saved) << when << ": the bytes changed";
    }
};

TEST_F(SaveGameTest, FirstRunIsANewGame) {
    EXPECT_FALSE(slot()->has(GameState::KEY_SAVE_GAME_BYTES)) << "loading writes nothing";
    EXPECT_EQ(game().lastLoadError(), "");
    EXPECT_EQ(game().inPlay(), GameState::NOT_INPLAY);
    // The first number is gold and the second diamonds, so a new game starts with 50 and 10. Later
    // tests use these values to recognise a new game.
    EXPECT_EQ(player().purse(), players::Purse(50, 10));
    EXPECT_EQ(player().prestige(), 1);
    EXPECT_EQ(player().depot().itemSlots()[0]->name(), "Rulebook_0");
    EXPECT_EQ(game().currentCountry()->name(), "Greece");
    EXPECT_EQ(game().currentExpedition()->name(), "Athens");
}

TEST_F(SaveGameTest, SlotsOfAnotherVersionOrWithoutBytesAreIgnored) {
    // 1000 extra gold makes the saved game differ from a new one, so a gold of 50 after the load
    // proves that the slot was not used.
    player().purse().incGold(1000);
    game().writeSaveGame();
    const ByteArray good = stored();
    for (const std::int32_t version : {2, 0}) {
        store(version, 0, good);
        game().init(PARTNER);
        EXPECT_EQ(player().purse().gold(), 50) << version;
        EXPECT_NE(game().lastLoadError().find("saveGameVersion doesn't match"), std::string::npos);
        // Another version's game is not this build's to end: it waits under its own key.
        auto kept = slot()->getBytes(std::string(GameState::KEY_UNREADABLE_BYTES) + "1");
        ASSERT_TRUE(kept) << version;
        EXPECT_TRUE(*kept == good);
        EXPECT_FALSE(slot()->has(GameState::KEY_SAVE_GAME_BYTES));
    }
    auto s = slot();
    s->clear();
    // A version key alone, without any game bytes. There is nothing to keep aside, so this is a
    // first run and not an error.
    s->setInt(GameState::KEY_SAVE_GAME_VERSION, 1);
    ASSERT_TRUE(s->flush());
    game().init(PARTNER);
    EXPECT_EQ(player().purse().gold(), 50);
    EXPECT_EQ(game().lastLoadError(), "") << "a version without bytes is no game at all";
    game().writeSaveGame();
    EXPECT_EQ(slot()->getInt(GameState::KEY_SAVE_GAME_VERSION), 1) << "the first save overwrites the slot";
}

TEST_F(SaveGameTest, SlotHoldsTheThreeKeysAndTheBlocksInOrder) {
    game().writeSaveGame();
    auto s = slot();
    EXPECT_EQ(s->getInt(GameState::KEY_SAVE_GAME_VERSION), 1);
    EXPECT_EQ(s->getInt(GameState::KEY_IN_PLAY), 0);
    ByteArray expected;
    // The save's own version comes first, then player, world, achievements and tutorial. No stage
    // is in play here, so no stage block follows.
    expected.writeInt(1);
    expected.writeBytes(player().writeBytes());
    expected.writeBytes(game().world().writeBytes());
    expected.writeBytes(game().achieveEngine().writeBytes());
    expected.writeBytes(game().tutorial().writeBytes());
    EXPECT_TRUE(stored() == expected);
}

TEST_F(SaveGameTest, EveryMoveOfAStageRoundTripsExactly) {
    chooseAthens();
    player().home().createItem("Horseshoe_1");
    // packItem returns null when it cannot place the item. The Horseshoe thus stays at home, and
    // the round trips also cover an item on a shelf.
    ASSERT_TRUE(player().packItem("Horseshoe_1", 0) == nullptr) << "the rulebook holds the only slot";
    ASSERT_TRUE(game().clientBeginLevel());
    expectExactRoundTrip("after the deal");
    int moves = 0;
    while (game().inPlay() == GameState::INPLAY_MIDLEVEL && greedyMove()) {
        ++moves;
        // A won stage is left out of the round trip, because init would book the win and so change
        // both the game and its bytes.
        if (game().inPlay() == GameState::INPLAY_LEVEL_COMPLETE) {
            break;
        }
        expectExactRoundTrip("after move " + std::to_string(moves));
        // A failed ASSERT in the helper ends just the helper. Without this check the loop would go
        // on and report the same fault after each further move.
        if (HasFailure()) {
            return;
        }
    }
    // Guards against a stage that stops at once, which would let the loop pass with hardly any
    // round trip made.
    EXPECT_GT(moves, 10);
}

TEST_F(SaveGameTest, AWinSavedButNotBookedIsBookedOnceWhileLoading) {
    chooseAthens();
    ASSERT_TRUE(game().clientBeginLevel());
    player().doStreak();
    player().doStreak();
    player().doStreak(); // a bonus of 3 to pay
    game().setInPlay(GameState::INPLAY_LEVEL_COMPLETE);
    game().writeSaveGame();
    // Keeps the save from before the booking, so that the same win can be booked a second time by
    // loading it.
    const ByteArray won = stored();
    const std::int32_t gold = player().purse().gold();

    // Booked in play, as the end-of-stage dialog does...
    ASSERT_TRUE(game().clientLevelCompleted());
    // The first call took the game out of the won state, so a repeated call finds nothing to book
    // and must not pay the bonus again.
    EXPECT_FALSE(game().clientLevelCompleted()) << "a win is booked once";
    const auto bookedInPlay = describeGame();
    const ByteArray bytesInPlay = stored();
    EXPECT_EQ(player().purse().gold(), gold + 3);
    EXPECT_EQ(athens().levelIndex(), 1);

    // ... and booked by the load: the same game, saved the same way.
    store(1, GameState::INPLAY_LEVEL_COMPLETE, won);
    game().init(PARTNER);
    EXPECT_EQ(game().inPlay(), GameState::NOT_INPLAY);
    EXPECT_EQ(slot()->getInt(GameState::KEY_IN_PLAY), 0) << "saved as booked";
    // Both ways of booking must end in the same game, including the next stage index and the 3
    // gold of the bonus.
    EXPECT_EQ(describeGame(), bookedInPlay);
    EXPECT_TRUE(stored() == bytesInPlay);
    // This load finds the game saved after the booking. If the load had booked without saving, the
    // bonus would be paid here again.
    game().init(PARTNER);
    EXPECT_EQ(player().purse().gold(), gold + 3) << "the bonus is paid once";
}

TEST_F(SaveGameTest, AlertsOfTheLoadTimeBookingWaitForTheApp) {
    chooseAthens();
    ASSERT_TRUE(game().clientBeginLevel());
    game().setInPlay(GameState::INPLAY_LEVEL_COMPLETE);
    game().writeSaveGame();
    game().init(PARTNER); // books the win: the first stage ever won raises an achievement
    std::vector<quests::QuestEvent> alerts;
    // The load raised the alert while nobody listened. The engine holds such events and delivers
    // them on registration, so one alert is expected right after this call.
    game().achieveEngine().addEventListener(quests::QuestEvent::ALERT_ACHIEVEMENT,
                                            [&alerts](const quests::QuestEvent& e) { alerts.push_back(e); });
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].questText(), "Complete 1 Stage\nReward 1 diamond(s)");
    const std::int32_t diamonds = player().purse().diamonds();
    // Acknowledging the alert pays its reward. The save that follows must hold both the diamond
    // and the fact that it was paid.
    EXPECT_TRUE(game().achieveEngine().clientComplete(alerts[0].callbackKey()));
    game().writeSaveGame();
    game().init(PARTNER);
    EXPECT_EQ(player().purse().diamonds(), diamonds + 1);
    EXPECT_TRUE(game().achieveEngine().heldEvents().empty()) << "paid, so not alerted again";
}

TEST_F(SaveGameTest, AnAlertNeverAcknowledgedComesBackAfterARestart) {
    game().achieveEngine().increment(quests::AchieveEngine::LEVELS); // saves
    game().init(PARTNER);
    // The counter was saved but the reward was not paid, so loading holds the alert again and it
    // can still be acknowledged.
    ASSERT_EQ(game().achieveEngine().heldEvents().size(), 1u);
    EXPECT_TRUE(game().achieveEngine().clientComplete(game().achieveEngine().heldEvents()[0].callbackKey()));
}

TEST_F(SaveGameTest, GridDiamondsOfABookingAreInItsSave) {
    // The last stage of Athens at Expert, with Hard done before: its column pays a diamond.
    chooseAthens();
    setPrestige(10); // the expedition's reward raises no level, which would pay diamonds too
    // Expert can be selected once Hard is done, and it is the difficulty whose completion fills a
    // column.
    athens().setCompletedDifficulty(maps::Map::DIFF_HARD);
    ASSERT_TRUE(game().selectExpedition(&athens(), maps::Map::DIFF_EXPERT));
    ASSERT_TRUE(game().clientBeginLevel());
    // Jumps to the last stage after the deal, so that the booking below completes the whole
    // expedition without playing the stages before it.
    athens().setLevelIndex(static_cast<std::int32_t>(athens().levels().size()) - 1);
    EXPECT_EQ(game().previewCompletedColumn(), 1);
    const std::int32_t diamonds = player().purse().diamonds();
    game().setInPlay(GameState::INPLAY_LEVEL_COMPLETE);
    ASSERT_TRUE(game().clientLevelCompleted());
    EXPECT_EQ(player().purse().diamonds(), diamonds + 1);
    // The game ends right after the booking: the diamond is in the slot all the same.
    game().init(PARTNER);
    EXPECT_EQ(player().purse().diamonds(), diamonds + 1);
    EXPECT_EQ(game().gridDiamondsVertical(), 0);
}

TEST_F(SaveGameTest, OldWorldBlocksPayTheirRebuiltGridDiamondsOnce) {
    maps::Country* greece = game().world().getCountry("Greece");
    // Greece at Hard makes two rows complete, Normal and Hard; Athens and Olympia at Expert make
    // two columns. One diamond each gives the 4 expected below.
    greece->setCompletedDifficulty(maps::Map::DIFF_HARD);
    athens().setCompletedDifficulty(maps::Map::DIFF_EXPERT);
    game().world().getExpedition("Olympia")->setCompletedDifficulty(maps::Map::DIFF_EXPERT);
    // The same game as a world block of version 1: no high scores, no grid-rewards blocks.
    ByteArray v1;
    v1.writeInt(1);
    v1.writeBytes(player().writeBytes());
    // The version of the world block, separate from the save's version written first. The fields
    // after it are written one by one, since the current writeBytes would give a newer block.
    v1.writeInt(1);
    v1.writeUTF(game().currentCountry()->name());
    v1.writeUTF(game().currentExpedition()->name());
    v1.writeInt(game().currentExpedition()->levelIndex());
    v1.writeInt(game().currentExpedition()->currentDifficulty());
    for (const auto& c : game().world().countries()) {
        v1.writeUTF(c->name());
        v1.writeBoolean(c->purchased());
        v1.writeInt(c->completedDifficulty());
        v1.writeInt(c->newScore());
        v1.writeInt(c->foundFragments());
        for (const auto& e : c->expeditions()) {
            v1.writeUTF(e->name());
            v1.writeInt(e->completedDifficulty());
            v1.writeInt(e->newScore());
            // One zero for each of the three difficulties. They must be present even when empty,
            // or the stage values after them would be read from the wrong place.
            for (int d = 0; d < 3; ++d) {
                v1.writeInt(0); // furthest progress
            }
            for (const auto& stage : e->levels()) {
                v1.writeInt(stage->completedDifficulty());
            }
        }
    }
    v1.writeBytes(game().achieveEngine().writeBytes());
    v1.writeBytes(game().tutorial().writeBytes());
    const std::int32_t diamonds = player().purse().diamonds();
    store(1, 0, v1);

    game().init(PARTNER);
    ASSERT_EQ(game().lastLoadError(), "");
    // Rows Normal and Hard, columns Athens and Olympia.
    EXPECT_EQ(player().purse().diamonds(), diamonds + 4);
    // This save turns the old block into the current form, so the next load finds the diamonds
    // already paid and must not add them again.
    game().writeSaveGame();
    game().init(PARTNER);
    EXPECT_EQ(player().purse().diamonds(), diamonds + 4) << "paid once";
}

TEST_F(SaveGameTest, AnUnreadableSlotIsKeptAsideAndTheNewGameStands) {
    player().purse().incGold(700);
    game().writeSaveGame();
    ByteArray damaged = stored();
    // Without its last five bytes the game runs out while the final block is being read, after the
    // earlier blocks were already taken in.
    const std::vector<std::uint8_t> cut(damaged.bytes().begin(), damaged.bytes().end() - 5);
    store(1, 0, ByteArray(cut));

    game().init(PARTNER);
    EXPECT_NE(game().lastLoadError().find("End of file"), std::string::npos) << game().lastLoadError();
    EXPECT_EQ(player().purse(), players::Purse(50, 10)) << "the new game stands";
    auto s = slot();
    EXPECT_FALSE(s->has(GameState::KEY_SAVE_GAME_BYTES));
    const auto kept = s->getBytes(std::string(GameState::KEY_UNREADABLE_BYTES) + "1");
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->bytes(), cut);
    EXPECT_TRUE(s->getString(std::string(GameState::KEY_UNREADABLE_ERROR) + "1"));

    // Later saves go to the slot's own key and leave the kept bytes alone; a second
    // unreadable game is kept beside the first.
    game().writeSaveGame();
    // Six bytes are too few for the player's block, so this game is unreadable as well.
    store(1, 0, ByteArray(std::vector<std::uint8_t>{0, 0, 0, 1, 0, 0}));
    {
        // store() emptied the slot, so the first kept game is put back by hand. With number 1
        // taken, the next unreadable game has to go under 2.
        auto again = slot();
        again->setBytes(std::string(GameState::KEY_UNREADABLE_BYTES) + "1", ByteArray(cut));
        ASSERT_TRUE(again->flush());
    }
    game().init(PARTNER);
    EXPECT_EQ(slot()->getBytes(std::string(GameState::KEY_UNREADABLE_BYTES) + "1")->bytes(), cut);
    EXPECT_TRUE(slot()->has(std::string(GameState::KEY_UNREADABLE_BYTES) + "2"));
}

TEST_F(SaveGameTest, AGameStoredAsAValueOfAnotherTypeIsKeptAside) {
    player().purse().incGold(700);
    game().writeSaveGame();
    const ByteArray good = stored();
    // Stands for a stored value whose type tag this build does not know; it has to be carried
    // along with its tag and data unchanged.
    platform::storage::ForeignValue newer;
    newer.tag = 17;
    newer.kind = platform::storage::ForeignValue::BLOB;
    newer.data = good.bytes();
    struct Case {
        const char* name;
        const char* key;
        LocalStore::Value value;
    };
    const std::vector<Case> cases = {
        {"bytes stored as text", GameState::KEY_SAVE_GAME_BYTES, std::string("not bytes")},
        {"bytes of a type this build does not know", GameState::KEY_SAVE_GAME_BYTES, newer},
        {"in-play state stored as text", GameState::KEY_IN_PLAY, std::string("1")},
        {"version stored as text", GameState::KEY_SAVE_GAME_VERSION, std::string("1")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        store(1, 0, good);
        {
            auto s = slot();
            // Replaces one key of an otherwise good slot, so each case fails for a single reason.
            s->setValue(c.key, c.value);
            ASSERT_TRUE(s->flush());
        }
        // Read before init, which moves the value to another key. In the in-play and version cases
        // this is the good game itself, which must be kept as well.
        const auto expectedKept = slot()->value(GameState::KEY_SAVE_GAME_BYTES);
        game().init(PARTNER);
        EXPECT_FALSE(game().lastLoadError().empty());
        EXPECT_EQ(player().purse(), players::Purse(50, 10)) << "the new game stands";
        // The new game is saved once before looking, since that first save is what could overwrite
        // a game left under its own key.
        game().writeSaveGame();
        auto s = slot();
        const auto kept = s->value(std::string(GameState::KEY_UNREADABLE_BYTES) + "1");
        ASSERT_TRUE(kept) << "kept aside, not overwritten by the first save";
        // index() tells which type the value holds, so text stays text and unknown data stays
        // unknown instead of being turned into bytes.
        EXPECT_EQ(kept->index(), expectedKept->index()) << "kept as it was stored";
        if (const auto* foreign = std::get_if<platform::storage::ForeignValue>(&*kept)) {
            EXPECT_EQ(foreign->tag, 17);
            EXPECT_EQ(foreign->data, good.bytes());
        }
        EXPECT_TRUE(s->getBytes(GameState::KEY_SAVE_GAME_BYTES)) << "the new game saves under its own key";
    }
}

TEST_F(SaveGameTest, BookingAWinIsOneSave) {
    // A middle stage, the final stage of a run (its reward and the expeditions achievement), and
    // a win booked while loading: each booking reaches the slot in one flush, so that no kill
    // between two saves can leave the bonus paid and the win still waiting to be booked.
    chooseAthens();
    const std::int32_t last = static_cast<std::int32_t>(athens().levels().size()) - 1;
    // Index 0 books an ordinary win, and the last index also ends the run with its reward and
    // achievement. Both must cause one flush.
    for (const std::int32_t index : {0, last}) {
        SCOPED_TRACE(index);
        ASSERT_TRUE(game().selectExpedition(&athens(), maps::Map::DIFF_NORMAL));
        athens().setLevelIndex(index);
        ASSERT_TRUE(game().clientBeginLevel());
        player().doStreak();
        player().doStreak();
        game().setInPlay(GameState::INPLAY_LEVEL_COMPLETE);
        game().writeSaveGame();
        // Counted after the save above, so the difference covers the booking alone.
        const auto before = LocalStore::flushCount();
        ASSERT_TRUE(game().clientLevelCompleted());
        EXPECT_EQ(LocalStore::flushCount() - before, 1u);
        EXPECT_EQ(slot()->getInt(GameState::KEY_IN_PLAY), 0);
    }
    // One and not two: the win at index 0 does not finish the expedition.
    EXPECT_EQ(game().achieveEngine().getAchievement(quests::AchieveEngine::EXPEDITIONS)->counter(), 1);

    ASSERT_TRUE(game().selectExpedition(&athens(), maps::Map::DIFF_NORMAL));
    ASSERT_TRUE(game().clientBeginLevel());
    game().setInPlay(GameState::INPLAY_LEVEL_COMPLETE);
    game().writeSaveGame();
    const auto before = LocalStore::flushCount();
    game().init(PARTNER);
    // Here the flush is the one init makes after booking the win it found. Loading a game without
    // such a win writes nothing.
    EXPECT_EQ(LocalStore::flushCount() - before, 1u);
    EXPECT_EQ(athens().levelIndex(), 1);
}

TEST_F(SaveGameTest, EveryCompletedRunCountsForTheExpeditionsAchievementReplaysToo) {
    chooseAthens();
    const std::int32_t last = static_cast<std::int32_t>(athens().levels().size()) - 1;
    for (int run = 1; run <= 3; ++run) {
        ASSERT_TRUE(game().selectExpedition(&athens(), maps::Map::DIFF_NORMAL));
        // Each run jumps to the last stage, so a single win completes it. Runs 2 and 3 repeat a
        // finished expedition and must still be counted.
        athens().setLevelIndex(last);
        ASSERT_TRUE(game().clientBeginLevel());
        game().setInPlay(GameState::INPLAY_LEVEL_COMPLETE);
        ASSERT_TRUE(game().clientLevelCompleted());
        EXPECT_EQ(game().achieveEngine().getAchievement(quests::AchieveEngine::EXPEDITIONS)->counter(), run);
    }
    // A middle stage won and a run failed count nothing.
    ASSERT_TRUE(game().selectExpedition(&athens(), maps::Map::DIFF_NORMAL));
    ASSERT_TRUE(game().clientBeginLevel());
    game().setInPlay(GameState::INPLAY_LEVEL_COMPLETE);
    ASSERT_TRUE(game().clientLevelCompleted());
    // The win above moved the run on to its second stage, which is now started and failed, so
    // neither result adds to the 3.
    ASSERT_TRUE(game().clientBeginLevel());
    game().clientLevelFailed();
    EXPECT_EQ(game().achieveEngine().getAchievement(quests::AchieveEngine::EXPEDITIONS)->counter(), 3);
    game().init(PARTNER);
    EXPECT_EQ(game().achieveEngine().getAchievement(quests::AchieveEngine::EXPEDITIONS)->counter(), 3);
}

TEST_F(SaveGameTest, AResumedStageListsItsItemsInTheOrderThePlayerSawThem) {
    chooseAthens();
    ownCrates(2);
    player().home().createItem("Horseshoe_1");
    // Raised before the second item is packed, because a depot over its weight limit cannot begin
    // a stage.
    player().depot().incMaxWeight(10);
    ASSERT_TRUE(player().packItem("Horseshoe_1", 1) != nullptr);
    const auto crateOf = [](const cards::CardPtr& card, const char* name) {
        const auto* crate = dynamic_cast<const cards::SupplyCrate*>(card.get());
        return crate && crate->item() && crate->item()->name() == name;
    };
    // A deal that leaves both crates in the stock.
    for (std::int32_t seed = 1;; ++seed) {
        ASSERT_LT(seed, 100);
        game().setSeed(seed);
        ASSERT_TRUE(game().clientBeginLevel());
        const auto& stock = game().layout().pack().cards();
        if (std::any_of(stock.begin(), stock.end(), [&](const auto& c) { return crateOf(c, "Rulebook_0"); }) &&
            std::any_of(stock.begin(), stock.end(), [&](const auto& c) { return crateOf(c, "Horseshoe_1"); })) {
            break;
        }
        // Failing ends the run and leaves no current stage, so Athens has to be selected again
        // before the next deal.
        game().clientLevelFailed();
        ASSERT_TRUE(game().selectExpedition(&athens(), maps::Map::DIFF_NORMAL));
    }
    // The crate of the second slot goes to the bottom of the stock and the first slot's crate
    // on top, so that the first item is found while the second still lies in the stock: the
    // stage's save block holds them the other way round.
    Pack& pack = game().layout().pack();
    std::vector<cards::CardPtr> cards;
    // Popping starts at the top, so cards[0] is the former top card and the last entry the former
    // bottom one.
    while (pack.length() > 0) {
        cards.push_back(pack.popCard());
    }
    // With H for the Horseshoe crate, R for the Rulebook crate and x, y for other cards, x H R y
    // first becomes R x H y, and the second partition makes it R x y H. The other cards keep their
    // order.
    std::stable_partition(cards.begin(), cards.end(), [&](const auto& c) { return crateOf(c, "Rulebook_0"); });
    std::stable_partition(cards.begin(), cards.end(), [&](const auto& c) { return !crateOf(c, "Horseshoe_1"); });
    // Pushed back from the end, so that cards[0], the Rulebook crate, goes on last and lies on
    // top.
    for (auto it = cards.rbegin(); it != cards.rend(); ++it) {
        pack.pushCard(*it);
    }
    // Turning the stock opens the top crate and saves the game, so the later init resumes from
    // exactly this point.
    ASSERT_TRUE(game().layout().makeMove(Move(Move::STOCK))->legal());
    ASSERT_EQ(game().layout().foundItems().size(), 1u);
    std::vector<std::string> seen;
    for (const auto& e : player().effectList()) {
        seen.push_back(e->item()->name() + " " + std::to_string(e->status()));
    }
    // rfind with position 0 looks at the start of the text alone, so this tests for a prefix.
    ASSERT_EQ(seen.front().rfind("Rulebook_0", 0), 0u) << "the first slot's item comes first";

    game().init(PARTNER);
    ASSERT_EQ(game().inPlay(), GameState::INPLAY_MIDLEVEL);
    std::vector<std::string> resumed;
    for (const auto& e : player().effectList()) {
        resumed.push_back(e->item()->name() + " " + std::to_string(e->status()));
    }
    // Names and statuses must match in order. Rebuilding the list in the order of the save block
    // would put the Horseshoe, still in the stock, before the Rulebook already found.
    EXPECT_EQ(resumed, seen);
}

TEST_F(SaveGameTest, ARefusedGameLeavesANewGameWhereverTheReadStopped) {
    // A played game's slot, refused before the read reaches a model (a state or a version it
    // does not know) and at places after the models took some of it: the game that stands is
    // the new game an empty slot gives, whichever load came before.
    chooseAthens();
    ASSERT_TRUE(game().clientBeginLevel());
    ASSERT_TRUE(greedyMove());
    player().purse().incGold(700);
    game().writeSaveGame();
    const ByteArray good = stored();
    const std::vector<std::uint8_t>& all = good.bytes();
    auto cut = [&all](std::size_t n) { return ByteArray(std::vector<std::uint8_t>(all.begin(), all.begin() + n)); };
    std::vector<std::uint8_t> renamed = all;
    const std::string greece = "Greece";
    // Changes the first letter of the first "Greece" in the save. The length stays the same, so
    // all later fields remain in place and the name alone is wrong.
    const auto at = std::search(renamed.begin(), renamed.end(), greece.begin(), greece.end());
    ASSERT_NE(at, renamed.end());
    *at = 'X';
    const ByteArray wrongCountry(renamed);
    struct Case {
        const char* name;
        std::int32_t inPlay;
        ByteArray bytes;
    };
    // The cases stop the read at ever later points: before any block, within the version number,
    // in the player, in the world and finally in the stage.
    const std::vector<Case> cases = {
        {"a state it does not know", 3, good},
        {"no room for the version", GameState::INPLAY_MIDLEVEL, cut(2)},
        {"cut in the player's block", GameState::INPLAY_MIDLEVEL, cut(40)},
        {"a country it does not have", GameState::INPLAY_MIDLEVEL, wrongCountry},
        {"cut in the stage's block", GameState::INPLAY_MIDLEVEL, cut(all.size() - 5)},
    };
    // A fixed clock keeps values that depend on the time equal between the reference game and each
    // later load.
    GameState::setClock([] { return std::int64_t{1766849748123}; });
    testing::TestStore::clear(slotName());
    game().init(PARTNER);
    const auto fresh = describeGame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A good game is loaded first, so that the models are full when the refused one arrives.
        // Anything left from either game would show up against the fresh description.
        store(1, GameState::INPLAY_MIDLEVEL, good);
        game().init(PARTNER);
        ASSERT_EQ(game().lastLoadError(), "");
        store(1, c.inPlay, c.bytes);
        game().init(PARTNER);
        EXPECT_NE(game().lastLoadError(), "");
        EXPECT_EQ(describeGame(), fresh);
    }
    GameState::setClock({});
}

// A released game holds nothing: every model raises, nothing is current and nothing is saved
// until the next init, which finds the save asked for before the release whole, or a new game
// as from an empty slot.
TEST_F(SaveGameTest, AReleasedGameHoldsNothingAndTheNextInitLoadsItsSaveWhole) {
    // Taken before anything is played, as the reference for the last check, where the slot is
    // empty again.
    const auto newGame = describeGame();
    chooseAthens();
    ASSERT_TRUE(game().clientBeginLevel());
    player().purse().incGold(700);
    game().writeSaveGame();
    const auto played = describeGame();
    game().release();

    // Each accessor is wrapped in a function so that the loop can call it inside EXPECT_THROW. A
    // new model accessor needs an entry here to be covered.
    const std::vector<std::pair<const char*, std::function<void()>>> models = {
        {"player", [this] { game().player(); }},
        {"world", [this] { game().world(); }},
        {"achievements", [this] { game().achieveEngine(); }},
        {"tutorial", [this] { game().tutorial(); }},
        {"items", [this] { game().itemRegister(); }},
        {"shop", [this] { game().shop(); }},
        {"layout", [this] { game().layout(); }},
        {"random", [this] { game().random(); }},
        {"stats", [this] { game().stats(); }},
        {"offers", [this] { game().bundleRegister(); }},
    };
    for (const auto& [name, reach] : models) {
        EXPECT_THROW(reach(), std::logic_error) << name;
    }
    EXPECT_FALSE(game().currentCountry());
    EXPECT_FALSE(game().currentExpedition());
    EXPECT_FALSE(game().currentLevel());
    EXPECT_EQ(game().inPlay(), GameState::NOT_INPLAY);
    EXPECT_FALSE(game().isQuestMode());
    const auto flushes = LocalStore::flushCount();
    // Saving and releasing again must both do nothing once the game is released. finishWrites then
    // waits for pending writes, so a save still under way would appear in the count.
    game().writeSaveGame();
    game().release();
    LocalStore::finishWrites();
    EXPECT_EQ(LocalStore::flushCount(), flushes) << "nothing is saved after the release";
    EXPECT_EQ(slot()->getInt(GameState::KEY_IN_PLAY), GameState::INPLAY_MIDLEVEL) << "the save before it is on disk";

    game().init(PARTNER);
    EXPECT_EQ(game().lastLoadError(), "");
    // Comes back in the middle of the stage with the 700 extra gold, all from the save requested
    // before the release.
    EXPECT_EQ(describeGame(), played);

    game().release();
    testing::TestStore::clear(slotName());
    game().init(PARTNER);
    EXPECT_EQ(describeGame(), newGame) << "the kept world is reset like any other";
}

TEST_F(SaveGameTest, StoredInPlayOutOfRangeIsUnreadable) {
    game().writeSaveGame();
    // The bytes are a good game; the in-play value 5 alone makes the slot unreadable, and the
    // error names it.
    store(1, 5, stored());
    game().init(PARTNER);
    EXPECT_EQ(game().lastLoadError(), "unrecognised inPlay:5");
}

TEST_F(SaveGameTest, ResumedStageStandsAndSavesNothing) {
    chooseAthens();
    ASSERT_TRUE(game().clientBeginLevel());
    ASSERT_TRUE(greedyMove());
    game().init(PARTNER);
    ASSERT_EQ(game().inPlay(), GameState::INPLAY_MIDLEVEL);
    const auto before = describeGame();
    slot()->clear(); // so that any save would show
    // Answers true because the stage is already running, but must not deal again: the description
    // stays the same and the emptied slot stays without a game.
    EXPECT_TRUE(game().clientBeginLevel());
    EXPECT_EQ(describeGame(), before);
    EXPECT_FALSE(slot()->has(GameState::KEY_SAVE_GAME_BYTES));
    EXPECT_FALSE(game().layout().canUndo()) << "nothing can be undone after a restore";
}

TEST_F(SaveGameTest, NothingIsSavedDuringTheAcademy) {
    player().purse().incGold(300);
    game().writeSaveGame();
    const ByteArray before = stored();
    game().init(PARTNER);
    game().startAcademy();
    EXPECT_EQ(game().currentExpedition()->name(), "Tutorial");
    EXPECT_EQ(game().currentExpedition()->levelIndex(), 0);
    ASSERT_TRUE(game().clientBeginLevel());
    greedyMove();
    // The shop buys and the move above would each save in a normal game, so the unchanged bytes
    // show that the academy blocks these saves as well as the direct call below.
    game().shop().purchaseGold(1);
    game().writeSaveGame();
    EXPECT_TRUE(stored() == before);
    EXPECT_EQ(slot()->getInt(GameState::KEY_IN_PLAY), 0);
    game().init(PARTNER);
    // 50 gold from the start plus the 300 saved before the academy; what was bought during it is
    // gone.
    EXPECT_EQ(player().purse().gold(), 350) << "the game from before the academy";
}

TEST_F(SaveGameTest, StageLifecycle) {
    chooseAthens();
    // An overweight depot cannot start.
    player().depot().incMaxWeight(-1);
    EXPECT_FALSE(game().clientBeginLevel());
    EXPECT_EQ(game().inPlay(), GameState::NOT_INPLAY);
    player().depot().incMaxWeight(1);

    ASSERT_TRUE(game().clientBeginLevel());
    EXPECT_EQ(game().inPlay(), GameState::INPLAY_MIDLEVEL);
    EXPECT_EQ(slot()->getInt(GameState::KEY_IN_PLAY), 1) << "the stage start saves";
    EXPECT_TRUE(player().depot().getAllItems().empty()) << "the packed rulebook travels in a crate";
    // Gives the bonus and the running total values other than 0, so that the checks after the
    // failure can tell that they were reset.
    player().doStreak();
    player().doStreak();
    player().setRunningStreakTotal(9);

    game().clientLevelFailed();
    EXPECT_EQ(game().inPlay(), GameState::NOT_INPLAY);
    EXPECT_EQ(player().bonus(), 0);
    EXPECT_EQ(player().runningStreakTotal(), 0);
    EXPECT_EQ(athens().levelIndex(), -1) << "the run ends";
    EXPECT_EQ(player().depot().itemSlots()[0]->name(), "Rulebook_0") << "its unopened crate gives it back";
    EXPECT_EQ(slot()->getInt(GameState::KEY_IN_PLAY), 0);
    // Failing ended the run, so beginning needs a new selection, and there is no win to book
    // either.
    EXPECT_FALSE(game().clientBeginLevel()) << "no stage is current";
    EXPECT_FALSE(game().clientLevelCompleted());
}

TEST_F(SaveGameTest, SelectingRefusesLockedCountriesAndDifficulties) {
    maps::Country* egypt = game().world().getCountry("Egypt");
    EXPECT_FALSE(game().selectCountry(egypt));
    EXPECT_EQ(game().currentCountry()->name(), "Greece");
    // Hard stays closed until Normal is done, and DIFF_NONE cannot be played at all.
    EXPECT_FALSE(game().selectExpedition(&athens(), maps::Map::DIFF_HARD));
    EXPECT_FALSE(game().selectExpedition(&athens(), maps::Map::DIFF_NONE));
    EXPECT_FALSE(game().selectExpedition(game().world().getExpedition("Olympia"), maps::Map::DIFF_NORMAL));
    // Still -1, so none of the refused selections started a run. The accepted one below sets it to
    // 0.
    EXPECT_EQ(athens().levelIndex(), -1);
    EXPECT_TRUE(game().selectExpedition(&athens(), maps::Map::DIFF_NORMAL));
    EXPECT_EQ(athens().levelIndex(), 0);
}

TEST_F(SaveGameTest, GridPreviewsNameTheDiamondsACompletionWouldAdd) {
    chooseAthens();
    EXPECT_EQ(game().previewCompletedRow(), 0) << "the rest of Greece is not done at Normal";
    EXPECT_EQ(game().previewCompletedColumn(), 0) << "only Expert completes a column";
    // Completes Normal for the other expeditions of Greece. Athens is left out, since the current
    // run is what would fill the last gap in the row.
    for (const auto& e : game().currentCountry()->expeditions()) {
        if (e.get() != &athens()) {
            e->setCompletedDifficulty(maps::Map::DIFF_NORMAL);
        }
    }
    EXPECT_EQ(game().previewCompletedRow(), 1);
    athens().setCompletedDifficulty(maps::Map::DIFF_NORMAL);
    EXPECT_EQ(game().previewCompletedRow(), 0) << "Athens has done Normal already";
    athens().setCompletedDifficulty(maps::Map::DIFF_HARD);
    // Selecting Expert changes what the previews look at: the column would now be completed, while
    // the row would need the other expeditions at Expert too.
    ASSERT_TRUE(game().selectExpedition(&athens(), maps::Map::DIFF_EXPERT));
    EXPECT_EQ(game().previewCompletedColumn(), 1);
    EXPECT_EQ(game().previewCompletedRow(), 0) << "the others are only at Normal";
}

// The debug reset: a save still on the writer thread lands before the clear, never after it;
// the slot of another partner key stays; and the core's own memory of the slot is empty too.
TEST_F(SaveGameTest, ClearingTheSlotLeavesNoSaveBehindEvenOneStillBeingWritten) {
    auto other = LocalStore::open(std::string(GameState::SAVE_SLOT_PREFIX) + "vinto");
    other->setInt(GameState::KEY_IN_PLAY, 0);
    ASSERT_TRUE(other->flush());
    // Version 2 makes init keep this value aside, so the slot holds a kept game as well and the
    // clearing below has to remove both kinds.
    store(2, 0, ByteArray());
    game().init(PARTNER);
    ASSERT_TRUE(slot()->has(std::string(GameState::KEY_UNREADABLE_BYTES) + "1"));
    player().purse().incGold(1000);
    game().writeSaveGame(); // committed in the background
    ASSERT_TRUE(game().clearSaveGame(PARTNER));
    // Waits for the writer, so that a save landing after the clear would be visible in the slot.
    LocalStore::finishWrites();
    EXPECT_TRUE(slot()->keys().empty()) << "nothing of the old game, kept-aside ones included";
    game().writeSaveGame();
    EXPECT_TRUE(slot()->has(GameState::KEY_SAVE_GAME_BYTES)) << "the core saves again afterwards";
    // Clears once more, now removing the save just made. The 50 gold after init shows that the
    // 1000 added earlier did not return from the core's own copy.
    ASSERT_TRUE(game().clearSaveGame(PARTNER));
    game().init(PARTNER);
    EXPECT_EQ(player().purse().gold(), 50);
    EXPECT_EQ(game().lastLoadError(), "");
    EXPECT_EQ(LocalStore::open(std::string(GameState::SAVE_SLOT_PREFIX) + "vinto")->getInt(GameState::KEY_IN_PLAY), 0);
    // A key whose slot the core does not hold is cleared on the disk all the same.
    ASSERT_TRUE(game().clearSaveGame("vinto"));
    EXPECT_TRUE(LocalStore::open(std::string(GameState::SAVE_SLOT_PREFIX) + "vinto")->keys().empty());
}

TEST_F(SaveGameTest, DemoStartRaisesTheLevelWithItsRewardsAndCompletesTheWorld) {
    ASSERT_TRUE(game().loadQuestDemo(30));
    EXPECT_EQ(player().prestige(), 30);
    EXPECT_EQ(player().purse().gold(), 50 + GameState::DEMO_GOLD);
    // Going from level 1 to 30 is 29 steps of 5 diamonds each, which adds 145 to the starting 10
    // and the demo's own gift.
    EXPECT_EQ(player().purse().diamonds(), 10 + GameState::DEMO_DIAMONDS + 29 * 5);
    EXPECT_EQ(player().depot().maxWeight(), 30);
    for (const auto& c : game().world().countries()) {
        EXPECT_TRUE(c->purchased()) << c->name();
        EXPECT_EQ(c->completedDifficulty(), maps::Map::DIFF_EXPERT) << c->name();
        for (const auto& e : c->expeditions()) {
            EXPECT_EQ(e->completedDifficulty(), maps::Map::DIFF_EXPERT) << e->name();
        }
    }
}

} // namespace
} // namespace kestrin
