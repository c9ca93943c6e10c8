/*
 * Tests the offers menu from choosing the offers to closing it. The choice is checked on its own,
 * on fresh models; the other tests open a menu on the fixture's stage and move simulated time
 * forward, because tiles, scrolling, taps and closing all play out over time. Touches go in
 * through the stage, and the outcome is read from tile positions and from events on the hub. The
 * settings and the screen layout are static, so SetUp puts them in a known state and has to run
 * before a menu is built.
 */
#include "view/sceneMenu/PurchaseMenu.h"

#include "controller/MainController.h"
#include "events/CoreEvent.h"
#include "events/GameEvent.h"
#include "kestrin/GameState.h"
#include "kestrin/bundles/Bundle.h"
#include "lib/LockLib.h"
#include "lib/Settings.h"
#include "lib/UIConfig.h"
#include "platform/display/Image.h"
#include "platform/display/TextField.h"
#include "platform/scroll/Scroller.h"
#include "support/HubRecorder.h"
#include "view/ArtTextures.h"
#include "view/elements/offers/ContentsBox.h"
#include "view/elements/offers/MenuSprite.h"

#include <chrono>
#include <cmath>

namespace {

using events::CoreEvent;
using events::GameEvent;
using lib::Settings;
using lib::UIConfig;
using view::elements::offers::MenuSprite;
using view::sceneMenu::PurchaseMenu;

kestrin::GameState& game() { return kestrin::GameState::instance(); }

// 86400000 is the number of milliseconds in a day, so 0.99 days come to 85536000 ms. The cast
// brings the system clock's finer ticks down to the model's milliseconds.
model::Model::DateTime daysAgo(double days) {
    return std::chrono::time_point_cast<std::chrono::milliseconds>(
        std::chrono::system_clock::now() - std::chrono::milliseconds(static_cast<std::int64_t>(days * 86400000)));
}

// The offers menu over a quest game, every offer switched on and none taken yet.
class PurchaseMenuTest : public viewtest::ViewFixture {
protected:
    void SetUp() override {
        ViewFixture::SetUp();
        viewtest::addArtTextures({"ajaxanim", "store-close", "store-tile", "diamond", "store-stars", "store-slots",
                                  "store-fb", "store-fb_find-friends"});
        game().init(Settings::PARTNER_KEY);
        Settings::RATE_THIS_APP_ENABLED = true;
        Settings::SLOTS_LINK_ENABLED = true;
        Settings::FACEBOOK_LOGIN_ENABLED = true;
        model->setInstallDate(daysAgo(2));
        model->setLockDown(lib::LockLib::LOCKED);
        // A small tablet: one row of tiles, wider than the stage.
        UIConfig::init(W, H, 220);
    }
    // A menu is cleared while the stage still holds it, which is fine even if the test has cleared
    // it already. The settings are static and go back to their defaults so that the next test does
    // not inherit them.
    void TearDown() override {
        if (menu) menu->clearUp();
        Settings::restoreDefaults();
        ViewFixture::TearDown();
    }
    PurchaseMenu* open() {
        menu = stage->addChild(std::make_unique<PurchaseMenu>(*model, *hub));
        return menu;
    }
    // One second covers both the arrival of the tiles, a tenth of a second apart, and the rise of
    // the strip.
    void openAndSettle() {
        open();
        advance(1);
        ASSERT_TRUE(menu->isSetUp());
    }
    static std::vector<std::string> ids(const std::vector<const kestrin::bundles::Bundle*>& offers) {
        std::vector<std::string> out;
        for (const auto* b : offers) out.push_back(b->id());
        return out;
    }
    // A finger dragged sideways from (x, y) by dx in steps of `step`, 10 ms apart, lifted after `hold`.
    void drag(double x, double y, double dx, double step, double hold) {
        // The touches carry their own clock, apart from the one moved by `advance`. A short `hold`
        // makes a flick and a long one a drag that has come to rest.
        double t = 50, at = x;
        stage->touchBegan(at, y, t);
        // Whole steps only, with `step` positive and the direction taken from `dx`. A dx of -300
        // in steps of 30 makes ten moves, from 1000 down to 700 in 0.1 s.
        for (int i = 0; i < static_cast<int>(std::abs(dx / step)); ++i) {
            at += dx > 0 ? step : -step;
            t += 0.01;
            stage->touchMoved(at, y, t);
        }
        stage->touchEnded(at, y, t + hold);
    }
    double firstTileX() const { return menu->menuSprites().front()->x(); }

