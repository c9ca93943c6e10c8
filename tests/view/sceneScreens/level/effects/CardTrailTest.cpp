/*
 * Flies a card sprite to a fixed target and checks its path, its scale, its particle trail and the
 * moment its end is reported. A flight with a trail bows upward and pulses, while one without a
 * trail is a straight slide that overshoots. The fixture's effects layer owns the flight and
 * writes its end reports to a list, which the tests poll frame by frame. Both kinds report that
 * they stay, so the card remains drawn until the layer is cleared.
 */
#include "view/sceneScreens/level/effects/CardTrail.h"

#include "kestrin/cards/Card.h"
#include "kestrin/players/Player.h"
#include "platform/particles/ParticleSystem.h"
#include "view/sceneScreens/level/effects/CardFlight.h"
#include "view/sceneScreens/level/effects/EffectFixture.h"

#include <cmath>

namespace {

using kestrin::cards::Card;
using platform::geom::Point;
using view::sceneScreens::level::effects::CardFlight;
using view::sceneScreens::level::effects::CardTrail;

constexpr double FRAME = viewtest::FRAME;
// Flights made with fly end here, so the expected paths and distances follow from the starting
// point alone.
const Point TARGET{700, 720};

class CardTrailTest : public viewtest::EffectFixture {
protected:
    void SetUp() override {
        // The base set-up builds the game core and the layer, so it has to run before the game is
        // initialised. The flights read the player from that game.
        EffectFixture::SetUp();
        game().init(PARTNER);
    }
    CardTrail* fly(Point from, double duration, bool trails, int cardIndex = 0) {
        // The time is taken before the effect is added, because an effect starts inside the call
        // that adds it. The pointer returned is not an owning one: the layer holds the flight.
        start = now();
        return add(std::make_unique<CardTrail>(sprite(std::make_shared<Card>(cardIndex), from.x, from.y), TARGET,
                                               duration, game().player(), trails));
    }
    double start = 0;
};

double distance(Point a, Point b) { return (a - b).length(); }

} // namespace

TEST_F(CardTrailTest, ThePathBowsUpwardThroughAPointBesideTheMiddle) {
    const struct {
        Point from, to, through;
    } cases[] = {
        // 750 pixels to either side: 100 pixels above the middle of the straight line.
        {{1450, 720}, {700, 720}, {1075, 620}},
        {{-50, 720}, {700, 720}, {325, 620}},
        // Straight above or below the target: a straight line.
        {{700, 100}, {700, 720}, {700, 410}},
        // Already at the target: the point itself, no division by a zero distance.
        {{700, 720}, {700, 720}, {700, 720}},
    };
    for (const auto& c : cases) {
        const Point p = CardFlight::throughPoint(c.from, c.to);
        EXPECT_NEAR(p.x, c.through.x, 1e-9);
        EXPECT_NEAR(p.y, c.through.y, 1e-9);
    }
    // Any direction: |dx| / 7.5 off the middle, square to the line, on its upper side.
    const Point from{200, 300}, to{900, 650};
    // Worked through: the middle is (550, 475) and the offset is 700 / 7.5, about 93.3 pixels.
    // Square to the line and upward this is about (41.7, -83.5), so the path passes near (591.7,
    // 391.5). The dot product of zero proves the right angle, and a negative y means up, as y
    // grows downward.
    const Point middle = (from + to) * 0.5, off = CardFlight::throughPoint(from, to) - middle;
    EXPECT_NEAR(off.length(), 700 / 7.5, 1e-9);
    EXPECT_NEAR(off.x * (to - from).x + off.y * (to - from).y, 0, 1e-6);
    EXPECT_LT(off.y, 0);
}

TEST_F(CardTrailTest, ACurvedFlightPassesItsPointsPulsesAndEndsWithItsTrailStayingDrawn) {
    const Point from{1200, 300};
    CardTrail* flight = fly(from, 0.6, true);
    auto* card = flight->cardSprite();
    const Point through = CardFlight::throughPoint(from, TARGET);
    // The starting values lie outside anything a flight can reach, so the first frame replaces
    // them.
    double closest = 1e9, peak = 0, smallest = 10;
    // The limit of three seconds lets a flight that never reports its end fail the checks below
    // instead of looping forever.
    while (ends.empty() && now() - start < 3) {
        frames(1);
        closest = std::min(closest, distance({card->x(), card->y()}, through));
        peak = std::max(peak, card->scale());
        smallest = std::min(smallest, card->scale());
    }
    // The flight is about 653 pixels long and lasts 0.6 s, or roughly 18 pixels a frame, so even
    // the nearest frame can miss the point by several pixels.
    EXPECT_LT(closest, 12) << "passes near the through point (frames are 1/60 s apart)";
    EXPECT_NEAR(smallest, 0.7, 0.05) << "frames fall beside the turn";
    // The peak grows with the distance: a flight as long as the screen is wide would reach 1.6.
    EXPECT_NEAR(peak, 1 + 0.6 * distance(from, TARGET) / W, 0.02);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_TRUE(ends[0].stay);
    EXPECT_GE(ends[0].at - start, 0.6 - FRAME) << "not before its emission time";
    EXPECT_LE(ends[0].at - start, 0.6 + 0.8 + 2 * FRAME) << "once its last particle has gone";
    // It stays drawn at the target, full size, until the layer is cleared.
    EXPECT_TRUE(layer->isListed(*flight));
    EXPECT_EQ(flight->cardSprite(), card);
    EXPECT_TRUE(card->visible());
    EXPECT_NEAR(card->x(), TARGET.x, 1e-6);
    EXPECT_NEAR(card->y(), TARGET.y, 1e-6);
    EXPECT_NEAR(card->scale(), 1, 1e-6);
    frames(60);
    // A flight that stays on the screen for another second must not report its end again.
    EXPECT_EQ(ends.size(), 1u);
    layer->clearAll();
    EXPECT_FALSE(layer->isListed(*flight));
}

