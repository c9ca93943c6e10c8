// The world save block and the country, expedition, stage and grid blocks inside it, read at
// every version a saved game may hold, byte for byte.
#include "kestrin/maps/WorldFixture.h"

#include "platform/storage/ByteArray.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

using kestrin::maps::Country;
using kestrin::maps::Expedition;
using kestrin::maps::Map;
using kestrin::maps::World;
using platform::storage::ByteArray;

namespace {

// What a hand-written block says; everything not named here is zero, false or unbought.
struct Saved {
    // Decides which fields handBlock writes: the grid from version 2 on, the high scores from
    // version 3 on.
    std::int32_t version = 3;
    std::string currentCountry = "Egypt";
    std::string currentExpedition = "Athens";
    // Counts from 0. Athens has three stages, so 0 to 2 are valid and 3 is the first index to be
    // refused.
    std::int32_t stageIndex = 1;
    std::int32_t difficulty = 2;
    // Lets a case damage one name of the country blocks.
    std::function<std::string(const std::string&)> rename = [](const std::string& name) { return name; };
};

// Greece bought, completed at Hard, Athens and Olympia at Expert, the others at Hard; Athens
// with high scores 11, 22, 33; fragments 3. The grid, where the version has one, holds rows
// Normal and Hard and the first two columns.
ByteArray handBlock(const World& world, const Saved& saved) {
    // The block carries no count of countries, expeditions or stages. Reader and writer both walk
    // the world's own lists, so the order here must be the world's order, and the names are what
    // reveals a mismatch.
    ByteArray b;
    b.writeInt(saved.version);
    b.writeUTF(saved.currentCountry);
    b.writeUTF(saved.currentExpedition);
    b.writeInt(saved.stageIndex);
    b.writeInt(saved.difficulty);
    for (const auto& country : world.countries()) {
        const bool greece = country->name() == "Greece";
        // Only the names inside the country blocks go through rename. The current country and
        // expedition above are written as they are, so a case damages one place and not both.
        b.writeUTF(saved.rename(country->name()));
        b.writeBoolean(greece);
        b.writeInt(greece ? 2 : 0);
        b.writeInt(0);
        b.writeInt(greece ? 3 : 0);
        for (std::size_t e = 0; e < country->expeditions().size(); ++e) {
            const Expedition& expedition = *country->expeditions()[e];
            // The first two expeditions get 3 and the others 2, which agrees with the 2 written
            // for Greece as a whole: a country is complete at the lowest difficulty its
            // expeditions share.
            const std::int32_t done = greece ? (e < 2 ? 3 : 2) : 0;
            b.writeUTF(saved.rename(expedition.name()));
            b.writeInt(done);
            b.writeInt(0);
            if (saved.version >= 3) {
                const bool athens = expedition.name() == "Athens";
                b.writeInt(athens ? 11 : 0);
                b.writeInt(athens ? 22 : 0);
                b.writeInt(athens ? 33 : 0);
            }
            const auto stages = static_cast<std::int32_t>(expedition.levels().size());
            // Furthest progress for Normal, Hard and Expert in turn: the full stage count up to
            // the completed difficulty, 0 above it. Mt. Olympus, with five stages and done at 2,
            // gets 5, 5, 0.
            for (std::int32_t d = 1; d <= 3; ++d) {
                b.writeInt(d <= done ? stages : 0);
            }
            for (std::int32_t s = 0; s < stages; ++s) {
                b.writeInt(done);
            }
        }
        // Three row flags for Normal, Hard and Expert, then the number of columns, then one flag
        // per column. The count must come before the flags because the reader sizes the grid from
        // it.
        if (saved.version >= 2) {
            b.writeBoolean(greece);
            b.writeBoolean(greece);
            b.writeBoolean(false);
            b.writeInt(4);
            for (int column = 0; column < 4; ++column) {
                b.writeBoolean(greece && column < 2);
            }
        }
    }
    // Writing leaves the position behind the last byte; without the rewind a reader would find
    // nothing to read.
    b.setPosition(0);
    return b;
}

} // namespace

