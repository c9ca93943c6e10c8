// The academy's one stage, dealt from both of its fixed decks and played as its guide asks:
// each hinted card is the only card that may be taken at that moment, and the stage ends won.
#include "kestrin/Layout.h"
#include "kestrin/Move.h"
#include "kestrin/MoveResult.h"
#include "kestrin/cards/Card.h"
#include "kestrin/items/ItemRegister.h"
#include "kestrin/maps/WorldFixture.h"
#include "kestrin/players/Depot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using kestrin::Move;
using kestrin::MoveResult;
using kestrin::cards::CardPtr;

namespace {

// "take xx": the only legal board card is xx, and it is taken. "draw xx": nothing on the board
// fits, and the stock gives xx. "crate", "chest": the only legal card is that container.
struct Step {
    const char* action;
    const char* code;
};

} // namespace

class AcademyStageTest : public kestrin::testing::WorldFixture {
protected:
    kestrin::Layout& layout() { return game().layout(); }

    std::vector<std::string> legalCodes() {
        std::vector<std::string> codes;
        for (const CardPtr& card : layout().tableau().collectLegals(layout().activeCard().get())) {
            codes.push_back(card->getName());
        }
        std::sort(codes.begin(), codes.end());
        return codes;
    }

    CardPtr onlyLegal(const std::string& code) {
        const auto legals = layout().tableau().collectLegals(layout().activeCard().get());
        EXPECT_EQ(legalCodes(), std::vector<std::string>{code});
        return legals.size() == 1 ? legals.front() : nullptr;
    }

    void play(const std::vector<Step>& steps) {
        for (const Step& step : steps) {
            const std::string action = step.action;
            SCOPED_TRACE(action + " " + step.code + " on " + layout().activeCard()->getName());
            if (action == "draw") {
                ASSERT_TRUE(legalCodes().empty());
                ASSERT_TRUE(layout().makeMove(Move(Move::STOCK))->legal());
                EXPECT_EQ(layout().activeCard()->getName(), step.code);
                continue;
            }
            const CardPtr card = onlyLegal(step.code);
            ASSERT_NE(card, nullptr);
            const std::int32_t type = action == "crate" ? Move::CRATE_TAKE
                                      : action == "chest" ? Move::CHEST_TAKE
                                                          : Move::NORMAL;
            ASSERT_TRUE(layout().makeMove(Move(type, card))->legal());
        }
    }
};

TEST_F(AcademyStageTest, FirstHalfFollowsTheGuide) {
    game().startAcademy();
    ASSERT_TRUE(game().clientBeginLevel());
    ASSERT_EQ(layout().activeCard()->getName(), "8d");
    play({{"take", "9d"}, {"take", "ts"}, {"take", "jd"}, {"take", "th"}});
    // Stuck: of the open cards only the 3 shows, and it does not fit the 10.
    std::vector<std::string> open;
    for (const CardPtr& card : layout().tableau().collectOpens()) {
        open.push_back(card->getName());
    }
    EXPECT_EQ(open, std::vector<std::string>{"3s"});
    play({{"draw", "4c"}, {"take", "3s"}, {"take", "2h"}, {"take", "ah"}, {"take", "kd"}, {"take", "qc"},
          {"take", "js"}, {"take", "td"}});
    EXPECT_EQ(layout().checkGameOver(), MoveResult::WIN);
}

TEST_F(AcademyStageTest, SecondHalfFollowsTheGuide) {
    game().continueAcademy();
    // The player bought the Sharpshooter in the shop and packed it before the stage.
    player().depot().addItem(game().itemRegister().cloneItem("Sharpshooter_1"), 0);
    ASSERT_TRUE(game().clientBeginLevel());
    ASSERT_EQ(layout().activeCard()->getName(), "6h");
    play({{"take", "7h"}, {"take", "8c"}, {"take", "9s"}, {"draw", "3d"}, {"draw", "as"}, {"take", "ks"},
          {"take", "qc"}, {"take", "jh"}, {"crate", "??"}, {"crate", "??"}});

    // The Sharpshooter found in the second crate takes the 7, which uncovers the 5.
    const CardPtr seven = layout().tableau().lookupCard(305);
    ASSERT_TRUE(seven && seven->getName() == "7c" && seven->open());
    ASSERT_FALSE(player().effectList().empty());
    const auto effect = player().effectList().back();
    ASSERT_TRUE(effect->isAvailable());
    ASSERT_TRUE(layout().makeMove(Move(Move::EFFECT_USE, nullptr, effect, seven))->legal());
    EXPECT_EQ(legalCodes(), std::vector<std::string>{}) << "the 5 does not fit the jack";
    play({{"draw", "2d"}});
    ASSERT_EQ(layout().pack().length(), 0);
    ASSERT_TRUE(layout().salvage());
    play({{"draw", "9h"}, {"draw", "4c"}, {"take", "5s"}, {"chest", "@@"}});
    EXPECT_EQ(layout().checkGameOver(), MoveResult::WIN);
}
