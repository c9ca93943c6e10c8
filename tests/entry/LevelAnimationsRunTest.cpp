// The level's animations in the real app, headless on the fixed clock: a card's flight with
// its trail, a streak of coins, a crate opening, the lightning and the tornado, each shot at
// a fixed time after its tap. Each picture is kept for review and checked for its effect by
// shooting the same moment once more with the effect hidden: what the effect draws must
// change enough of the picture where it is.
#include "entry/AppRun.h"
#include "entry/LevelDriver.h"
#include "entry/Picture.h"

#include "controller/MainController.h"
#include "kestrin/GameState.h"
#include "kestrin/Layout.h"
#include "kestrin/cards/SupplyCrate.h"
#include "kestrin/items/ItemRegister.h"
#include "kestrin/maps/Country.h"
#include "kestrin/maps/Expedition.h"
#include "kestrin/maps/World.h"
#include "kestrin/players/Player.h"
#include "kestrin/quests/Tutorial.h"
#include "lib/GamePhase.h"
#include "lib/LockLib.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Quad.h"
#include "platform/lightning/LightningBolt.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/storage/LocalStore.h"
#include "SceneFramework.h"
#include "view/SceneView.h"
#include "view/sceneScreens/level/CardSprite.h"
#include "view/sceneScreens/level/EffectPanelSprite.h"
#include "view/sceneScreens/level/EffectsPanel.h"
#include "view/sceneScreens/level/ItemPanel.h"
#include "view/sceneScreens/level/ItemPanelSprite.h"
#include "view/sceneScreens/level/LevelScreen.h"
#include "view/sceneScreens/level/effects/CardTrail.h"
#include "view/sceneScreens/level/effects/CoinSpin.h"
#include "view/sceneScreens/level/effects/CrateOpen.h"
#include "view/sceneScreens/level/effects/EffectsLayer.h"
#include "view/sceneScreens/level/effects/LightningStrike.h"
#include "view/sceneScreens/level/effects/TornadoSweep.h"

#include <chrono>
#include <functional>

namespace {

using entrytest::AppRun;
using entrytest::Picture;
using entrytest::Rgb;
using kestrin::cards::CardPtr;
using lib::GamePhase;
using lib::LockLib;
using platform::display::DisplayObject;
using platform::geom::Rectangle;
using view::sceneScreens::level::LevelScreen;
namespace fx = view::sceneScreens::level::effects;

constexpr const char* PARTNER = "quarlin";
constexpr const char* LIGHTNING_ITEM = "Orb_1";
constexpr const char* TORNADO_ITEM = "Barometer_1";

class LevelAnimationsRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::storage::LocalStore::setDataDirectory(dataDir);
        auto store = platform::storage::LocalStore::open("velloran");
        store->setDate("installDate", std::chrono::time_point_cast<std::chrono::milliseconds>(
                                          std::chrono::system_clock::now() - std::chrono::hours(25)));
        ASSERT_TRUE(store->flush());
        // A stage in progress with two crates open on the board, holding the lightning's and
        // the tornado's items.
        auto& game = kestrin::GameState::instance();
        game.init(PARTNER);
        game.setSeed(7);
        auto* expedition = game.world().getCountry("Greece")->expeditions().front().get();
        ASSERT_TRUE(game.selectExpedition(expedition, 1));
        ASSERT_TRUE(game.clientBeginLevel());
        // In open places that hold no card the player could take now.
        const auto legals = game.layout().tableau().collectLegals();
        std::vector<CardPtr> places;
        for (const auto& card : game.layout().tableau().collectOpens())
            if (std::find(legals.begin(), legals.end(), card) == legals.end()) places.push_back(card);
        ASSERT_GE(places.size(), 2u);
        for (const char* name : {LIGHTNING_ITEM, TORNADO_ITEM}) {
            auto item = game.itemRegister().cloneItem(name);
            ASSERT_TRUE(item) << name;
            auto crate = std::make_shared<kestrin::cards::SupplyCrate>(item);
            ASSERT_TRUE(game.layout().tableau().forceReplaceCard(places.back(), crate));
            places.pop_back();
        }
        // A player who has read the tutorial's messages, so that none comes over the moments
        // shot here.
        using kestrin::quests::Tutorial;
        for (const int key : {Tutorial::INTRO, Tutorial::COUNTRY_SCREEN, Tutorial::INVENTORY_SCREEN,
                              Tutorial::FIRST_TREASURE, Tutorial::FIRST_ARMOUR, Tutorial::FIRST_EMPTY_CRATE,
                              Tutorial::FIRST_UNDO, Tutorial::INVENTORY_SCREEN_2, Tutorial::INTRO_2,
                              Tutorial::INTRO_AMBERTOFT, Tutorial::NEED_DIAMONDS})
            game.tutorial().clientComplete(key);
        game.writeSaveGame();