// The helpers split the two outcomes: read is for blocks that must be accepted and consumed to the
// last byte, readError for blocks that must be refused, with the message as the result. Both take
// the block by value, so the caller's copy keeps its position.
class WorldSaveTest : public kestrin::testing::WorldFixture {
protected:
    void read(ByteArray block) {
        // The game state outlives a single read, so the diamonds owed are zeroed first and the
        // counts seen afterwards are the work of this read.
        game().setGridDiamondsHorizontal(0);
        game().setGridDiamondsVertical(0);
        world().readBytes(block);
        // A reader that skipped a field, or took a version for an older one, could still restore
        // plausible values; the bytes left over would give it away.
        EXPECT_EQ(block.bytesAvailable(), 0u);
    }

    std::string readError(ByteArray block) {
        try {
            world().readBytes(block);
        } catch (const std::exception& e) {
            return e.what();
        }
        // This text equals none of the expected messages, so a damaged block that is accepted
        // fails the comparison in the caller.
        return "(no error)";
    }

    // Holds for the three versions alike, so high scores and owed diamonds, which differ between
    // them, are left to the caller. The grid flags are the same whether they were read or rebuilt
    // from the completions.
    void expectGreeceAsSaved() {
        const Country& greece = country("Greece");
        EXPECT_TRUE(greece.purchased());
        EXPECT_EQ(greece.completedDifficulty(), Map::DIFF_HARD);
        EXPECT_EQ(greece.newScore(), 0);
        EXPECT_EQ(greece.foundFragments(), 3);
        const Expedition& olympia = expedition("Olympia");
        EXPECT_EQ(olympia.completedDifficulty(), Map::DIFF_EXPERT);
        EXPECT_EQ(olympia.furthestProgress(Map::DIFF_EXPERT), 3);
        EXPECT_EQ(olympia.levels()[2]->completedDifficulty(), Map::DIFF_EXPERT);
        EXPECT_EQ(expedition("Mt. Olympus").furthestProgress(Map::DIFF_EXPERT), 0);
        EXPECT_EQ(expedition("Mt. Olympus").furthestProgress(Map::DIFF_HARD), 5);
        EXPECT_FALSE(country("Egypt").purchased());
        EXPECT_TRUE(greece.gridRewards().row(Map::DIFF_NORMAL));
        EXPECT_TRUE(greece.gridRewards().row(Map::DIFF_HARD));
        EXPECT_FALSE(greece.gridRewards().row(Map::DIFF_EXPERT));
        EXPECT_TRUE(greece.gridRewards().column(0));
        EXPECT_TRUE(greece.gridRewards().column(1));
        EXPECT_FALSE(greece.gridRewards().column(2));
        EXPECT_FALSE(country("Egypt").gridRewards().row(Map::DIFF_NORMAL));
    }
};

TEST_F(WorldSaveTest, EveryVersionReads) {
    for (const std::int32_t version : {1, 2, 3}) {
        SCOPED_TRACE(version);
        Saved saved;
        saved.version = version;
        read(handBlock(world(), saved));
        EXPECT_EQ(world().loadVersion(), version);
        expectGreeceAsSaved();
        // High scores arrive with version 3; before, they stay 0.
        EXPECT_EQ(expedition("Athens").getHighScore(Map::DIFF_EXPERT), version >= 3 ? 33 : 0);
        EXPECT_EQ(expedition("Athens").getHighScore(Map::DIFF_NORMAL), version >= 3 ? 11 : 0);
        // Version 1 had no grid: the flags come from the completions, and their four diamonds
        // (rows Normal and Hard, the two Expert columns) are owed to the player.
        EXPECT_EQ(game().gridDiamondsHorizontal(), version == 1 ? 2 : 0);
        EXPECT_EQ(game().gridDiamondsVertical(), version == 1 ? 2 : 0);
    }
}

