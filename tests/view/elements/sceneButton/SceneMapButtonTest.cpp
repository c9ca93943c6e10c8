/*
 * Builds map pins for expeditions and countries over a freshly initialised game and checks what
 * each pin shows for a given saved state. The state is written to the game first; pin() then
 * builds the button with its map and difficulty, puts it on the stage and has it redraw from that
 * data. After a later change to the map data the tests call resetGFX() again. The game is one
 * shared instance, so SetUp() and the two largest table tests initialise it anew before they write
 * their state. The checks read textures, visibility, positions and child order.
 */
#include "view/elements/sceneButton/SceneMapButton.h"

#include "kestrin/GameState.h"
#include "kestrin/maps/Country.h"
#include "kestrin/maps/Expedition.h"
#include "kestrin/maps/World.h"
#include "lib/Settings.h"
#include "platform/display/Image.h"
#include "platform/display/TextField.h"
#include "view/ViewFixture.h"
#include "view/elements/sceneButton/SceneMapCountryButton.h"
#include "view/elements/sceneButton/SceneMapExpeditionButton.h"
#include "view/elements/FriendsBoard.h"
#include "view/elements/MiniLeaderBoard.h"
#include "view/sceneScreens/map/MapButtonData.h"

#include <cmath>
#include <functional>
#include <string>
#include <tuple>

namespace {

using kestrin::maps::Country;
using kestrin::maps::Expedition;
using platform::display::Image;
using view::elements::sceneButton::SceneMapButton;
using view::elements::sceneButton::SceneMapCountryButton;
using view::elements::sceneButton::SceneMapExpeditionButton;
using view::sceneScreens::map::MapButtonData;

// Half the width of the 448 by 336 base pictures, so a pin's background comes out 224 by 168.
constexpr int PIN_WIDTH = 224;

// Pins of a new quest game, on blank pictures of the art's sizes.
class SceneMapButtonTest : public viewtest::ViewFixture {
protected:
    void SetUp() override {
        ViewFixture::SetUp();
        for (const char* name : {"map-base-silver", "map-base-gold", "map-base-locked", "map-base_hard",
                                 "map-base_hard-black", "map-base_expert", "map-base_expert-black"})
            addTexture(name, 448, 336);
        // Country names go into the texture names as they are, the space in New World included.
        for (const char* country : {"Greece", "Egypt", "New World"}) {
            addTexture(std::string("map-base-") + country, 448, 336);
            addTexture(std::string("map-base-easy-") + country, 448, 336);
            addTexture(std::string("map-pin_") + country, 128, 128);
            addTexture(std::string("map-pin_") + country + "_icon", 128, 128);
        }
        addTexture("map-base-new", 448, 150);
        addTexture("map-tick", 64, 64);
        addTexture("map-dot", 32, 32);
        addTexture("map-dot-green", 32, 32);
        addTexture("pin_blank", 128, 128);
        for (int i = 0; i < 4; ++i) addTexture("map-base-frangement_" + std::to_string(i), 128, 128);
        addTexture("map-base-innerblack", 200, 28);
        addTexture("map-progressBar-L", 28, 28);
        addTexture("map-progressBar-base2", 8, 28);
        addTexture("map-progressBar-R", 28, 28);
        addTexture("diamond", 96, 96);
        // GameState is one instance for the whole test program, so each test starts it anew;
        // otherwise an expedition won in one test would count in the next.
        game().init(lib::Settings::PARTNER_KEY);
    }

    static kestrin::GameState& game() { return kestrin::GameState::instance(); }
    static Country& country(const char* name) { return *game().world().getCountry(name); }
    // The index counts from 0 in Greece's list. The expedition is looked up on each call, so after
    // an init() the caller gets the one of the current game.
    static Expedition& expedition(int index) {
        return *country("Greece").expeditions()[static_cast<std::size_t>(index)];
    }
    // Tells which picture an image holds, not whether the player can see it; a null image counts
    // as no match.
    static bool shows(const Image* image, const std::string& name) {
        return image && image->texture() == lib::AssetsLib::getAssetManager()->getTexture(name);
    }
    // A null object counts as not seen, so EXPECT_FALSE(seen(...)) holds both for a part that was
    // not built and for one that is hidden.
    static bool seen(const platform::display::DisplayObject* object) { return object && object->visible(); }