    PurchaseMenu* menu = nullptr;
};

// Each case starts with everything on offer and takes something away. "special001" needs its
// switch, an install date more than a day back and no rating yet; "special002" its switch and
// slots not yet taken. "special003" goes at sign-in, while "special004" stays, and both go with
// the login switch. The order of the list is checked too.
TEST_F(PurchaseMenuTest, OffersAreListedByTheirSwitchesFlagsAndTheInstallDate) {
    struct Case {
        const char* what;
        std::function<void(model::Model&)> prepare;
        std::vector<std::string> listed;
    };
    const std::vector<Case> cases = {
        {"everything on, two days in", [](model::Model&) {}, {"special001", "special002", "special003", "special004"}},
        {"only a day in", [](model::Model& m) { m.setInstallDate(daysAgo(0.99)); }, {"special002", "special003", "special004"}},
        {"no install date", [](model::Model& m) { m.setInstallDate(std::nullopt); }, {"special002", "special003", "special004"}},
        {"rated and slots taken",
         [](model::Model& m) {
             m.setHasRatedApp(true);
             m.setHasGotSlots(true);
         },
         {"special003", "special004"}},
        {"signed in, not yet inviting", [](model::Model& m) { m.setHasFacebookSignIn(true); },
         {"special001", "special002", "special004"}},
        {"no social network", [](model::Model&) { Settings::FACEBOOK_LOGIN_ENABLED = false; }, {"special001", "special002"}},
        {"nothing switched on",
         [](model::Model&) {
             Settings::FACEBOOK_LOGIN_ENABLED = false;
             Settings::RATE_THIS_APP_ENABLED = false;
             Settings::SLOTS_LINK_ENABLED = false;
         },
         {}},
    };
    for (const Case& c : cases) {
        model::Model fresh;
        fresh.setInstallDate(daysAgo(2));
        // The switches are static and some cases turn them off, so they are set anew before each
        // case makes its change.
        Settings::RATE_THIS_APP_ENABLED = Settings::SLOTS_LINK_ENABLED = Settings::FACEBOOK_LOGIN_ENABLED = true;
        c.prepare(fresh);
        EXPECT_EQ(ids(PurchaseMenu::chooseOffers(fresh)), c.listed) << c.what;
    }
}

TEST_F(PurchaseMenuTest, TilesArriveOneByOneBehindTheSpinnerAndTheStripRisesIntoPlace) {
    open();
    const double T = UIConfig::TOP_BAR_HEIGHT;
    ASSERT_NE(menu->spinner(), nullptr);
    // No touch gets through while tiles are still arriving.
    EXPECT_FALSE(menu->touchable());
    EXPECT_EQ(menu->rowCount(), 1);
    EXPECT_GT(menu->strip()->y(), H) << "below the stage until the tiles are in";
    EXPECT_NEAR(menu->cross()->height(), 0.9 * T, 1e-9);
    EXPECT_NEAR(menu->spinner()->height(), 0.3 * H, 1e-9);
    advance(0.25);
    EXPECT_NE(menu->spinner()->rotation(), 0) << "it turns";
    EXPECT_EQ(menu->menuSprites().size(), 3u) << "at 0, 0.1 and 0.2 s";
    // Brings the clock to 0.4 s, past the fourth tile at 0.3 s. The last tile finishes the set-up,
    // which takes the spinner away, lets touches in and starts the strip rising.
    advance(0.15);
    ASSERT_EQ(menu->menuSprites().size(), 4u);
    EXPECT_TRUE(menu->isSetUp());
    EXPECT_EQ(menu->spinner(), nullptr);
    EXPECT_TRUE(menu->touchable());
    advance(0.3);
    EXPECT_EQ(menu->strip()->y(), T);
    EXPECT_NEAR(menu->cross()->x(), W - 1.05 * menu->cross()->width(), 1e-9);

    const MenuSprite& first = *menu->menuSprites()[0];
    // A single row fills the whole height under the top bar.
    const int rowHeight = H - static_cast<int>(T);
    EXPECT_EQ(first.tileHeight(), rowHeight);
    const int tw = first.tileWidth();
    for (std::size_t k = 0; k < 4; ++k) {
        // Each tile takes its width plus a gap of 2 %, rounded down from the exact product so that
        // errors do not add up. Tiles 500 wide would stand at 0, 510, 1020 and 1530.
        EXPECT_EQ(menu->menuSprites()[k]->x(), std::floor(tw * double(k) * 1.02)) << k;
        EXPECT_EQ(menu->menuSprites()[k]->y(), 0) << k;
        EXPECT_TRUE(menu->menuSprites()[k]->isFlattened());
    }
    // The total counts a gap after the last tile as well: 2040 for tiles 500 wide.
    EXPECT_EQ(menu->itemsTotalWidth(), static_cast<int>(std::floor(tw * 4 * 1.02)));
    EXPECT_EQ(first.title()->text(), "Rate Us");
    EXPECT_EQ(first.price()->text(), "Free");
    EXPECT_TRUE(first.price()->format().bold);
    EXPECT_EQ(first.reward()->y(), std::round(0.7 * first.tileHeight()));
    EXPECT_NEAR(first.reward()->x(), std::round((tw - first.reward()->quickWidth()) / 2.0), 1e-9);
    EXPECT_NEAR(first.picture()->height(), 0.4 * first.tileHeight(), 1e-9);
}

TEST_F(PurchaseMenuTest, BigTabletsStackTwoRowsColumnByColumnAndAStripThatFitsNeverMoves) {
    // With this third value in place of the fixture's 220, the same stage size counts as a big
    // tablet. It has to be set before the menu opens, as the layout is built then.
    UIConfig::init(W, H, 160);
    ASSERT_EQ(UIConfig::LAYOUT_TYPE, UIConfig::SIZE_BIG_TABLET);
    openAndSettle();
    EXPECT_EQ(menu->rowCount(), 2);
    const int rowHeight = (H - UIConfig::TOP_BAR_HEIGHT) / 2;
    const int tw = menu->menuSprites()[0]->tileWidth();
    // The second tile goes under the first and the third starts a new column, so tiles are filled
    // downwards before sideways.
    const double expected[4][2] = {{0, 0}, {0, double(rowHeight)}, {std::floor(tw * 1.02), 0}, {std::floor(tw * 1.02), double(rowHeight)}};
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(menu->menuSprites()[k]->x(), expected[k][0]) << k;
        EXPECT_EQ(menu->menuSprites()[k]->y(), expected[k][1]) << k;
    }
    ASSERT_LT(menu->itemsTotalWidth(), W);
    // A flick well over the drag threshold, so that only the strip's width can be what holds it
    // still.
    drag(600, 400, -400, 40, 0.01);
    advance(1);
    EXPECT_EQ(firstTileX(), 0);
    EXPECT_EQ(menu->scrollPosX(), 0);
}

