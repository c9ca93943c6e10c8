/*
 * Checks the wide, mini and friends boards: which players fill their slots, how scores and names
 * fit, and which photo is shown. Most tests make a score list and a table of player records, pass
 * them to a board and read its slots back. The two score boards keep their last slot for the
 * signed-in player when he ranks below the others shown; the friends board instead picks players
 * by country and has no scores.
 */
#include "view/elements/FriendsBoard.h"
#include "view/elements/MiniLeaderBoard.h"
#include "view/elements/WideLeaderBoard.h"

#include "controller/FacebookController.h"
#include "platform/display/Image.h"
#include "platform/display/TextField.h"
#include "view/ViewFixture.h"

#include <string>
#include <vector>

namespace {

using model::ExpeditionScore;
using model::PlayerScore;
using view::elements::FriendsBoard;
using view::elements::MiniLeaderBoard;
using view::elements::WideLeaderBoard;

// The textures have to be registered before a board is constructed, so each test builds its boards
// in its own body.
class LeaderBoardTest : public viewtest::ViewFixture {
protected:
    void SetUp() override {
        ViewFixture::SetUp();
        addTexture("alertbox-fb", 1024, 256);
        addTexture("map-fb", 192, 224);
        addTexture("map-fb_photo", 96, 96);
        addTexture("map-fb-main", 96, 96);
    }

    // A list of n players "u1" … "un" with falling scores.
    static std::vector<ExpeditionScore> list(int n) {
        std::vector<ExpeditionScore> scores;
        // Place i scores 1000 - i, so a score names its player: 993 is u7.
        for (int i = 1; i <= n; ++i) scores.emplace_back("u" + std::to_string(i), 1000 - i);
        return scores;
    }