    template <class Pin>
    Pin* pin(kestrin::maps::Map* map, int diff) {
        auto button = std::make_unique<Pin>();
        // The two std::nullopt leave the pin without any scores, the state in which the boards
        // test expects no board. A test that wants scores sets them through mapData() afterwards.
        button->altButtonSetup("map-base-silver", "map-base-gold", "map-base-locked", "pin", 10, 20, "Label", PIN_WIDTH,
                               "Heuristica Regular", 20, 0, {},
                               std::make_shared<MapButtonData>(map, diff, std::nullopt, std::nullopt));
        auto* raw = stage->addChild(std::move(button));
        // The background is chosen first and the other parts after it. Both depend on the map's
        // state, so a test must write the saved state before it calls pin().
        raw->resetBackground();
        raw->resetGFX();
        return raw;
    }
};

// Difficulties run from 1 for Normal through 2 for Hard to 3 for Expert. Each opens once the one
// below it is won, and an expedition opens at Normal once the one before it is won at Normal. Hard
// and Expert wear an overlay, black until they are won; a locked pin has no overlay, badge, tick
// or dots.
TEST_F(SceneMapButtonTest, ExpeditionPinsShowTheStateOfTheirDifficulty) {
    struct Case {
        const char* what;
        // Runs after the game is initialised, to write the progress the case starts from.
        std::function<void()> saved;
        int expedition;
        int diff;
        const char* background;
        const char* overlay; // none for Normal
        bool open;
        bool isNew;
        bool ticked;
        int dots;
        int green;
    };
    // All three stages of Normal are won, so its dots are all green. With a new score of 2 the
    // badge leaves Normal and stands on Hard; the 3 in hardDone moves it on to Expert. The lambdas
    // need no capture because expedition() is static.
    const auto normalDone = [] {
        expedition(0).setCompletedDifficulty(1);
        expedition(0).setFurthestProgress(1, 3);
        expedition(0).setNewScore(2);
    };
    // Hard has all three stages won and Expert only one, so the same saved state gives three green
    // dots on the Hard pin and one on the Expert pin.
    const auto hardDone = [] {
        expedition(0).setCompletedDifficulty(2);
        expedition(0).setFurthestProgress(2, 3);
        expedition(0).setFurthestProgress(3, 1);
        expedition(0).setNewScore(3);
    };
    const Case cases[] = {
        {"a locked expedition", [] {}, 1, 1, "map-base-locked", nullptr, false, false, false, 0, 0},
        {"the first expedition, new", [] {}, 0, 1, "map-base-silver", nullptr, true, true, false, 3, 0},
        {"completed at Normal", normalDone, 0, 1, "map-base-gold", nullptr, true, false, true, 3, 3},
        {"Hard open, not yet won", normalDone, 0, 2, "map-base-silver", "map-base_hard-black", true, true, false, 3, 0},
        {"Expert locked behind Hard", normalDone, 0, 3, "map-base-locked", nullptr, false, false, false, 0, 0},
        {"Hard won", hardDone, 0, 2, "map-base-gold", "map-base_hard", true, false, true, 3, 3},
        {"Expert open with one stage won", hardDone, 0, 3, "map-base-silver", "map-base_expert-black", true, true,
         false, 3, 1},
        {"the next expedition opens once the one before is won", normalDone, 1, 1, "map-base-silver", nullptr, true,
         false, false, 3, 0},
        {"a five-stage expedition with two stages won",
         [] {
             // Winning expedition 2 is what opens expedition 3; the progress of 2 then colours two
             // of its five dots.
             expedition(2).setCompletedDifficulty(1);
             expedition(3).setFurthestProgress(1, 2);
         },
         3, 1, "map-base-silver", nullptr, true, false, false, 5, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The order counts: init() drops the progress of the last case, saved() writes that of
        // this one, and only then is the pin built to draw it.
        game().init(lib::Settings::PARTNER_KEY);
        c.saved();
        auto* p = pin<SceneMapExpeditionButton>(&expedition(c.expedition), c.diff);
        EXPECT_TRUE(shows(p->background(), c.background));
        EXPECT_EQ(p->textureUp(), "map-base-silver") << "the up texture stays";
        EXPECT_EQ(seen(p->pin()), c.open);
        if (c.open) {
            EXPECT_TRUE(shows(p->pin(), "map-base-easy-Greece"));
        }
        if (c.overlay) {
            EXPECT_TRUE(seen(p->pinOverlay()));
            EXPECT_TRUE(shows(p->pinOverlay(), c.overlay));
        } else {
            EXPECT_FALSE(seen(p->pinOverlay()));
        }
        EXPECT_EQ(seen(p->newBadge()), c.isNew);
        EXPECT_EQ(seen(p->tick()), c.ticked);
        int dots = 0, green = 0;
        // dots() also holds places beyond the expedition's stages, which are hidden, so they are
        // left out of both counts.
        for (const Image* dot : p->dots()) {
            if (!seen(dot)) continue;
            ++dots;
            if (shows(dot, "map-dot-green")) ++green;
        }
        EXPECT_EQ(dots, c.dots);
        EXPECT_EQ(green, c.green);
        EXPECT_EQ(p->topText()->text(), expedition(c.expedition).name()) << "locked or open, the name shows";
        EXPECT_EQ(p->topText()->alpha(), 1);
        // The stage owned the pin, so p is not used after this; the next case adds its own.
        p->removeFromParent();
    }
}

TEST_F(SceneMapButtonTest, StageDotsAreCentredOnThePinAtOneAndAHalfDotWidths) {
    // Delphi won opens Mt. Olympus, of five stages; Athens has three.
    expedition(2).setCompletedDifficulty(1);
    for (const int index : {0, 3}) {
        auto* p = pin<SceneMapExpeditionButton>(&expedition(index), 1);
        const int n = static_cast<int>(expedition(index).levels().size());
        const double dotWidth = std::floor(p->dots()[0]->width());
        const double pitch = 1.5 * dotWidth;
        // The row is centred on half the pin's width, 112. With a dot 9 wide, for example, the
        // pitch is 13.5 and three dots start at 112 - 13.5 = 98.5, cut to 98, and go on at 111.5
        // and 125. Only the first place is cut to a whole number; the pitch is added as it is.
        const int first = static_cast<int>(0.5 * PIN_WIDTH - (n - 1) * pitch / 2);
        for (int k = 0; k < n; ++k) {
            const Image* dot = p->dots()[static_cast<std::size_t>(k)];
            EXPECT_TRUE(seen(dot));
            EXPECT_DOUBLE_EQ(dot->x(), first + k * pitch);
            EXPECT_DOUBLE_EQ(dot->y(), 0.85 * p->background()->height());
        }
        // Places past the last stage must stay hidden, such as the fourth and fifth for the three
        // stages of Athens.
        for (int k = n; k < SceneMapExpeditionButton::MAX_DOTS; ++k)
            EXPECT_FALSE(seen(p->dots()[static_cast<std::size_t>(k)]));
        p->removeFromParent();
    }
}

TEST_F(SceneMapButtonTest, AnExpeditionPinWithoutAMapIsHiddenAndOneOfAnotherCountryTakesItsPicture) {
    auto* p = pin<SceneMapExpeditionButton>(&expedition(0), 1);
    // Both reset calls must cope with a null map, and the pin hides because it has nothing to
    // show. Once it has a map again, resetGFX() alone must bring it back.
    p->mapData()->setMap(nullptr);
    p->resetBackground();
    p->resetGFX();
    EXPECT_FALSE(p->visible());
    auto* valley = country("Egypt").expeditions()[0].get();
    p->mapData()->setMap(valley);
    p->resetGFX();
    EXPECT_TRUE(p->visible());
    // Egypt is locked in a new game, yet this holds, because shows() looks only at the texture,
    // and that follows the country of the map now set.
    EXPECT_TRUE(shows(p->pin(), "map-base-easy-Egypt"));
    EXPECT_EQ(p->topText()->text(), valley->name());
}

// A country goes from locked to for sale, then to bought with a progress bar, and at last to done
// at Expert with a tick in place of the bar. In no case do the price and the bar show together,
// and the new badge is independent of both.
TEST_F(SceneMapButtonTest, CountryPinsShowLockPriceProgressAndCompletion) {
    struct Case {
        const char* what;
        std::function<void()> saved;
        const char* country;
        const char* background;
        bool open;
        bool isNew;
        bool forSale;
        bool bar;
        bool ticked;
        double progress; // the bar's progress points, when it shows
    };
    // Sets the country's own completed difficulty besides that of each expedition, since the two
    // have separate setters.
    const auto allAt = [](int difficulty) {
        for (const auto& e : country("Greece").expeditions()) e->setCompletedDifficulty(difficulty);
        country("Greece").setCompletedDifficulty(difficulty);
    };
    // The progress is 0.33 times a total, which is 25 for one expedition done at Normal and 200
    // for all done at Hard. That gives 8.25 and 66 points.
    const Case cases[] = {
        {"a locked country", [] {}, "Egypt", "map-base-locked", false, false, false, false, false, 0},
        {"open, not bought, new", [] {}, "Greece", "map-base-silver", true, true, true, false, false, 0},
        {"bought, nothing done", [] { country("Greece").setPurchased(true); }, "Greece", "map-base-silver", true, true,
         false, true, false, 0},
        {"bought, one expedition done at Normal",
         [] {
             country("Greece").setPurchased(true);
             expedition(0).setCompletedDifficulty(1);
         },
         "Greece", "map-base-silver", true, true, false, true, false, 0.33 * 25},
        {"bought, all done at Hard",
         [&] {
             country("Greece").setPurchased(true);
             allAt(2);
             // Turns the new badge off. The case done at Expert leaves this call out, and there
             // the badge still shows.
             country("Greece").setNewScore(0);
         },
         "Greece", "map-base-silver", true, false, false, true, false, 0.33 * 200},
        {"done at Expert",
         [&] {
             country("Greece").setPurchased(true);
             allAt(3);
         },
         "Greece", "map-base-gold", true, true, false, false, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        game().init(lib::Settings::PARTNER_KEY);
        c.saved();
        auto* p = pin<SceneMapCountryButton>(&country(c.country), 1);
        EXPECT_TRUE(shows(p->background(), c.background));
        EXPECT_EQ(seen(p->pin()), c.open);
        EXPECT_EQ(seen(p->outline()), c.open);
        EXPECT_EQ(seen(p->newBadge()), c.isNew);
        EXPECT_EQ(seen(p->costIcon()), c.forSale);
        EXPECT_EQ(seen(p->costText()), c.forSale);
        // The price is filled in even where it is hidden, and it is the same 10 for Egypt and
        // Greece.
        EXPECT_EQ(p->costText()->text(), "10");
        for (const Image* piece : {p->barBack(), p->barLeft(), p->barMiddle(), p->barRight()})
            EXPECT_EQ(seen(piece), c.bar);
        EXPECT_EQ(seen(p->tick()), c.ticked);
        if (c.bar) {
            // A bar of 100 points would be 0.33 of the pin, 73.92 wide. 8.25 points give 6.1,
            // rounded up to 7, and 66 points give 48.8, rounded up to 49. With nothing done the
            // result is 0, so the minimum of 5 keeps a piece of the bar in sight.
            const double width = std::max(5.0, std::ceil(PIN_WIDTH * 0.33 / 100 * c.progress));
            EXPECT_NEAR(p->barMiddle()->width(), width, 1e-9);
            // Each joint overlaps by 1, so that no gap opens between the end pieces and the
            // middle.
            EXPECT_DOUBLE_EQ(p->barMiddle()->x(), p->barLeft()->x() + p->barLeft()->width() - 1);
            EXPECT_DOUBLE_EQ(p->barRight()->x(), p->barMiddle()->x() + p->barMiddle()->width() - 1);
            EXPECT_EQ(p->getChildIndex(p->barMiddle()), p->numChildren() - 1) << "the middle lies on top";
        }
        p->removeFromParent();
    }
}

TEST_F(SceneMapButtonTest, FoundFragmentsAreDrawnAtSetupOverTheBlankUntilAllFourAreFound) {
    struct Case {
        int found;
        const char* outline;
        bool blank;
    };
    const Case cases[] = {{0, "map-pin_Greece_icon", true},
                          {2, "map-pin_Greece_icon", true},
                          {4, "map-pin_Greece", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.found);
        // The count is set before pin() because the fragments are drawn during the setup. Each
        // case overwrites the count of the one before, so no new game is needed.
        country("Greece").setFoundFragments(c.found);
        auto* p = pin<SceneMapCountryButton>(&country("Greece"), 1);
        EXPECT_EQ(p->fragmentBlank() != nullptr, c.blank);
        EXPECT_EQ(p->fragments().size(), c.blank ? static_cast<std::size_t>(c.found) : 0u);
        // With two found, fragments 0 and 1 share the scale and x of the blank beneath them. With
        // four the blank is null and the list empty, so the body, which reads the blank, does not
        // run.
        for (std::size_t i = 0; i < p->fragments().size(); ++i) {
            EXPECT_TRUE(shows(p->fragments()[i], "map-base-frangement_" + std::to_string(i)));
            EXPECT_DOUBLE_EQ(p->fragments()[i]->scale(), p->fragmentBlank()->scale());
            EXPECT_DOUBLE_EQ(p->fragments()[i]->x(), p->fragmentBlank()->x());
        }
        EXPECT_TRUE(shows(p->outline(), c.outline));
        p->removeFromParent();
    }
}

TEST_F(SceneMapButtonTest, ACountryNameWithASpaceFindsItsPictures) {
    // All four fragments are needed for the full outline; with fewer, the outline's texture name
    // would end in _icon.
    game().world().getCountry("New World")->setFoundFragments(4);
    auto* p = pin<SceneMapCountryButton>(&country("New World"), 1);
    EXPECT_TRUE(shows(p->pin(), "map-base-New World"));
    EXPECT_TRUE(shows(p->outline(), "map-pin_New World"));
    auto* inca = pin<SceneMapExpeditionButton>(country("New World").expeditions()[0].get(), 1);
    EXPECT_TRUE(shows(inca->pin(), "map-base-easy-New World"));
}

TEST_F(SceneMapButtonTest, ATouchSinksThePinAndItsEndPutsItBackAtRest) {
    auto* p = pin<SceneMapExpeditionButton>(&expedition(0), 1);
    p->setDefaultY(300);
    const double height = p->height();
    // The bounds are taken after the rest position is set, so the touch lands on the pin wherever
    // that has put it. The height is likewise read before the touch, so the expected shift does
    // not depend on the pressed state.
    const auto centre = p->getBounds(nullptr);
    stage->touchBegan(centre.x + centre.width / 2, centre.y + centre.height / 2);
    EXPECT_DOUBLE_EQ(p->y(), 300 + 0.05 * height);
    EXPECT_TRUE(shows(p->background(), "map-base-silver")) << "no pressed texture";
    stage->touchEnded(centre.x + centre.width / 2, centre.y + centre.height / 2);
    // The pin must return to exactly 300, or repeated touches would make it drift down the map.
    EXPECT_DOUBLE_EQ(p->y(), 300);
    p->switchOff();
    EXPECT_FALSE(p->touchable());
    EXPECT_EQ(p->topText()->alpha(), 1) << "a switched-off pin keeps its label";
}

TEST_F(SceneMapButtonTest, TheLabelRestsAtTheTopOfThePinAndTheBadgesAtTheirPlaces) {
    // Greece is open but not bought here, so the tick and the bar are hidden. They are built and
    // placed all the same, which is why their positions can be read.
    auto* p = pin<SceneMapCountryButton>(&country("Greece"), 1);
    const double wb = p->background()->width();
    const double hb = p->background()->height();
    EXPECT_DOUBLE_EQ(wb, PIN_WIDTH);
    // The background is 168 high and 0.07 of that is 11.76, which is cut to 11. The tick below
    // keeps its fractions: 25.2 high, at 15.68 and 122.64.
    EXPECT_DOUBLE_EQ(p->topText()->y(), std::ceil(std::floor(0.07 * hb)));
    EXPECT_EQ(p->topText()->format().vAlign, platform::text::VAlign::TOP);
    EXPECT_DOUBLE_EQ(p->tick()->height(), 0.15 * hb);
    EXPECT_DOUBLE_EQ(p->tick()->x(), 0.07 * wb);
    EXPECT_DOUBLE_EQ(p->tick()->y(), 0.73 * hb);
    EXPECT_DOUBLE_EQ(p->newBadge()->width(), wb);
    // Pin picture under the label; the badges over it.
    EXPECT_LT(p->getChildIndex(p->pin()), p->getChildIndex(p->topText()));
    EXPECT_GT(p->getChildIndex(p->tick()), p->getChildIndex(p->topText()));
    EXPECT_GT(p->getChildIndex(p->newBadge()), p->getChildIndex(p->tick()));
    // The price goes to the nearest whole number, 13.44 to 13 and 120.96 to 121, while the bar's
    // left edge is rounded down, 17.02 to 17, and its width up, 98.56 to 99.
    EXPECT_DOUBLE_EQ(p->costText()->x(), std::round(0.06 * wb));
    EXPECT_DOUBLE_EQ(p->costText()->y(), std::round(0.72 * hb));
    EXPECT_DOUBLE_EQ(p->barBack()->x(), std::floor(0.076 * wb));
    EXPECT_DOUBLE_EQ(p->barBack()->width(), std::ceil(0.44 * wb));
}

TEST_F(SceneMapButtonTest, BoardsShowOnlyWithTheScoreServicesAnswer) {
    auto* open = pin<SceneMapExpeditionButton>(&expedition(0), 1);
    auto* locked = pin<SceneMapExpeditionButton>(&expedition(1), 1);
    auto* greece = pin<SceneMapCountryButton>(&country("Greece"), 1);
    EXPECT_FALSE(seen(open->leaderBoard())) << "no scores: no board";
    EXPECT_FALSE(seen(greece->friendsBoard()));
    // An empty list still shows the board, with empty places.
    for (auto* p : {open, locked}) {
        // An empty list and std::nullopt mean different things: the first is an answer without
        // entries and brings up the board, the second is no answer at all and keeps it away.
        p->mapData()->setHighScores(MapButtonData::HighScores{});
        p->resetGFX();
    }
    EXPECT_TRUE(seen(open->leaderBoard()));
    EXPECT_EQ(open->leaderBoard()->scoreText(0), "-");
    EXPECT_FALSE(seen(locked->leaderBoard())) << "a locked pin shows its name only";
    open->mapData()->setHighScores(MapButtonData::HighScores{model::ExpeditionScore("7", 120)});
    open->resetGFX();
    EXPECT_EQ(open->leaderBoard()->scoreText(0), "120");
    // The board must lie behind the stage dots, since it is 0.4 of the pin wide, 89.6, and could
    // otherwise cover them.
    EXPECT_LT(open->getChildIndex(open->leaderBoard()), open->getChildIndex(open->dots()[0]));
    EXPECT_NEAR(open->leaderBoard()->width(), 0.4 * PIN_WIDTH, 1e-6);

    model::Model::PlayerScores friends;
    // One friend fills the first photo place, and the second must stay hidden.
    friends.emplace("7", model::PlayerScore("7", "Ada", "", {}, 0));
    greece->mapData()->setPlayerScores(friends);
    greece->resetGFX();
    EXPECT_TRUE(seen(greece->friendsBoard()));
    EXPECT_TRUE(seen(greece->friendsBoard()->photo(0))) << "Ada got no further than Greece";
    EXPECT_FALSE(seen(greece->friendsBoard()->photo(1)));
    EXPECT_EQ(greece->getChildIndex(greece->friendsBoard()), greece->numChildren() - 1);
    greece->mapData()->setPlayerScores(std::nullopt);
    greece->resetGFX();
    EXPECT_FALSE(seen(greece->friendsBoard())) << "a sign-out hides it again";
}

} // namespace