TEST_F(PurchaseMenuTest, DraggingClampsAtBothEndsAndAFlickStopsDeadAtTheEnd) {
    openAndSettle();
    // The scroll position runs from 0 down to this negative end. A strip 2040 wide on a stage of
    // 1280 gives -760, where its right edge meets the stage's.
    const int end = W - menu->itemsTotalWidth();
    ASSERT_LT(end, 0);
    // Pulls to the right from the start position, where there is nothing further to show.
    drag(700, 400, 300, 50, 0.01);
    advance(1);
    EXPECT_EQ(menu->scrollPosX(), 0) << "the first column stops at the left edge";
    drag(1000, 400, -300, 30, 1);
    // The first 30 pixels are under the threshold, the next starts the drag: 8 × 30 follow.
    EXPECT_EQ(menu->scrollPosX(), -240);
    EXPECT_EQ(firstTileX(), -240);
    advance(1);
    EXPECT_EQ(menu->scrollPosX(), -240) << "released after a pause: no glide";
    drag(1000, 400, -600, 100, 0.01);
    // The flick has not reached the end by itself, so the glide has to carry the strip there and
    // then stop without overshooting.
    EXPECT_TRUE(menu->scroller()->isGliding());
    advance(1);
    EXPECT_EQ(menu->scrollPosX(), end) << "the last column stops at the right edge";
    EXPECT_FALSE(menu->scroller()->isGliding());
    const int tw = menu->menuSprites()[0]->tileWidth();
    // A tile's place on the stage is the scroll position plus its own offset in the strip.
    EXPECT_EQ(menu->menuSprites().back()->x(), end + std::floor(tw * 3 * 1.02));
}

