// The short effects of the level's layer: strike, sweep, pop, coin and flash.
#include "kestrin/cards/Card.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Quad.h"
#include "platform/lightning/LightningBolt.h"
#include "platform/particles/ParticleSystem.h"
#include "view/sceneScreens/level/effects/CoinSpin.h"
#include "view/sceneScreens/level/effects/EffectFixture.h"
#include "view/sceneScreens/level/effects/Flash.h"
#include "view/sceneScreens/level/effects/LightningStrike.h"
#include "view/sceneScreens/level/effects/Pop.h"
#include "view/sceneScreens/level/effects/TornadoSweep.h"

#include <functional>

namespace {

using kestrin::cards::Card;
using platform::geom::Point;
using namespace view::sceneScreens::level::effects;

constexpr double FRAME = viewtest::FRAME;

// Adds a board for cards that stay in play. Its members are public because the functions in KINDS
// stand outside the class and call them on the fixture they are handed.
class ShortEffectsTest : public viewtest::EffectFixture {
public:
    void SetUp() override {
        EffectFixture::SetUp();
        // Index 0 puts the board below whatever else the stand holds.
        board = stand->addChildAt(std::make_unique<platform::display::Sprite>(), 0);
    }
    // The board owns the sprite, so the returned pointer holds only until the card is removed from
    // it.
    view::sceneScreens::level::CardSprite* onBoard(double x, double y) {
        return board->addChild(sprite(std::make_shared<Card>(5), x, y, "Card__2s"));
    }
    platform::display::Sprite* board = nullptr;
};

// One row of the table that the first two tests run through. make builds a fresh effect on the
// given fixture and adds it to the layer, so no effect is shared between tests.
struct Kind {
    const char* name;
    std::function<ISolEffect*(ShortEffectsTest&)> make;
    // Both are equal where the length is fixed. A pop has a range instead: a normal one may end
    // anywhere from 0.1 to 0.7 seconds.
    double endsFrom, endsBy; // seconds after the start
};

// The two strikes differ in how they get their card: a unique_ptr hands it over, a reference
// leaves it with the board. A pop given 7 is held to the quick pop's times. Coins end 0.03 seconds
// apart by their last argument: -1 ends at 0.67, and 2, three steps on, at 0.76.
const Kind KINDS[] = {
    {"strike on a card that leaves",
     [](ShortEffectsTest& t) { return t.add(std::make_unique<LightningStrike>(t.sprite(nullptr, 300, 300), 1.0, 0xDDEEFF, 2)); },
     1.0, 1.0},
    {"strike on an armoured card",
     [](ShortEffectsTest& t) { return t.add(std::make_unique<LightningStrike>(*t.onBoard(300, 300), 1.0, 0xDDEEFF, 2)); },
     1.0, 1.0},
    {"tornado sweep", [](ShortEffectsTest& t) { return t.add(std::make_unique<TornadoSweep>()); }, 1.5, 1.5},
    {"normal pop", [](ShortEffectsTest& t) { return t.add(std::make_unique<Pop>(*t.onBoard(200, 200), Pop::NORMAL_DURATION)); },
     0.1, 0.1 + 0.6},
    {"quick pop", [](ShortEffectsTest& t) { return t.add(std::make_unique<Pop>(*t.onBoard(200, 200), Pop::QUICK_DURATION)); },
     0.033, 0.033 + 0.4},
    {"pop of another kind", [](ShortEffectsTest& t) { return t.add(std::make_unique<Pop>(*t.onBoard(200, 200), 7)); },
     0.033, 0.033 + 0.4},
    {"first coin", [](ShortEffectsTest& t) { return t.add(std::make_unique<CoinSpin>(Point{300, 400}, Point{320, 250}, -1)); },
     0.67, 0.67},
    {"fourth coin", [](ShortEffectsTest& t) { return t.add(std::make_unique<CoinSpin>(Point{300, 400}, Point{320, 250}, 2)); },
     0.76, 0.76},
    {"flash", [](ShortEffectsTest& t) { return t.add(std::make_unique<Flash>()); }, 0.33, 0.33},
};

} // namespace

