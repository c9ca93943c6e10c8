/*
 * Pins down how a Purse, a pair of gold and diamond counts, is shown as text, read from game data,
 * changed, ordered and saved. The text form matters beyond display, because ordering compares it
 * character by character. A payment the purse cannot cover or a save block that ends early must
 * leave the old amounts in place, so those tests start from a filled purse and compare it
 * afterwards.
 */
#include "kestrin/players/Purse.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using kestrin::players::Purse;
using platform::storage::ByteArray;

TEST(PurseTest, TextForm) {
    struct Case {
        int gold, diamonds;
        const char* text;
    };
    // With diamonds but no gold the gold part is dropped, yet the space after the d stays: 0 gold
    // and 5 diamonds give "5d ". An empty purse still shows 0gp.
    const Case cases[] = {{75, 0, "75gp"}, {0, 5, "5d "}, {100, 5, "5d 100gp"}, {0, 0, "0gp"}, {0, 35, "35d "}};
    for (const auto& c : cases) {
        EXPECT_EQ(Purse(c.gold, c.diamonds).toString(), c.text);
    }
    EXPECT_EQ(Purse(12, 3).fullString(), "Purse: 12gp 3d");
}

TEST(PurseTest, ReadsPricesFromGameFiles) {
    struct Case {
        nlohmann::json value;
        int gold, diamonds;
    };
    // A d after the number makes it diamonds, otherwise it is gold. Leading spaces and a sign are
    // accepted, reading stops at the first other character (12abc gives 12), and no digits give 0.
    // A floating-point value counts only when it is whole: 250.0 gives 250, 12.5 gives 0.
    const std::vector<Case> cases = {
        {"10d", 0, 10},   {250, 250, 0},   {"250", 250, 0},   {"d", 0, 0},     {"", 0, 0},
        {"  +7d", 0, 7},  {"-3", -3, 0},   {"12abc", 12, 0},  {"abc", 0, 0},   {nullptr, 0, 0},
        {12.5, 0, 0},     {250.0, 250, 0}, {nlohmann::json::array({1}), 0, 0}, {"35d", 0, 35},
    };
    for (const auto& c : cases) {
        Purse purse; // callers start from an empty purse
        purse.initFromObject(c.value);
        EXPECT_EQ(purse, Purse(c.gold, c.diamonds)) << c.value.dump();
    }
    // Anything that is neither a text nor a whole number empties the purse.
    for (const auto& value : {nlohmann::json(12.5), nlohmann::json::array({1}), nlohmann::json(true)}) {
        Purse purse(4, 4);
        purse.initFromObject(value);
        EXPECT_TRUE(purse.isEmpty()) << value.dump();
    }
    Purse absent(4, 4);
    absent.initFromObject(nlohmann::json());
    EXPECT_TRUE(absent.isEmpty());
    EXPECT_EQ(absent.toString(), "0gp");
}

TEST(PurseTest, WholeNumberSetsGoldAndKeepsDiamonds) {
    Purse purse(1, 6);
    purse.initFromObject(40);
    EXPECT_EQ(purse, Purse(40, 6));
}

TEST(PurseTest, AddAndSubtractKeepTheCurrenciesApart) {
    Purse purse(100, 5);
    purse.add(Purse(20, 1));
    EXPECT_EQ(purse, Purse(120, 6));
    purse.subtract(Purse(120, 0));
    EXPECT_EQ(purse, Purse(0, 6));
    purse.incGold(3);
    purse.decDiamonds(2);
    purse.incDiamonds(1);
    purse.decGold(1);
    EXPECT_EQ(purse, Purse(2, 5));
}

// A refused payment used to take the amounts off before it raised, leaving a negative purse.
TEST(PurseTest, SubtractRefusesBeforeChangingAnything) {
    struct Case {
        Purse start, cost;
        const char* message;
    };
    // The message shows the amounts the payment would have left, not the ones kept: 5 diamonds
    // less 6 reads -1d.
    const Case cases[] = {
        {Purse(0, 1), Purse(0, 2), "negative purse:Purse: 0gp -1d"},
        {Purse(10, 5), Purse(11, 0), "negative purse:Purse: -1gp 5d"},
        {Purse(10, 5), Purse(5, 6), "negative purse:Purse: 5gp -1d"},
    };
    for (const auto& c : cases) {
        Purse purse = c.start;
        try {
            purse.subtract(c.cost);
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
        EXPECT_EQ(purse, c.start);
    }
}

TEST(PurseTest, NewGamePurse) {
    Purse purse;
    purse.newGame();
    EXPECT_EQ(purse, Purse(50, 10));
}

TEST(PurseTest, SaveBlockIsVersionDiamondsGold) {
    const ByteArray bytes = Purse(100, 5).writeBytes();
    ByteArray expected;
    for (int v : {1, 5, 100}) {
        expected.writeInt(v);
    }
    EXPECT_EQ(bytes, expected);

    ByteArray in = bytes;
    in.setPosition(0);
    Purse read;
    read.readBytes(in);
    EXPECT_EQ(read, Purse(100, 5));
    EXPECT_EQ(in.bytesAvailable(), 0u);
}

TEST(PurseTest, TruncatedBlockRaisesAndLeavesThePurse) {
    ByteArray in;
    // Version and diamonds are present but the gold is missing, so the 5 must not reach the purse
    // before the third read has succeeded.
    in.writeInt(1);
    in.writeInt(5);
    in.setPosition(0);
    Purse purse(3, 4);
    EXPECT_THROW(purse.readBytes(in), platform::storage::ByteArrayError);
    EXPECT_EQ(purse, Purse(3, 4));
}

TEST(PurseTest, OrdersByTextForm) {
    // The first differing character decides: '1' is below '3', so 1050gp comes before 375gp, and
    // 35d comes before 5d.
    EXPECT_LT(Purse::compare(Purse(1050), Purse(375)), 0);
    EXPECT_LT(Purse::compare(Purse(1200), Purse(0, 1)), 0);
    EXPECT_LT(Purse::compare(Purse(0, 35), Purse(0, 5)), 0);
    EXPECT_EQ(Purse::compare(Purse(7), Purse(7)), 0);
    EXPECT_GT(Purse::compare(Purse(375), Purse(1050)), 0);
    // A text that starts a longer one comes first.
    EXPECT_LT(Purse::compare(Purse(0, 5), Purse(100, 5)), 0);
}