TEST_F(WorldSaveTest, FocusIsRestoredAsSavedAndOtherRunsAreOff) {
    // Olympia is given a run and the Expert difficulty beforehand, so the checks at the end prove
    // that reading turns them off and do not pass merely because nothing was ever set.
    expedition("Olympia").reset();
    expedition("Olympia").setCurrentDifficulty(3);
    read(handBlock(world(), Saved{}));
    // The expedition may lie in another country than the current one, exactly as saved.
    EXPECT_EQ(world().currentCountry(), &country("Egypt"));
    EXPECT_EQ(world().currentExpedition(), &expedition("Athens"));
    EXPECT_EQ(expedition("Athens").levelIndex(), 1);
    EXPECT_EQ(expedition("Athens").currentDifficulty(), Map::DIFF_HARD);
    EXPECT_EQ(world().currentLevel(), expedition("Athens").levels()[1].get());
    EXPECT_EQ(expedition("Olympia").levelIndex(), Map::INDEX_NOT_SET);
    EXPECT_EQ(expedition("Olympia").currentDifficulty(), Map::DIFF_NORMAL);
}

TEST_F(WorldSaveTest, WrittenBlockIsByteExact) {
    read(handBlock(world(), Saved{}));
    // Compares with the hand-written bytes, not with a second write, so a mistake made alike in
    // writing and reading cannot cancel itself out.
    EXPECT_EQ(world().writeBytes().bytes(), handBlock(world(), Saved{}).bytes());

    // An old block is written back at version 3, with its rebuilt grid and zero high scores.
    Saved old;
    old.version = 1;
    // The world still holds the high scores 11, 22 and 33 from the read above. Version 1 has no
    // such fields, so reading it has to set them back to 0.
    read(handBlock(world(), old));
    ByteArray expected = handBlock(world(), Saved{});
    ByteArray written = world().writeBytes();
    // Only the lengths can be compared: the expected block has Athens' three high scores where the
    // written one has zeros. The rest is checked by reading the written block back.
    ASSERT_EQ(written.length(), expected.length());
    written.setPosition(0);
    read(written);
    EXPECT_EQ(expedition("Athens").getHighScore(Map::DIFF_EXPERT), 0);
    expectGreeceAsSaved();
}

TEST_F(WorldSaveTest, FreshWorldRoundTrips) {
    const ByteArray first = world().writeBytes();
    ByteArray copy = first;
    copy.setPosition(0);
    read(copy);
    EXPECT_EQ(world().writeBytes().bytes(), first.bytes());
    EXPECT_EQ(world().currentExpedition(), &expedition("Athens"));
    // The mark a new world puts on Greece has to survive the round trip; the hand-written blocks
    // carry 0 there and would not show its loss.
    EXPECT_EQ(country("Greece").newScore(), 1);
}

TEST_F(WorldSaveTest, PartnerNamesAreSavedAndCompared) {
    start("vinto");
    expedition("Vinto Second Expedition").setCompletedDifficulty(2);
    world().setCurrentExpedition(&expedition("Vinto First Expedition"));
    ByteArray block = world().writeBytes();
    block.setPosition(0);
    read(block);
    EXPECT_EQ(expedition("Vinto Second Expedition").completedDifficulty(), 2);
    EXPECT_EQ(world().currentCountry()->name(), "Vinto");
    EXPECT_TRUE(country("Vinto").purchased());

    // The same block in an edition without the partner country does not fit.
    block.setPosition(0);
    // start replaces the world, so the names in the block are now compared with the quest's
    // countries, among which there is no Vinto.
    start("");
    EXPECT_EQ(readError(block), "Country name mismatch");
}

