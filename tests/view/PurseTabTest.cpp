/*
 * Puts a balance bar over a running quest game, changes the player's gold, diamonds, level and
 * streak directly, and reads back the texts, the needle and the running bonus count. A value is
 * changed either before build() or ahead of a refresh(), which makes the bar read the player
 * again. Timed effects are moved on with advance(), in seconds, so the checks between two advances
 * see a fixed moment. The game state is a shared instance, which SetUp initialises for each test.
 */
#include "view/PurseTab.h"

#include "controller/MainController.h"
#include "events/CoreEvent.h"
#include "events/GameEvent.h"
#include "kestrin/GameState.h"
#include "kestrin/maps/Country.h"
#include "kestrin/maps/Expedition.h"
#include "kestrin/maps/World.h"
#include "kestrin/players/Player.h"
#include "kestrin/players/Purse.h"
#include "lib/LockLib.h"
#include "lib/Settings.h"
#include "platform/display/Image.h"
#include "platform/display/TextField.h"
#include "support/HubRecorder.h"
#include "utils/GetAngle.h"
#include "view/ViewFixture.h"

#include <cmath>

namespace {

using events::GameEvent;
using view::PurseTab;

// A balance bar over a quest game whose current expedition pays a streak multiplier of 10, so
// that four plays in a row make a bonus of 10, 30 and 60.
class PurseTabTest : public viewtest::ViewFixture {
protected:
    void SetUp() override {
        ViewFixture::SetUp();
        addTexture("topNav", 1600, 160);
        addTexture("indicatorxp", 24, 100);
        game().init(lib::Settings::PARTNER_KEY);
        auto* athens = game().world().getCountry("Greece")->expeditions()[0].get();
        game().selectExpedition(athens, 1);
        // With 10 here, n plays in a row make 10 * n * (n - 1) / 2: nothing for one, 10 for two,
        // 60 for four, 100 for five and 450 for ten. The bonus figures in the tests rest on this.
        athens->setRequirement(10);
        model->setLockDown(lib::LockLib::UNLOCKED);
    }
    void TearDown() override {
        // The pointer is null until a test calls build(). A test that has cleared the bar itself
        // gets another clearUp here, so the call has to be repeatable.
        if (tab) tab->clearUp();
        ViewFixture::TearDown();
    }

    static kestrin::GameState& game() { return kestrin::GameState::instance(); }
    static kestrin::players::Player& player() { return game().player(); }
    PurseTab* build() {
        tab = stage->addChild(std::make_unique<PurseTab>(*model, *hub));
        return tab;
    }
    void refresh() { hub->dispatchEvent(GameEvent(GameEvent::REFRESH_BALANCE)); }
    std::string shown(PurseTab::Field f) const { return tab->field(f)->text(); }
    // Adds to the running streak instead of starting a new one: plays(2) called twice makes a
    // streak of four.
    static void plays(int n) {
        for (int i = 0; i < n; ++i) player().doStreak();
    }