TEST_F(CardTrailTest, TheTrailIsSizedByTheStreakAndColouredByTheCard) {
    const struct {
        int streak, particles;
    } caps[] = {{0, 100}, {1, 125}, {4, 200}, {35, 975}, {36, 1000}, {80, 1000}};
    // The size is 100 + 25 * streak, held at 1000: a streak of 35 gives 975, 36 gives exactly
    // 1000, and 80 would give 2100 but is cut to 1000. The streak is set before the flight is
    // built, since that is when the trail is sized.
    for (const auto& c : caps) {
        game().player().setStreak(c.streak);
        CardTrail* flight = fly({100, 100}, 0.6, true);
        EXPECT_EQ(flight->trail()->config().maxParticles, c.particles) << c.streak;
    }
    const auto joker = fly({100, 100}, 0.6, true, Card::INDEX_JOKER)->trail()->config();
    const auto other = fly({100, 100}, 0.6, true, 7)->trail()->config();
    EXPECT_DOUBLE_EQ(joker.startColour.red, CardTrail::JOKER_START.red);
    EXPECT_DOUBLE_EQ(joker.endColour.green, CardTrail::JOKER_END.green);
    EXPECT_DOUBLE_EQ(other.startColour.red, CardTrail::CARD_START.red);
    EXPECT_DOUBLE_EQ(other.endColour.green, CardTrail::CARD_END.green);
    // Spread over the card, half a card across at birth to a tenth at death.
    const double cardWidth = W * 0.09;
    // The tolerance of one pixel leaves room for the card width, which the fixture cuts to a whole
    // number when it makes the sprite.
    EXPECT_NEAR(other.startSize, 0.5 * cardWidth, 1);
    EXPECT_NEAR(other.endSize, 0.1 * cardWidth, 1);
}

TEST_F(CardTrailTest, ASlideFromTheStockIsStraightWithAnOvershootAndEndsWithIt) {
    const Point from{500, 720};
    CardTrail* slide = fly(from, 0.28, false);
    auto* card = slide->cardSprite();
    EXPECT_EQ(slide->trail(), nullptr);
    double furthest = 0;
    while (ends.empty() && now() - start < 1) {
        frames(1);
        furthest = std::max(furthest, card->x());
        // Start and target are at the same height, so a bow would show at once: over 200 pixels it
        // would lift the card by about 27.
        EXPECT_NEAR(card->y(), 720, 1e-6) << "no bow";
        EXPECT_EQ(card->scale(), 1) << "no pulse";
    }
    // The card must run past the target and still stand exactly on it when the end is reported.
    EXPECT_GT(furthest, TARGET.x + 1) << "it overshoots";
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_TRUE(ends[0].stay);
    EXPECT_NEAR(ends[0].at - start, 0.28, 1.5 * FRAME);
    EXPECT_NEAR(card->x(), TARGET.x, 1e-6);
}

TEST_F(CardTrailTest, AFlightOfNoDistanceEndsLikeAnyOther) {
    CardTrail* flight = fly(TARGET, 0.6, true);
    // 100 frames are about 1.67 s, beyond the 0.6 s of flight and the 0.8 s that the last
    // particles may take.
    frames(100);
    ASSERT_EQ(ends.size(), 1u);
    // Dividing by the distance of zero would turn the position into something that is not a
    // number.
    EXPECT_FALSE(std::isnan(flight->cardSprite()->x()));
    EXPECT_NEAR(flight->cardSprite()->x(), TARGET.x, 1e-6);
}

TEST_F(CardTrailTest, ASpriteTakenByTheNextEffectAndReleasedIsNeverReadAgain) {
    // A container dealt from the stock: its opening takes the sprite at the slide's end and
    // releases it when it ends, before the layer is cleared.
    CardTrail* slide = fly({500, 720}, 0.28, false, Card::INDEX_JOKER);
    frames(30);
    ASSERT_EQ(ends.size(), 1u);
    // Taking the sprite from its parent hands over ownership, and the reset destroys it while the
    // slide is still listed. The slide must then return null for it, and the clear-all that
    // follows must cope with the missing sprite.
    slide->cardSprite()->removeFromParent().reset();
    EXPECT_EQ(slide->cardSprite(), nullptr);
    layer->clearAll();
    EXPECT_FALSE(layer->isListed(*slide));
}