    // Keyed by the same ids as list(), so the records can be matched to the scores by id. The
    // empty last argument leaves the photo address blank.
    static model::Model::PlayerScores players(int n) {
        model::Model::PlayerScores records;
        for (int i = 1; i <= n; ++i)
            records.emplace("u" + std::to_string(i),
                            PlayerScore("u" + std::to_string(i), "Name" + std::to_string(i), ""));
        return records;
    }
};

TEST_F(LeaderBoardTest, TheWideAndMiniBoardsShowTheTopPlacesAndThePlayer) {
    struct Case {
        int listLength;
        std::string ownId;
        std::vector<std::string> wide;
        std::vector<std::string> mini;
    };
    // With ten scores and u7 signed in, the wide board shows places 1 to 3 and then 993. When u2
    // is signed in, he is among the top already, so the last slot goes to place 4, which is 996.
    // An id outside the list, or an empty one, gives the plain top places, and slots without a
    // score show a dash.
    const Case cases[] = {
        {0, "u1", {"-", "-", "-", "-"}, {"-", "-"}},
        {2, "u1", {"999", "998", "-", "-"}, {"999", "998"}},
        {10, "u7", {"999", "998", "997", "993"}, {"999", "993"}},
        {10, "u2", {"999", "998", "997", "996"}, {"999", "998"}},
        {6, "stranger", {"999", "998", "997", "996"}, {"999", "998"}},
        {6, "", {"999", "998", "997", "996"}, {"999", "998"}},
    };
    for (const auto& c : cases) {
        WideLeaderBoard wide;
        MiniLeaderBoard mini;
        wide.updateScores(list(c.listLength), players(10), c.ownId);
        mini.updateScores(list(c.listLength), c.ownId);
        for (int s = 0; s < WideLeaderBoard::SLOTS; ++s)
            EXPECT_EQ(wide.scoreText(s), c.wide[s]) << c.listLength << c.ownId;
        for (int s = 0; s < MiniLeaderBoard::SLOTS; ++s)
            EXPECT_EQ(mini.scoreText(s), c.mini[s]) << c.listLength << c.ownId;
    }
}

// A score stands on one line inside its box, however many digits it has: a wrapped one spilt
// out of the slot and over the board's top edge. A long cropped name keeps to one line too.
TEST_F(LeaderBoardTest, ScoresAndNamesStayOnOneLineInsideTheirBoxes) {
    // The bounds are measured in the field's own coordinates, so zero is its left and top edge.
    // The width check at the end rules out an empty text, which would pass all the others.
    auto inside = [](const platform::display::TextField& field, const std::string& what) {
        const auto bounds = field.textBounds();
        EXPECT_GE(bounds.x, 0) << what;
        EXPECT_GE(bounds.y, 0) << what;
        EXPECT_LE(bounds.right(), field.boxWidth()) << what;
        EXPECT_LE(bounds.bottom(), field.boxHeight()) << what;
        // One line is less than twice the size the text is drawn at.
        EXPECT_LT(bounds.height, 2 * field.format().size) << what;
        EXPECT_GT(bounds.width, 0) << what;
    };
    // The last value is the largest 32-bit int, ten digits long.
    for (const int score : {0, 99, 6100, 999999, 2147483647}) {
        model::Model::PlayerScores records;
        records.emplace("u1", PlayerScore("u1", "Maximiliana", ""));
        WideLeaderBoard wide;
        MiniLeaderBoard mini;
        // Sizes are read before any score is set, so they can serve as the reference for text that
        // may be shrunk to fit.
        const double wideSize = wide.scoreField(0).format().size;
        const double miniSize = mini.scoreField(0).format().size;
        wide.updateScores({ExpeditionScore("u1", score)}, records, "u1");
        mini.updateScores({ExpeditionScore("u1", score)}, "u1");
        const std::string what = std::to_string(score);
        EXPECT_EQ(wide.scoreText(0), what);
        inside(wide.scoreField(0), "wide " + what);
        inside(mini.scoreField(0), "mini " + what);
        inside(wide.nameField(0), "name beside " + what);
        if (score < 100) {
            // A short score keeps its set size.
            EXPECT_DOUBLE_EQ(wide.scoreField(0).format().size, wideSize);
            EXPECT_DOUBLE_EQ(mini.scoreField(0).format().size, miniSize);
        }
        // Emptied again, a slot's text is back at its set size.
        wide.updateScores({}, records, "u1");
        // Shrinking must not build up: after the ten-digit score the emptied slot has to return to
        // the full size.
        EXPECT_DOUBLE_EQ(wide.scoreField(0).format().size, wideSize);
    }
}

TEST_F(LeaderBoardTest, ByDefaultThePlayerIsTheOneSignedIn) {
    WideLeaderBoard wide;
    MiniLeaderBoard mini;
    // The id is static and outlives the test, so it is reset as soon as both boards are filled;
    // they keep the texts they were given.
    controller::FacebookController::USER_ID = "u8";
    wide.updateScores(list(10), players(10));
    mini.updateScores(list(10));
    controller::FacebookController::USER_ID.reset();
    EXPECT_EQ(wide.scoreText(3), "992");
    EXPECT_EQ(wide.nameText(3), "Name8");
    EXPECT_EQ(mini.scoreText(1), "992");
    // The same call again, now with no id set, must not remember u8.
    wide.updateScores(list(10), players(10));
    EXPECT_EQ(wide.scoreText(3), "996") << "no one signed in: the fourth place";
}

// The board is reused on purpose: slots 1 to 3 held players before and would still show them if an
// update wrote only the slots it fills.
TEST_F(LeaderBoardTest, ALongerListThenAShorterOneEmptiesTheSlotsItNoLongerFills) {
    WideLeaderBoard wide;
    wide.updateScores(list(4), players(4));
    wide.updateScores(list(1), players(4));
    EXPECT_EQ(wide.scoreText(0), "999");
    EXPECT_EQ(wide.nameText(0), "Name1");
    for (int s = 1; s < 4; ++s) {
        EXPECT_EQ(wide.scoreText(s), "-");
        EXPECT_EQ(wide.nameText(s), "-");
    }
}

// "Bartholomew1" has twelve characters and keeps nine, followed by dots. "Cornelius" has exactly
// nine and stays whole.
TEST_F(LeaderBoardTest, LongFirstNamesAreCutToNineCharacters) {
    model::Model::PlayerScores records;
    records.emplace("u1", PlayerScore("u1", "Bartholomew1", ""));
    records.emplace("u2", PlayerScore("u2", "Cornelius", ""));
    WideLeaderBoard wide;
    wide.updateScores(list(2), records);
    EXPECT_EQ(wide.nameText(0), "Bartholom...");
    EXPECT_EQ(wide.nameText(1), "Cornelius");
}

TEST_F(LeaderBoardTest, APhotoIsTheUsersTextureAtTheSlotSizeOrThePlaceholder) {
    addTexture("u1", 400, 300);
    WideLeaderBoard wide;
    // The slot's size is read while the placeholder is shown; the 400 × 300 picture must be fitted
    // to it even though its proportions differ.
    const double height = wide.photo(0)->height();
    const double width = wide.photo(0)->width();
    wide.updateScores(list(2), players(2));
    EXPECT_DOUBLE_EQ(wide.photo(0)->texture()->width(), 400);
    EXPECT_DOUBLE_EQ(wide.photo(0)->height(), height);
    EXPECT_DOUBLE_EQ(wide.photo(0)->width(), width);
    // u2's picture did not load: the placeholder stands in.
    EXPECT_DOUBLE_EQ(wide.photo(1)->texture()->width(), 96);
}

// The last record argument is the country that the board filters by. The extra player of country 1
// is there in each case and must not be counted, least of all when country 3 has nobody.
TEST_F(LeaderBoardTest, TheFriendsGridShowsUpToFourPlayersOfTheCountry) {
    struct Case {
        int here;
        int visible;
    };
    for (const Case c : {Case{6, 4}, Case{1, 1}, Case{0, 0}}) {
        model::Model::PlayerScores records;
        for (int i = 0; i < c.here; ++i)
            records.emplace("h" + std::to_string(i), PlayerScore("h" + std::to_string(i), "H", "", {}, 3));
        records.emplace("elsewhere", PlayerScore("elsewhere", "E", "", {}, 1));
        FriendsBoard board;
        board.updateScores(records, 3);
        int shown = 0;
        for (int s = 0; s < FriendsBoard::CELLS; ++s) {
            EXPECT_EQ(board.photo(s)->visible(), board.frame(s)->visible());
            // A visible photo adds one, so shown ends as the number of filled cells.
            shown += board.photo(s)->visible();
        }
        EXPECT_EQ(shown, c.visible);
        // Photos lie under every frame.
        EXPECT_LT(board.getChildIndex(board.photo(3)), board.getChildIndex(board.frame(0)));
    }
}

} // namespace