TEST_F(ShortEffectsTest, EachEndsOnceFromTheClockAtItsTimeAndIsClearedAtOnce) {
    for (const Kind& kind : KINDS) {
        SCOPED_TRACE(kind.name);
        ends.clear();
        const double start = now();
        ISolEffect* effect = kind.make(*this);
        EXPECT_TRUE(ends.empty()) << "never inside the call that adds it";
        frames(150);
        // An assertion that stops the test, because ends[0] is read next and an empty list has no
        // such element.
        ASSERT_EQ(ends.size(), 1u);
        EXPECT_FALSE(ends[0].stay);
        // An end is noticed only when a frame is stepped, so it may lie up to a frame away from
        // its nominal time; one and a half frames allow for that.
        EXPECT_GE(ends[0].at - start, kind.endsFrom - 1.5 * FRAME);
        EXPECT_LE(ends[0].at - start, kind.endsBy + 1.5 * FRAME);
        EXPECT_FALSE(layer->isListed(*effect));
    }
    frames(2);
    EXPECT_EQ(platform::tween::Clock::main().size(), 0u) << "nothing left on the clock";
}

TEST_F(ShortEffectsTest, EachClearedBeforeItsEndNeverReportsAndMayBeClearedTwice) {
    for (const Kind& kind : KINDS) {
        SCOPED_TRACE(kind.name);
        ends.clear();
        ISolEffect* effect = kind.make(*this);
        frames(3);
        effect->clearUp();
        effect->clearUp();
        frames(150);
        EXPECT_TRUE(ends.empty());
        // A cleared effect reports no end that would take it off the layer, so the layer is
        // emptied before the next kind.
        layer->clearAll();
    }
    frames(2);
    EXPECT_EQ(platform::tween::Clock::main().size(), 0u);
}

TEST_F(ShortEffectsTest, AStrikeCarriesALeavingCardAwayAndStrobesEveryOtherFrame) {
    auto* armoured = onBoard(500, 300);
    // Built from a reference, so the strike only points at the card, and its parent must stay the
    // board.
    auto* stays = add(std::make_unique<LightningStrike>(*armoured, 1.0, 0xDDEEFF, 2));
    EXPECT_FALSE(stays->carriesCard());
    EXPECT_EQ(armoured->parent(), board) << "an armoured card stays on the board";
    EXPECT_EQ(stays->img(), armoured);

    // Built from a unique_ptr, so the strike becomes the card's owner and parent.
    auto* leaving = add(std::make_unique<LightningStrike>(sprite(nullptr, 400, 350), 1.0, 0xDDEEFF, 2));
    ASSERT_TRUE(leaving->carriesCard());
    EXPECT_EQ(leaving->img()->parent(), leaving);
    EXPECT_EQ(leaving->bolt()->startPoint().x, W) << "from the right edge";
    EXPECT_EQ(leaving->bolt()->endPoint(), (Point{400, 350}));
    EXPECT_EQ(leaving->bolt()->colour(), 0xDDEEFFu);
    bool shown = leaving->strobe()->visible();
    // Each pass compares with the frame before, so the strobe must change on every single frame.
    // The loop has to stay within the strike's 1 second, since the effect is cleared at its end.
    for (int frame = 0; frame < 58; ++frame) {
        frames(1);
        EXPECT_NE(leaving->strobe()->visible(), shown) << frame;
        shown = leaving->strobe()->visible();
    }
}