    PurseTab* tab = nullptr;
};

TEST_F(PurseTabTest, TheBarSpansTheTopWithEachValueBesideItsIcon) {
    build();
    const double ht = lib::UIConfig::TOP_BAR_HEIGHT;
    const auto* bar = tab->bar();
    EXPECT_DOUBLE_EQ(bar->height(), ht);
    EXPECT_DOUBLE_EQ(bar->width(), ht * 10);
    EXPECT_DOUBLE_EQ(bar->x(), (W - bar->width()) / 2);
    const double wt = bar->width();
    struct Case {
        PurseTab::Field field;
        double width, left;
        platform::text::HAlign align;
    };
    const Case cases[] = {
        {PurseTab::GOLD, 0.35, 0.11, platform::text::HAlign::LEFT},
        {PurseTab::STREAK, 0.1, 0.31, platform::text::HAlign::RIGHT},
        {PurseTab::BONUS, 0.13, 0.47, platform::text::HAlign::LEFT},
        {PurseTab::DIAMONDS, 0.2, 0.675, platform::text::HAlign::LEFT},
        {PurseTab::LEVEL, 0.1, 0.78, platform::text::HAlign::CENTER},
    };
    for (const auto& c : cases) {
        const auto* field = tab->field(c.field);
        EXPECT_DOUBLE_EQ(field->width(), c.width * wt);
        EXPECT_DOUBLE_EQ(field->height(), ht);
        // The offset within the bar is rounded, not the final x, so a field shares whatever
        // fraction the centred bar starts on.
        EXPECT_DOUBLE_EQ(field->x(), bar->x() + std::round(c.left * wt));
        EXPECT_DOUBLE_EQ(field->y(), -0.13 * ht);
        EXPECT_EQ(field->format().hAlign, c.align);
        EXPECT_EQ(field->format().font, "Kepler Std Semibold");
        EXPECT_DOUBLE_EQ(field->format().size, 0.4 * ht);
        // The texts lie over the bar and must not catch a tap meant for it.
        EXPECT_FALSE(field->touchable());
    }
    const auto* needle = tab->needle();
    EXPECT_DOUBLE_EQ(needle->height(), 0.62 * ht);
    EXPECT_DOUBLE_EQ(needle->x(), bar->x() + 0.916 * wt);
    EXPECT_DOUBLE_EQ(needle->y(), 0.65 * ht);
    EXPECT_DOUBLE_EQ(needle->pivotY(), needle->texture()->height()) << "turning about its foot";
    // It slides down from one bar height above its place.
    EXPECT_DOUBLE_EQ(tab->y(), -ht);
    advance(0.2);
    EXPECT_DOUBLE_EQ(tab->y(), 0);
}

TEST_F(PurseTabTest, EveryValueIsReadAfreshFromThePlayer) {
    player().purse().setGold(1234);
    player().purse().setDiamonds(17);
    player().setPrestige(3);
    build();
    EXPECT_EQ(shown(PurseTab::GOLD), "1234");
    EXPECT_EQ(shown(PurseTab::DIAMONDS), "17");
    EXPECT_EQ(shown(PurseTab::LEVEL), "3");
    // A streak or bonus of zero is shown as an empty text, not as "0".
    EXPECT_EQ(shown(PurseTab::STREAK), "") << "no streak yet";
    EXPECT_EQ(shown(PurseTab::BONUS), "");
    plays(1);
    player().purse().setGold(99);
    refresh();
    EXPECT_EQ(shown(PurseTab::STREAK), "1");
    EXPECT_EQ(shown(PurseTab::GOLD), "99");
}

TEST_F(PurseTabTest, TheBonusCountsUpToARiseAndJumpsOtherwise) {
    plays(4);
    build();
    EXPECT_EQ(shown(PurseTab::BONUS), "60") << "a new bar shows the bonus at once";

    player().awardBonus(false);
    refresh();
    EXPECT_EQ(shown(PurseTab::BONUS), "") << "a reset empties at once";
    // The award ended the streak, so these two plays count from the start and make 10.
    plays(2);
    refresh();
    EXPECT_EQ(shown(PurseTab::BONUS), "10") << "a first value shows at once";

    // 10 to 60 takes a second, through every value on the way.
    plays(2);
    refresh();
    EXPECT_EQ(shown(PurseTab::BONUS), "10");
    advance(0.5);
    // Half of the second has passed, so the count is halfway from 10 to 60: 10 + 50 / 2 = 35. The
    // tolerance allows for cutting to a whole number.
    EXPECT_NEAR(tab->bonusValue(), 35, 1);
    // A further rise during the count goes on from where it stands.
    plays(1);
    refresh();
    const int from = tab->bonusValue();
    EXPECT_EQ(shown(PurseTab::BONUS), std::to_string(from));
    // The count runs at 0.02 seconds a point, as 50 points in one second show. From about 35 the
    // remaining 65 points to 100 take some 1.3 seconds.
    advance(0.02 * (100 - from));
    EXPECT_EQ(shown(PurseTab::BONUS), "100");

    // An undo shows the lower bonus at once.
    player().undoStreak();
    refresh();
    EXPECT_EQ(shown(PurseTab::BONUS), "60");
    // Three more undos bring the streak from four down to one, and a single play makes no bonus.
    player().undoStreak();
    player().undoStreak();
    player().undoStreak();
    refresh();
    EXPECT_EQ(shown(PurseTab::BONUS), "");
}

TEST_F(PurseTabTest, ALongCountTakesFiveSecondsAtMost) {
    plays(2);
    build();
    plays(8);
    refresh();
    ASSERT_EQ(player().bonus(), 450);
    // From 10 to 450 is 440 points, which at 0.02 seconds each would take 8.8 seconds. The cap
    // squeezes them into five, so the count is still short at 4.9 and complete at 5.
    advance(4.9);
    EXPECT_LT(tab->bonusValue(), 450);
    advance(0.1);
    EXPECT_EQ(tab->bonusValue(), 450);
}

TEST_F(PurseTabTest, TheNeedleShowsTheShareOfTheLevelsGoal) {
    struct Case {
        double share;
        int degrees;
    };
    // The angle is share * 160 - 80, as a whole number: 0.75 gives 120 - 80 = 40, and 0.105 gives
    // 16.8 - 80 = -63.2, shown as -63.
    const Case cases[] = {{0, -80}, {0.5, 0}, {0.75, 40}, {0.105, -63}};
    for (const auto& c : cases) EXPECT_EQ(PurseTab::needleDegrees(int(c.share * 1000), 1000), c.degrees) << c.share;
    build();
    player().incExperience(player().getExpGoal() * 3 / 4);
    refresh();
    // The needle swings to its new place over time, so the clock has to move before its angle is
    // read. The rotation is in radians, hence the conversion of 40 degrees.
    advance(0.7);
    EXPECT_NEAR(tab->needle()->rotation(), utils::GetAngle::D2R(40), 1e-9);
}

TEST_F(PurseTabTest, ATapOpensThePurseOnlyWhileInputIsFreeOutsideTheAcademy) {
    build();
    testsupport::HubRecorder record(*hub, {events::CoreEvent::SHOW_CASHIER});
    const auto tapBar = [&] {
        const auto b = tab->bar()->getBounds(nullptr);
        tap(b.x + b.width / 2, b.y + b.height / 2);
    };
    // The bar finishes sliding in first; the lambda reads its bounds anew for each tap.
    advance(0.2);
    tapBar();
    EXPECT_EQ(record.seen, std::vector<std::string>{events::CoreEvent::SHOW_CASHIER}) << "at once";
    EXPECT_EQ(model->lockDown(), lib::LockLib::LOCKED);
    tapBar();
    EXPECT_EQ(record.seen.size(), 1u) << "locked now";
    game().startAcademy();
    // The lock is lifted again so that it cannot be what stops the next tap, leaving the academy
    // as the reason.
    hub->mainController().setLockdown(lib::LockLib::UNLOCKED);
    tapBar();
    EXPECT_EQ(record.seen.size(), 1u) << "the academy keeps it shut";
}

TEST_F(PurseTabTest, AClearedBarHearsNothingMore) {
    build();
    tab->clearUp();
    // Both events are sent after the clearing, when a listener still registered would reach for
    // children that are gone.
    refresh();
    hub->dispatchEvent(GameEvent(GameEvent::REFRESH_CONTROLS));
    EXPECT_EQ(tab->numChildren(), 0);
    tab->clearUp();
}

} // namespace