        AppRun::Options o;
        o.dataDir = dataDir;
        app = std::make_unique<AppRun>(o);
        ASSERT_TRUE(app->untilPhase(GamePhase::START_SCREEN));
        app->seconds(1);
        app->tap(640, 770);
        ASSERT_TRUE(app->untilPhase(GamePhase::LEVEL_SCREEN));
        // The board drops into place.
        app->seconds(2);
        ASSERT_TRUE(untilPlay());
    }

    LevelScreen& screen() const {
        return *dynamic_cast<LevelScreen*>(app->main->scene()->root()->screenView());
    }
    kestrin::Layout& layout() const { return kestrin::GameState::instance().layout(); }

    bool untilPlay(double limit = 10) {
        return app->until([&] { return app->model().lockDown() == LockLib::UNLOCKED && app->model().animations() == 0; },
                          limit);
    }
    // A message over the board (the resumed stage's notice) is answered first, as a player
    // would.
    void tapOn(const DisplayObject& object) {
        entrytest::LevelDriver(*app, dir).answerMessages();
        const Rectangle b = object.getBounds(nullptr);
        app->tap(b.x + b.width / 2, b.y + b.height / 2);
    }
    // A board card that can be played, not one of the crates; the stock is dealt until
    // there is one.
    const view::sceneScreens::level::CardSprite* playable() {
        for (int deal = 0; deal < 30; ++deal) {
            for (const auto& card : layout().tableau().collectLegals())
                if (card->isRegular())
                    if (const auto* sprite = screen().getCardSprite(card.get())) return sprite;
            if (!screen().stockPileSprite()->visible()) return nullptr;
            tapOn(*screen().stockPileSprite());
            if (!untilPlay()) return nullptr;
        }
        return nullptr;
    }
    template <class Effect>
    std::vector<Effect*> onLayer() const {
        std::vector<Effect*> found;
        for (auto* effect : screen().effectsLayer()->effects())
            if (auto* e = dynamic_cast<Effect*>(effect)) found.push_back(e);
        return found;
    }
    // The board's crate that holds the item of that name (the resumed game's own card).
    const view::sceneScreens::level::CardSprite* crateOf(const std::string& itemName) const {
        for (const auto* sprite : screen().cardImages()) {
            const auto* holder = dynamic_cast<const kestrin::cards::IItemHolder*>(sprite->card().get());
            if (holder && holder->item() && holder->item()->name() == itemName) return sprite;
        }
        return nullptr;
    }
    // Opens the item's crate if it is still on the board, then uses the item's effect from the
    // item and effects panels.
    void useItemOf(const std::string& itemName) {
        if (const auto* crate = crateOf(itemName)) {
            tapOn(*crate);
            ASSERT_TRUE(untilPlay());
        }
        const view::sceneScreens::level::ItemPanelSprite* icon = nullptr;
        for (const auto* slot : screen().itemPanel()->icons())
            if (slot->item() && slot->item()->name() == itemName) icon = slot;
        ASSERT_NE(icon, nullptr);
        tapOn(*icon);
        app->seconds(0.3);
        const view::sceneScreens::level::EffectPanelSprite* effect = nullptr;
        for (const auto* slot : screen().effectsPanel()->icons())
            if (slot->effect() && slot->effect()->isAvailable()) effect = slot;
        ASSERT_NE(effect, nullptr);
        tapOn(*effect);
    }

    // Shoots the moment twice, with the effect's drawings shown and hidden, keeps the first for
    // review, and counts the pixels inside `area` that the drawings change.
    int shoot(const std::string& name, const std::vector<DisplayObject*>& drawings, Rectangle area) {
        const auto with = dir / (name + ".png"), without = dir / (name + "-without.png");
        app->runtime->saveScreenshot(with);
        for (auto* drawing : drawings) drawing->setVisible(false);
        app->runtime->saveScreenshot(without);
        for (auto* drawing : drawings) drawing->setVisible(true);
        entrytest::keepForReview(with, name + ".png");
        const Picture a(with), b(without);
        int changed = 0;
        const int left = std::max(0, static_cast<int>(area.x)), top = std::max(0, static_cast<int>(area.y));
        const int right = std::min(a.width(), static_cast<int>(area.right())),
                  bottom = std::min(a.height(), static_cast<int>(area.bottom()));
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) {
                const Rgb p = a.at(x, y), q = b.at(x, y);
                if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 60) ++changed;
            }
        return changed;
    }

    std::filesystem::path dataDir = testsupport::freshTestDir("levelanim");
    std::filesystem::path dir = testsupport::freshTestDir("levelanim-shots");
    std::unique_ptr<AppRun> app;
};

} // namespace