TEST_F(WorldSaveTest, DamagedBlocksRaise) {
    struct Case {
        const char* what;
        std::function<void(Saved&)> damage;
        std::string error;
    };
    const Case cases[] = {
        {"unknown version", [](Saved& s) { s.version = 7; }, "unrecognised saveVersion:7"},
        {"version 0", [](Saved& s) { s.version = 0; }, "unrecognised saveVersion:0"},
        {"countries reordered",
         [](Saved& s) {
             // Swaps two names that both exist in the world, so the reader must compare each name
             // with the country at that place; looking it up in the list would not notice.
             s.rename = [](const std::string& n) { return n == "Egypt" ? "Arabia" : n == "Arabia" ? "Egypt" : n; };
         },
         "Country name mismatch"},
        {"expedition renamed",
         [](Saved& s) { s.rename = [](const std::string& n) { return n == "Delphi" ? "Delos" : n; }; },
         "Expedition name mismatch"},
        {"current country the data lacks", [](Saved& s) { s.currentCountry = "Lemuria"; }, "Country name mismatch"},
        {"current expedition the data lacks", [](Saved& s) { s.currentExpedition = "Mu"; },
         "Expedition name mismatch"},
        {"difficulty out of range", [](Saved& s) { s.difficulty = 0; }, "unrecognised difficulty:0"},
        {"stage index past the last stage", [](Saved& s) { s.stageIndex = 3; }, "unrecognised stage index:3"},
    };
    for (const Case& c : cases) {
        // A fresh Saved for each case keeps the damages apart, so the message can come from one
        // cause only.
        Saved saved;
        c.damage(saved);
        EXPECT_EQ(readError(handBlock(world(), saved)), c.error) << c.what;
    }

    const ByteArray whole = handBlock(world(), Saved{});
    // The block ends with the last country's four column flags of one byte each. Cutting 3 bytes
    // leaves a count of 4 with a single flag behind it, which the grid refuses.
    ByteArray truncated(std::vector<std::uint8_t>(whole.bytes().begin(), whole.bytes().end() - 3));
    EXPECT_THROW(world().readBytes(truncated), std::runtime_error);
    // Forty bytes end before the first grid is reached, so here an ordinary field runs out of data
    // and the error is the one ByteArray itself raises.
    ByteArray cut(std::vector<std::uint8_t>(whole.bytes().begin(), whole.bytes().begin() + 40));
    EXPECT_THROW(world().readBytes(cut), platform::storage::ByteArrayError);
}

TEST_F(WorldSaveTest, GridBlockTakesItsColumnCountFromTheBlock) {
    kestrin::maps::GridRewards grid;
    ByteArray block;
    block.writeBoolean(false);
    block.writeBoolean(true);
    block.writeByte(7);  // any non-zero byte reads as true
    block.writeInt(2);
    block.writeBoolean(true);
    block.writeBoolean(false);
    block.setPosition(0);
    grid.readBytes(block);
    EXPECT_FALSE(grid.row(1));
    EXPECT_TRUE(grid.row(2));
    EXPECT_TRUE(grid.row(3));
    EXPECT_EQ(grid.columnCount(), 2u);
    EXPECT_TRUE(grid.column(0));
    EXPECT_FALSE(grid.column(1));

    // The written form is not a copy of what was read: the 7 has become a plain true, so the
    // expected bytes are built separately.
    ByteArray expected;
    expected.writeBoolean(false);
    expected.writeBoolean(true);
    expected.writeBoolean(true);
    expected.writeInt(2);
    expected.writeBoolean(true);
    expected.writeBoolean(false);
    EXPECT_EQ(grid.writeBytes().bytes(), expected.bytes());

    // A count the block cannot hold is refused before anything is made of it.
    for (const std::int32_t count : {-1, 0x7fffffff}) {
        // The block ends right after the count, so no flags remain to be read and any count above
        // 0 is already too large.
        ByteArray damaged;
        damaged.writeBoolean(false);
        damaged.writeBoolean(false);
        damaged.writeBoolean(false);
        damaged.writeInt(count);
        damaged.setPosition(0);
        EXPECT_THROW(grid.readBytes(damaged), std::runtime_error) << count;
    }
}

TEST_F(WorldSaveTest, AnUnknownVersionIsNamedWhateverFollowsIt) {
    // The blocks after an unknown version cannot be followed; the error names the version,
    // not whatever an attempt to follow them would stumble on first.
    for (const std::int32_t version : {0, 4, 7, -1}) {
        // The block is a sound version 3 block in which just the leading number is overwritten, so
        // the version is the one thing there is to object to. The values 0 and 4 lie directly on
        // either side of the known range.
        ByteArray block = handBlock(world(), Saved{});
        block.setPosition(0);
        block.writeInt(version);
        block.setPosition(0);
        EXPECT_EQ(readError(block), "unrecognised saveVersion:" + std::to_string(version));
        Country& greece = country("Greece");
        ByteArray own = greece.writeBytes();
        own.setPosition(0);
        try {
            // A country is handed the version by its caller and has to refuse an unknown one
            // itself, even when the bytes are its own and would otherwise fit.
            greece.readBytes(own, version);
            ADD_FAILURE() << version;
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(std::string(error.what()), "unrecognised saveVersion:" + std::to_string(version));
        }
    }
}