TEST_F(PurchaseMenuTest, ATapOnATileAsksForItsOfferAndADragIsNoTap) {
    openAndSettle();
    std::vector<const kestrin::bundles::Bundle*> asked;
    // Each kind of offer has its own event, and each carries the bundle as its data, so one
    // listener can collect them.
    for (const char* type : {CoreEvent::SHOW_RATE_THIS_APP_ALERT, CoreEvent::SHOW_GET_SLOTS_ALERT,
                             CoreEvent::SHOW_FACEBOOK_SIGN_IN_ALERT, CoreEvent::SHOW_INVITE_FRIENDS_ALERT})
        hub->addEventListener(type, [&asked](const events::Event& e) {
            asked.push_back(*static_cast<const CoreEvent&>(e).dataAs<const kestrin::bundles::Bundle*>());
        });
    // Not the first tile, so that a menu asking for the wrong offer would show.
    MenuSprite& second = *menu->menuSprites()[1];
    const auto b = second.getBounds(nullptr);
    const double x = b.x + b.width / 2, y = b.y + b.height / 2;
    // A finger that moves less than 0.025 of the stage width is a tap.
    stage->touchBegan(x, y, 1);
    // On a stage 1280 wide the limit is 32 pixels and this finger moves 31.
    stage->touchMoved(x + 0.025 * W - 1, y, 1.01);
    stage->touchEnded(x + 0.025 * W - 1, y, 1.02);
    // Touches are shut out until the action has run, so a second tap cannot ask twice.
    EXPECT_FALSE(menu->touchable());
    EXPECT_NEAR(second.y(), 0.02 * second.height(), 1e-9) << "the tile dips";
    advance(0.05);
    EXPECT_EQ(second.y(), 0);
    // The tile is back up after 0.05 s, but the offer is asked for only at about 0.1 s.
    EXPECT_TRUE(asked.empty());
    advance(0.05);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0]->id(), "special002");
    EXPECT_TRUE(menu->touchable());

    // The second move of 25 pixels passes the limit, so lifting the finger over the strip must not
    // ask for an offer.
    drag(x, y, -100, 25, 1);
    advance(0.3);
    EXPECT_EQ(asked.size(), 1u) << "the touch dragged";
    // A tap whose action is pending when the menu is cleared does nothing.
    const auto c = menu->menuSprites()[0]->getBounds(nullptr);
    tap(c.x + c.width / 2, c.y + c.height / 2);
    menu->clearUp();
    // Clearing again has nothing left to undo; TearDown clears once more after this.
    menu->clearUp();
    advance(0.3);
    EXPECT_EQ(asked.size(), 1u);
}

TEST_F(PurchaseMenuTest, TheCrossSlidesTheMenuAwayThenClosesItEvenWithNoOfferListed) {
    // Switched off before opening, because the offers are chosen as the menu is built. With no
    // tile to wait for, the set-up is complete at once.
    Settings::RATE_THIS_APP_ENABLED = Settings::SLOTS_LINK_ENABLED = Settings::FACEBOOK_LOGIN_ENABLED = false;
    open();
    EXPECT_TRUE(menu->isSetUp()) << "nothing to wait for";
    EXPECT_TRUE(menu->menuSprites().empty());
    advance(0.3);
    // The recorder starts after the menu has risen, so it hears only what the cross brings about.
    testsupport::HubRecorder closed(*hub, {GameEvent::CLEAR_PURCHASE_MENU});
    const auto c = menu->cross()->getBounds(nullptr);
    tap(c.x + c.width / 2, c.y + c.height / 2);
    EXPECT_FALSE(menu->touchable());
    // Stops partway: the menu is sliding down but still on the stage, so nothing may have been
    // sent.
    advance(0.2);
    EXPECT_TRUE(closed.seen.empty()) << "closed only once it is off the stage";
    EXPECT_GT(menu->cross()->y(), 200);
    advance(0.1);
    EXPECT_EQ(closed.seen.size(), 1u);
    // Closing also lifts the lock that SetUp put on the model.
    EXPECT_EQ(model->lockDown(), lib::LockLib::UNLOCKED);
}

} // namespace