TEST_F(LevelAnimationsRunTest, EveryKindOfMoveAnimationShowsOnScreen) {
    // A card in flight with its trail, 0.35 s after the tap.
    const auto* first = playable();
    ASSERT_NE(first, nullptr);
    tapOn(*first);
    app->seconds(0.35);
    auto flights = onLayer<fx::CardTrail>();
    ASSERT_EQ(flights.size(), 1u);
    auto* trail = flights[0]->trail();
    ASSERT_NE(trail, nullptr);
    EXPECT_GT(trail->numParticles(), 50);
    EXPECT_GT(shoot("level-card-flight", {trail}, trail->getBounds(nullptr)), 1500);
    ASSERT_TRUE(untilPlay());

    // A streak of coins over the next card taken, 0.3 s after the tap.
    const auto* second = playable();
    ASSERT_NE(second, nullptr);
    kestrin::GameState::instance().player().setStreak(3);
    tapOn(*second);
    app->seconds(0.3);
    auto coins = onLayer<fx::CoinSpin>();
    ASSERT_EQ(coins.size(), 4u) << "the fourth card of a run";
    std::vector<DisplayObject*> coinDrawings(coins.begin(), coins.end());
    EXPECT_GT(shoot("level-coins", coinDrawings, {0, 0, 1280, 800}), 3000);
    ASSERT_TRUE(untilPlay());

    // A crate opening, 1.3 s after the tap: dimmed stage, the open crate and its item.
    ASSERT_NE(crateOf(TORNADO_ITEM), nullptr);
    tapOn(*crateOf(TORNADO_ITEM));
    app->seconds(1.3);
    auto openings = onLayer<fx::CrateOpen>();
    ASSERT_EQ(openings.size(), 1u);
    EXPECT_GT(shoot("level-crate-open", {openings[0]}, {0, 0, 1280, 800}), 600000) << "the dimmer covers the stage";
    auto* container = openings[0]->containerPicture();
    EXPECT_GT(shoot("level-crate-open", {container}, container->getBounds(nullptr)), 40000) << "the open crate";
    ASSERT_TRUE(untilPlay());

    // The lightning, 0.3 s into its strike, on a frame between two flashes.
    useItemOf(LIGHTNING_ITEM);
    app->seconds(0.4 + 0.3);
    auto strikes = onLayer<fx::LightningStrike>();
    ASSERT_FALSE(strikes.empty());
    if (strikes[0]->strobe()->visible()) app->frame();
    ASSERT_FALSE(strikes[0]->strobe()->visible());
    EXPECT_GT(shoot("level-lightning", {strikes[0]->bolt()}, strikes[0]->bolt()->getBounds(nullptr)), 1500);
    ASSERT_TRUE(untilPlay());

    // The tornado, 0.6 s into its sweep.
    useItemOf(TORNADO_ITEM);
    app->seconds(0.4 + 0.6);
    auto sweeps = onLayer<fx::TornadoSweep>();
    ASSERT_EQ(sweeps.size(), 1u);
    EXPECT_GT(shoot("level-tornado", {sweeps[0]->clip()}, sweeps[0]->clip()->getBounds(nullptr)), 20000);
    ASSERT_TRUE(untilPlay());
    EXPECT_EQ(app->model().animations(), 0);
}
