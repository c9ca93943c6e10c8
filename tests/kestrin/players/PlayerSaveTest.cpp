/*
 * Checks the binary form in which a player is saved, by writing a player and reading it back and
 * by reading blocks built by hand. The two block builders write the fields in the order readBytes
 * expects; nothing in the bytes names a field, so one int too many or too few shifts all that
 * follows. Blocks built by writing are set back to position 0 before they are read. Older versions
 * must load with defaults for what they lack, and damaged blocks must raise errors that say what
 * is wrong.
 */
#include "kestrin/GameFixture.h"

#include "kestrin/players/Depot.h"
#include "kestrin/players/Home.h"
#include "kestrin/players/Player.h"
#include "platform/storage/ByteArray.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace kestrin::players {
namespace {

using platform::storage::ByteArray;
using platform::storage::ByteArrayError;

class PlayerSaveTest : public testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        _player = std::make_unique<Player>();
    }

    // A player block of any version, with an empty depot of one slot and the given home.
    static ByteArray playerBlock(std::int32_t version, std::int32_t streakTotal, const ByteArray& home) {
        ByteArray b;
        b.writeInt(version);
        b.writeInt(3);   // level
        b.writeInt(120); // experience
        b.writeInt(2);   // streak
        // The total stands between streak and bonus. A reader that expected it in version 3 would
        // take the bonus of 7 for the total and misread the rest.
        if (version >= 4) {
            b.writeInt(streakTotal);
        }
        b.writeInt(7); // bonus
        // This value appears in no check; it has to be skipped so that the purse after it is read
        // from the right place.
        if (version == 2) {
            b.writeInt(12345);
        }
        b.writeBytes(Purse(400, 6).writeBytes());
        b.writeInt(1); // depot version
        // Slots owned, slots allowed and the weight limit, in that order. The three values differ
        // so that a swap would show.
        b.writeInt(1);
        b.writeInt(2);
        b.writeInt(3);
        // One name follows for each slot owned, here a single one, and "empty" stands for a slot
        // without an item.
        b.writeUTF("empty");
        b.writeBytes(home);
        b.writeInt(0); // packed items
        // Writing leaves the position at the end, where there would be nothing left to read.
        b.setPosition(0);
        return b;
    }

    // Writes the counts as given, without checking them, so that tests can also build shelves with
    // zero or negative counts.
    static ByteArray homeBlock(std::initializer_list<std::pair<const char*, std::int32_t>> shelves) {
        ByteArray b;
        b.writeInt(1);
        b.writeInt(static_cast<std::int32_t>(shelves.size()));
        for (const auto& [name, count] : shelves) {
            b.writeUTF(name);
            b.writeInt(count);
        }
        b.setPosition(0);
        return b;
    }

    std::unique_ptr<Player> _player;
};

TEST_F(PlayerSaveTest, PlayerBlockRoundTripsExactly) {
    Player& p = *_player;
    // 450 points pass the goals of 100 and 300 and leave 50, so the player is at level 3. Level 2
    // raises the number of slots allowed, and incNumCrates() below needs that to add the second
    // slot.
    p.incExperience(450);
    p.doStreak();
    p.doStreak();
    // Differs from the streak of 2, so the two can't be confused when read back.
    p.setRunningStreakTotal(17);
    p.depot().incNumCrates();
    p.home().createItem("The Quick Peek_0");
    p.home().createItem("The Quick Peek_0");
    p.home().createItem("Horseshoe_1");
    p.home().createItem("Horseshoe_1");
    ASSERT_TRUE(p.packItem("Horseshoe_1", 1));
    auto packed = catalogueCopy("Orb_1");
    // A changed status shows that the effect's state is saved and not just the item's name.
    packed->effects()[0]->setStatus(effects::Effect::USED);
    p.packedItems().push_back(packed);

    ByteArray bytes = p.writeBytes();
    bytes.setPosition(0);
    Player q;
    q.readBytes(bytes);
    EXPECT_EQ(bytes.bytesAvailable(), 0u);
    // Writing the loaded player again and comparing all the bytes also covers fields that have no
    // check of their own here.
    EXPECT_EQ(q.writeBytes(), p.writeBytes());
    EXPECT_EQ(q.prestige(), p.prestige());
    EXPECT_EQ(q.runningStreakTotal(), 17);
    // The Rulebook in slot 0 and the horseshoe in slot 1 weigh 1 each.
    EXPECT_EQ(q.depot().totalWeight(), 2);
    EXPECT_EQ(q.depot().itemSlots()[1]->name(), "Horseshoe_1");
    // The two copies of The Quick Peek stand on separate shelves, and the horseshoe left after
    // packing keeps the third.
    EXPECT_EQ(q.home().shelves().size(), 3u);
    ASSERT_EQ(q.packedItems().size(), 1u);
    EXPECT_EQ(q.packedItems()[0]->effects()[0]->status(), effects::Effect::USED);
    EXPECT_EQ(q.effectList().size(), 2u) << "the effects of the slots, not of the packed items";
}