TEST_F(ShortEffectsTest, APopReadsItsTargetOnceAndAQuickOneLivesShorter) {
    auto* target = onBoard(200, 220);
    auto* normal = add(std::make_unique<Pop>(*target, Pop::NORMAL_DURATION));
    EXPECT_EQ(normal->config().sourcePosition, (Point{200, 220}));
    // Half the target's width, taken while the target still exists.
    EXPECT_NEAR(normal->config().startSize, 0.5 * target->width(), 1e-9);
    EXPECT_EQ(normal->config().speed, 300);
    // A target destroyed right after the pop started leaves it unaffected.
    board->removeChild(target);
    // The card stands at (10, 10), so the source position shows that a point passed in wins over
    // the card's own.
    auto* quick = add(std::make_unique<Pop>(*onBoard(10, 10), Pop::QUICK_DURATION, Point{900, 760}));
    EXPECT_EQ(quick->config().sourcePosition, (Point{900, 760})) << "the position given, for an icon inside a panel";
    EXPECT_EQ(quick->config().speed, 100);
    EXPECT_LT(quick->emissionTime(), normal->emissionTime());
    frames(60);
    EXPECT_EQ(ends.size(), 2u);
}

TEST_F(ShortEffectsTest, CoinsShrinkInTurnAndTheirGlitterShows) {
    auto* first = add(std::make_unique<CoinSpin>(Point{300, 400}, Point{330, 260}, -1));
    auto* second = add(std::make_unique<CoinSpin>(Point{300, 400}, Point{270, 280}, 0));
    // The scale before any frame has run; it serves as the full size of both coins.
    const double full = first->coin()->scale();
    EXPECT_NEAR(first->coin()->width(), 0.08 * W, 1e-6);
    // -1 stands for not yet shrunk, so only the first frame below full size is recorded.
    double firstShrinks = -1, secondShrinks = -1;
    const double start = now();
    // The loop must pass 0.60 seconds, when the second coin starts to shrink, yet stop before the
    // first coin ends at 0.67, as its trail is read afterwards.
    for (int i = 0; i < 40; ++i) {
        frames(1);
        if (firstShrinks < 0 && first->coin()->scale() < full) firstShrinks = now() - start;
        if (secondShrinks < 0 && second->coin()->scale() < full) secondShrinks = now() - start;
    }
    EXPECT_NEAR(firstShrinks, 0.57, 1.5 * FRAME);
    EXPECT_NEAR(secondShrinks, 0.60, 1.5 * FRAME);
    // Glitter of a few pixels or more, gold, at most 25 particles, without end.
    const auto& glitter = first->trail()->config();
    EXPECT_GE(glitter.endSize, 2);
    // At least five times the end size, so an end size of 2 needs a start size of 10 or more.
    EXPECT_GE(glitter.startSize, 5 * glitter.endSize - 1e-9);
    EXPECT_EQ(glitter.maxParticles, 25);
    EXPECT_TRUE(first->trail()->isEmitting());
}

TEST_F(ShortEffectsTest, TheTornadoSweepsToTheLowerMiddleGrowingFifteenFold) {
    auto* sweep = add(std::make_unique<TornadoSweep>());
    auto* clip = sweep->clip();
    EXPECT_EQ(clip->x(), 0);
    EXPECT_EQ(clip->y(), 0);
    EXPECT_TRUE(clip->isPlaying());
    // Stops just short of the sweep's end at 1.5 seconds, while the clip is still there to read;
    // hence the small tolerances.
    frames(89);
    EXPECT_NEAR(clip->x(), 0.5 * W, 1);
    EXPECT_NEAR(clip->y(), 0.75 * H, 1);
    EXPECT_NEAR(clip->scale(), 15, 0.05);
}

TEST_F(ShortEffectsTest, AFlashFadesLinearlyFromWhite) {
    auto* flash = add(std::make_unique<Flash>());
    EXPECT_EQ(flash->white()->alpha(), 1);
    EXPECT_EQ(flash->white()->colour(), 0xFFFFFFu);
    // The hit test in the middle of the stage must find the white quad itself, which means it
    // takes touches before anything below it.
    EXPECT_EQ(stage->hitTestStage(W / 2.0, H / 2.0), flash->white()) << "no card can be tapped under it";
    frames(10);
    // Alpha falls evenly from 1 to 0 over 0.33 seconds, so it would be 0.5 after 0.165.
    EXPECT_NEAR(flash->white()->alpha(), 1 - (10 * FRAME) / 0.33, 0.01);
}