TEST_F(PlayerSaveTest, OlderPlayerBlocksLoad) {
    struct Case {
        std::int32_t version;
        std::int32_t expectedTotal;
    };
    // Before version 4 there was no running total; version 2 carried one more int.
    const Case cases[] = {{1, 0}, {2, 0}, {3, 0}, {4, 9}};
    for (const Case& c : cases) {
        ByteArray bytes = playerBlock(c.version, 9, homeBlock({{"Horseshoe_1", 2}}));
        Player q;
        // A block without a total must reset this to 0; a reader that merely skipped the field
        // would leave 55.
        q.setRunningStreakTotal(55);
        q.readBytes(bytes);
        EXPECT_EQ(bytes.bytesAvailable(), 0u) << c.version;
        EXPECT_EQ(q.runningStreakTotal(), c.expectedTotal) << c.version;
        EXPECT_EQ(q.prestige(), 3);
        EXPECT_EQ(q.experience(), 120);
        EXPECT_EQ(q.streak(), 2);
        EXPECT_EQ(q.bonus(), 7);
        EXPECT_EQ(q.purse(), Purse(400, 6));
        EXPECT_EQ(q.depot().numCrates(), 1);
        EXPECT_EQ(q.depot().maxCrates(), 2);
        EXPECT_EQ(q.depot().maxWeight(), 3);
        // A new player holds the Rulebook in this slot, so loading must also clear what was there.
        EXPECT_FALSE(q.depot().itemSlots()[0]);
        EXPECT_EQ(q.home().findItemShelf("Horseshoe_1")->count(), 2);
    }
}

TEST_F(PlayerSaveTest, HomeBlockSkipsEmptyShelvesAndMakesFreshCopies) {
    // The shelf with count 0 leaves no trace, so the third entry becomes the second shelf.
    ByteArray bytes = homeBlock({{"Horseshoe_1", 2}, {"Empty", 0}, {"The Quick Peek_0", 1}});
    Home home;
    home.readBytes(bytes);
    ASSERT_EQ(home.shelves().size(), 2u);
    EXPECT_EQ(home.shelves()[0]->count(), 2);
    EXPECT_EQ(home.shelves()[1]->getName(), "The Quick Peek_0");
    EXPECT_EQ(home.shelves()[0]->items()[0]->slotIndex(), items::Item::NO_SLOT);
}

TEST_F(PlayerSaveTest, DamagedBlocksRaiseClearErrors) {
    struct Case {
        const char* what;
        ByteArray bytes;
        const char* message;
    };
    // Neither shelf goes over the limit alone. The second adds one item to a full load, so the
    // limit has to apply to the sum over the shelves.
    ByteArray overfull = homeBlock({{"Horseshoe_1", Home::MAX_LOADED_ITEMS}, {"Horseshoe_2", 1}});
    ByteArray unknownItem = homeBlock({{"Unobtainium_1", 1}});
    ByteArray negative = homeBlock({{"Horseshoe_1", -1}});
    ByteArray future = playerBlock(5, 0, homeBlock({}));
    ByteArray depot;
    depot.writeInt(1);
    depot.writeInt(3); // slots owned
    depot.writeInt(2); // allowed
    depot.writeInt(1);
    depot.setPosition(0);
    Case cases[] = {
        {"home beyond any real player", overfull, "more than"},
        {"unknown item", unknownItem, "Unobtainium_1"},
        {"negative count", negative, "negative"},
        {"future version", future, "unrecognised player saveVersion:5"},
    };
    for (Case& c : cases) {
        Player q;
        try {
            // This case is a whole player block; the other three are bare home blocks and go
            // straight to the home's reader.
            if (std::string(c.what) == "future version") {
                q.readBytes(c.bytes);
            } else {
                q.home().readBytes(c.bytes);
            }
            // Reached only if the read raised nothing. An exception of an unrelated type would
            // pass the handler below and fail the test as well.
            ADD_FAILURE() << c.what << " was read";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
        }
    }
    Player q;
    EXPECT_THROW(q.depot().readBytes(depot), std::runtime_error) << "more slots owned than allowed";
    ByteArray shortBlock = playerBlock(4, 0, homeBlock({}));
    // Dropping two bytes cuts into the packed item count that ends the block, so the read runs out
    // of data at its last field.
    ByteArray truncated(std::vector<std::uint8_t>(shortBlock.bytes().begin(), shortBlock.bytes().end() - 2));
    EXPECT_THROW(q.readBytes(truncated), ByteArrayError);
}

} // namespace
} // namespace kestrin::players
