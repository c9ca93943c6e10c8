/*
 * Plays stages in the running app by scripted taps and checks the board, the lock, the animation
 * count and the journal. Most tests write a saved game with a chosen board first, then start the
 * app on the same directory and tap Play to resume it; the academy tests save nothing, so their
 * player is new. Test and app share one game state, which lets a test arrange the layout
 * beforehand and read it straight after a tap. Screenshots go to a folder inside the test's own
 * data directory, and some are handed on for review.
 */
#include "entry/AppRun.h"
#include "entry/LevelDriver.h"
#include "entry/Picture.h"

#include "SceneFramework.h"
#include "controller/MainController.h"
#include "events/GameEvent.h"
#include "kestrin/GameState.h"
#include "kestrin/Layout.h"
#include "kestrin/cards/Card.h"
#include "kestrin/effects/Effect.h"
#include "kestrin/items/ItemRegister.h"
#include "kestrin/maps/Country.h"
#include "kestrin/maps/Expedition.h"
#include "kestrin/maps/World.h"
#include "kestrin/players/Player.h"
#include "lib/GamePhase.h"
#include "lib/LockLib.h"
#include "lib/content/MessageLib.h"
#include "platform/display/TextField.h"
#include "platform/storage/LocalStore.h"
#include "support/PlayJournal.h"
#include "support/StageBoard.h"
#include "view/SceneView.h"
#include "view/sceneScreens/StartScreen.h"
#include "view/sceneScreens/level/CardSprite.h"
#include "view/sceneScreens/level/EffectPanelSprite.h"
#include "view/sceneScreens/level/EffectsPanel.h"
#include "view/sceneScreens/level/ItemPanel.h"
#include "view/sceneScreens/level/ItemPanelSprite.h"
#include "view/sceneScreens/level/LevelScreen.h"
#include "view/sceneScreens/level/LevelTutorialScreen.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <functional>
#include <regex>

namespace {

using entrytest::AppRun;
using entrytest::LevelDriver;
using entrytest::keepForReview;
using kestrin::cards::Card;
using kestrin::cards::CardPtr;
using lib::GamePhase;
using lib::LockLib;

constexpr const char* PARTNER = "quarlin";

kestrin::GameState& game() { return kestrin::GameState::instance(); }
kestrin::Layout& layout() { return game().layout(); }

// GoogleTest builds a new fixture for every test, so the members below start afresh each time,
// while the game singleton lives on through the whole process.
class LevelScreenRunTest : public ::testing::Test {
protected:
    void SetUp() override { platform::storage::LocalStore::setDataDirectory(dataDir); }

    // A player of more than a day, whose saved game holds the first Greek stage, dealt and
    // then arranged.
    void saveStage(const std::function<void()>& arrange = {}) {
        // The install date is stored before the game is initialised, so the game starts with an
        // older player's data already in place.
        installedAgo(std::chrono::hours(25));
        game().init(PARTNER);
        game().setSeed(7);
        auto* expedition = game().world().getCountry("Greece")->expeditions().front().get();
        ASSERT_TRUE(game().selectExpedition(expedition, 1));
        ASSERT_TRUE(game().clientBeginLevel());
        // Runs after the deal and before the save, so whatever it changes is what the app later
        // resumes. An empty function counts as false and leaves the dealt board as it is.
        if (arrange) arrange();
        game().writeSaveGame();
    }

    // Sets the age through the store in the current data directory, so setDataDirectory must have
    // run before. The flush writes the date out for the app to find.
    void installedAgo(std::chrono::hours age) {
        auto store = platform::storage::LocalStore::open("velloran");
        store->setDate("installDate", std::chrono::time_point_cast<std::chrono::milliseconds>(
                                          std::chrono::system_clock::now() - age));
        ASSERT_TRUE(store->flush());
    }

    // Starts the app, taps Play where the start screen has it, and waits until the level
    // screen has come in.
    void playToLevel() {
        AppRun::Options o;
        o.dataDir = dataDir;
        app = std::make_unique<AppRun>(o);
        // The hook is set after the app is built and before its first frames run, in time for the
        // hub. The journal exists only from then on.
        app->onHub = [this](controller::ControllerHub& hub) {
            journal = std::make_unique<testsupport::PlayJournal>(hub, app->model());
        };
        driver = std::make_unique<LevelDriver>(*app, shots);
        ASSERT_TRUE(app->untilPhase(GamePhase::START_SCREEN));
        // A second for the screen to settle, because the tap goes to the place the button has when
        // the script line is built.
        app->seconds(1);
        auto* start = app->main->scene()->root()->screenView();
        ASSERT_NE(start, nullptr);
        driver->play(LevelDriver::tapOn(*start->getButtonByName(view::sceneScreens::StartScreen::PLAY_BUTTON)));
        ASSERT_TRUE(app->untilPhase(GamePhase::LEVEL_SCREEN));
        app->seconds(1.5);
        ASSERT_NE(driver->screen(), nullptr);
        // A resumed stage is announced; its OK gives the board back.
        driver->answerMessages();
    }

    // A code is a rank and a suit letter, such as 9c for the nine of clubs. The first list lies on
    // the board, the second argument is the active card and the last list is the stock.
    static std::vector<CardPtr> board(const std::vector<const char*>& codes, const char* active,
                                      const std::vector<const char*>& stock) {
        return testsupport::stageBoard(codes, active, stock);
    }

    // Found items of the stage, every effect ready to use.
    static void found(const std::vector<const char*>& names) {
        // Called while the stage is being arranged, so the items go into the saved game. Each
        // effect is listed with the player as well as with its item, both sharing the one object.
        for (const char* name : names) {
            auto item = game().itemRegister().cloneItem(name);
            ASSERT_TRUE(item) << name;
            for (const auto& effect : item->effects()) {
                effect->setStatus(kestrin::effects::Effect::AVAILABLE);
                game().player().effectList().push_back(effect);
            }
            layout().foundItems().push_back(item);
        }
    }

    // The order of these members matters: shots is built from dataDir, and destruction runs
    // backwards, so the journal and the driver go before the app they refer to.
    std::filesystem::path dataDir = testsupport::freshTestDir("levelrun");
    std::filesystem::path shots = dataDir / "shots";
    std::unique_ptr<AppRun> app;
    std::unique_ptr<LevelDriver> driver;
    std::unique_ptr<testsupport::PlayJournal> journal;
};

TEST_F(LevelScreenRunTest, ASavedStageResumesOnTheLevelScreenAndIsPlayedToAWin) {
    // The dealt board, over a stock of jokers: whatever lies open, a joker lets it be taken.
    saveStage([] {
        // Counted before the pack is refilled. A card needs at most one joker from the stock
        // before it can be taken, so one for each card is enough and four are spare: 28 cards
        // would give 32 jokers.
        const int cards = layout().tableau().countNumCards();
        while (layout().pack().length() > 0) layout().pack().popCard();
        for (int i = 0; i < cards + 4; ++i) layout().pack().pushCard(Card::create("XX"));
    });
    playToLevel();
    auto* screen = driver->screen();
    EXPECT_EQ(app->model().lockDown(), LockLib::UNLOCKED);
    // One sprite stands for each card left on the board, the covered ones included.
    EXPECT_EQ(static_cast<int>(screen->cardImages().size()), layout().tableau().countNumCards());
    EXPECT_EQ(screen->stockCount()->text(), std::to_string(layout().pack().length()));
    driver->play("screenshot fresh-deal.png\n");
    keepForReview(shots / "fresh-deal.png", "level-fresh-deal.png");

    int taps = 0;
    // The cap of 120 taps ends a game that makes no headway; the check after the loop then fails
    // on the cards left over.
    while (!layout().tableau().isEmpty() && taps++ < 120) {
        // A fitting card is taken first and the stock is touched only when none fits, which keeps
        // the jokers from running out.
        if (const CardPtr card = LevelDriver::firstLegal()) {
            ASSERT_TRUE(driver->tapCard(card)) << "every legal card has its sprite";
        } else {
            ASSERT_GT(layout().pack().length(), 0) << "the joker stock never runs out first";
            driver->tapStock();
        }
        // tapCard and tapStock stop waiting after ten seconds, so a count that never returns to
        // zero is caught here, at the move that caused it.
        EXPECT_EQ(app->model().animations(), 0) << "each move has played out";
    }
    ASSERT_TRUE(layout().tableau().isEmpty());
    // Gives the end of the stage time to reach the journal before it is read.
    app->seconds(1);
    EXPECT_TRUE(journal->saw("expedition level complete"));
    EXPECT_TRUE(journal->saw("sound win"));
    EXPECT_EQ(app->model().lockDown(), LockLib::LOCKED) << "the end-of-stage dialog leads on";
    EXPECT_EQ(app->model().animations(), 0);
    EXPECT_TRUE(driver->screen()->cardImages().empty());
    EXPECT_EQ(game().inPlay(), kestrin::GameState::INPLAY_LEVEL_COMPLETE);
}

TEST_F(LevelScreenRunTest, AStageIsPlayedToItsStuckEndAndTheSalvageKitAsksForItsDialog) {
    // The nine of clubs goes on the eight of hearts, then the stock's only card, a king, becomes
    // active. Neither the nine of diamonds nor the two of spades fits a king, so the stage is
    // stuck with two cards left.
    saveStage([] { board({"9c", "9d", "2s"}, "8h", {"kc"}); });
    playToLevel();
    auto* screen = driver->screen();
    // Location 101 holds the first card of the list, the nine of clubs, as the next check
    // confirms.
    ASSERT_TRUE(driver->tapCard(layout().tableau().lookupCard(101)));
    EXPECT_EQ(layout().activeCard()->getName(), "9c");
    driver->tapStock();
    EXPECT_EQ(layout().activeCard()->getName(), "kc");
    // No card fits and the stock is empty, yet the stage is not closed: the lock stays open so
    // that the salvage kit can still be tapped.
    EXPECT_EQ(layout().checkGameOver(), kestrin::MoveResult::SURRENDER);
    EXPECT_EQ(app->model().lockDown(), LockLib::UNLOCKED) << "the player decides";
    EXPECT_FALSE(screen->stockPileSprite()->visible());
    auto* salvage = screen->getButtonByName(view::sceneScreens::level::LevelScreen::BUTTON_SALVAGE);
    ASSERT_TRUE(salvage->visible());
    ASSERT_TRUE(salvage->isSwitchedOn());
    driver->play(LevelDriver::tapOn(*salvage) + "wait 0.2\nscreenshot stuck.png\n");
    keepForReview(shots / "stuck.png", "level-stuck.png");
    EXPECT_TRUE(journal->saw("confirm salvage"));
    EXPECT_EQ(app->model().lockDown(), LockLib::LOCKED);
    // The salvage dialog's Cancel.
    app->hub().mainController().alertGenericOK();
    EXPECT_EQ(app->model().lockDown(), LockLib::UNLOCKED);
}

TEST_F(LevelScreenRunTest, AnItemsEffectsPanelOpensAndItsTargetedEffectIsAimedAtACard) {
    // Only the items are added, so the board is the one dealt from the seed in saveStage.
    saveStage([] { found({"Sharpshooter_1", "Rulebook_0"}); });
    playToLevel();
    auto* screen = driver->screen();
    // Mid-stage: two moves made.
    for (int i = 0; i < 2; ++i) {
        if (const CardPtr card = LevelDriver::firstLegal())
            driver->tapCard(card);
        else
            driver->tapStock();
    }
    view::sceneScreens::level::ItemPanelSprite* icon = nullptr;
    // A slot may be empty, hence the null check before the name is compared.
    for (auto* slot : screen->itemPanel()->icons())
        if (slot->item() && slot->item()->name() == "Sharpshooter_1") icon = slot;
    ASSERT_NE(icon, nullptr);
    driver->play(LevelDriver::tapOn(*icon) + "wait 0.3\nscreenshot effects-panel.png\n");
    keepForReview(shots / "effects-panel.png", "level-effects-panel.png");
    ASSERT_TRUE(screen->effectsPanel()->visible());
    EXPECT_EQ(screen->effectsPanel()->item(), icon->item());

    const auto* effectIcon = screen->effectsPanel()->icons().front();
    driver->play(LevelDriver::tapOn(*effectIcon) + "wait 0.3\nscreenshot target-picking.png\n");
    keepForReview(shots / "target-picking.png", "level-target-picking.png");
    ASSERT_TRUE(screen->isPickingTarget());
    EXPECT_EQ(app->model().lockDown(), LockLib::TABLEAU_ONLY);
    EXPECT_FALSE(screen->effectsPanel()->visible()) << "the panel slid away for the picking";

    // A candidate: an open regular card, fitting or not.
    CardPtr target;
    // A card that does not fit is preferred, because an ordinary move could not take it: if it
    // goes, the effect did it. The loop keeps the last such card.
    for (const auto& card : layout().tableau().collectOpenRegulars())
        if (!card->isLegal()) target = card;
    // When every open regular card fits, the first of them serves as the target.
    if (!target) target = layout().tableau().collectOpenRegulars().front();
    // A copy of the pointer, held so that the status can still be read after the panel has closed
    // and the shot is over.
    const auto effect = effectIcon->effect();
    ASSERT_TRUE(driver->tapCard(target, 1));
    // The location is looked up again after the shot, and a null answer means that the place on
    // the board is empty.
    EXPECT_EQ(layout().tableau().lookupCard(target->getLocation()), nullptr) << "the target was shot";
    EXPECT_EQ(effect->status(), kestrin::effects::Effect::USED);
    EXPECT_FALSE(screen->isPickingTarget());
    EXPECT_EQ(app->model().lockDown(), LockLib::UNLOCKED);
    EXPECT_EQ(app->model().animations(), 0);
}

// Headless, the game core takes its seed from the fixed clock and the screens their staggers,
// swings and trails from a fixed start: the same taps on the same saved game meet the same
// game and take the same pictures, run after run.
TEST_F(LevelScreenRunTest, TheSameTapsOnTheSameSavedGameMeetTheSameGameAndPicturesOnEveryRun) {
    std::vector<std::int32_t> seeds;
    std::vector<std::filesystem::path> flights;
    for (const char* run : {"first", "second"}) {
        // Each run has a directory of its own, so the second cannot resume what the first one
        // saved. The store has to be pointed there again, since SetUp knew only the fixture's
        // first directory.
        dataDir = testsupport::freshTestDir(std::string("levelrun-") + run);
        shots = dataDir / "shots";
        platform::storage::LocalStore::setDataDirectory(dataDir);
        saveStage([] { board({"9c", "9d", "2s"}, "8h", {"kc"}); });
        playToLevel();
        seeds.push_back(game().seed());
        // A card's flight from the board, with its trail of particles, half-way.
        const auto* nine = driver->screen()->getCardSprite(layout().tableau().collectLegals().front().get());
        ASSERT_NE(nine, nullptr);
        // The tap is played directly, because tapCard would wait until the flight is over and
        // there would be nothing left to picture.
        driver->play(LevelDriver::tapOn(*nine) + "wait 0.3\nscreenshot flight.png\n");
        flights.push_back(shots / "flight.png");
        // The journal and the driver refer to the app, so they are dropped first, and the app is
        // gone before the next run builds its own on the same game state.
        journal.reset();
        driver.reset();
        app.reset();
    }
    EXPECT_EQ(seeds[0], seeds[1]) << "the game core's seed";
    EXPECT_TRUE(entrytest::Picture(flights[0]).sameAs(entrytest::Picture(flights[1])));
}

TEST_F(LevelScreenRunTest, TheStockTakesOneTouchIn200Milliseconds) {
    saveStage([] { board({"9c", "9d", "2s"}, "8h", {"kc", "qc", "jc", "tc", "5c"}); });
    playToLevel();
    // Built once and reused, as the stock stays in its place. The waits of 8 and 14 frames match
    // the times given below if the tap counts as one frame more and sixty frames make a second:
    // 9/60 is 150 ms and 15/60 is 250 ms.
    const std::string stock = LevelDriver::tapOn(*driver->screen()->stockPileSprite());
    // 150 ms: the second touch is ignored.
    driver->play(stock + "wait 8f\n" + stock + "wait 1\n");
    // One card of the five was dealt, so the second touch had no effect.
    EXPECT_EQ(layout().pack().length(), 4);
    // A message that came meanwhile is read first.
    driver->answerMessages();
    // 250 ms: both deal, the second while the first card's move still plays.
    driver->play(stock + "wait 14f\n" + stock + "wait 1\n");
    // Two more cards have gone from the four.
    EXPECT_EQ(layout().pack().length(), 2);
    EXPECT_EQ(app->model().lockDown(), LockLib::UNLOCKED);
}

// What the academy guide asks for at a step: a card's rank (and suit), or the stock.
struct GuideTap {
    // When this is set, the rank and the suit carry no meaning.
    bool stock = false;
    // From 1 for the ace to 13 for the king; 0 means that no card was named.
    int rank = 0;
    // From 1 to 4 for clubs, diamonds, hearts and spades; 0 means that any suit will do.
    int suit = 0;
};

// Reads the step from the guide's own text, so the test follows the wording the player sees.
// Returns nothing when the text has no coloured instruction, or when the instruction names neither
// the stock nor a card.
std::optional<GuideTap> guideTap(int step) {
    std::string text = lib::content::MessageLib::getAcademyDialog(step);
    // The instruction begins at its colour mark; the talk before it is cut off, so a card
    // mentioned there is not mistaken for the one to take.
    const auto colour = text.find(lib::content::MessageLib::ACADEMY_INSTRUCTION_COLOR);
    if (colour == std::string::npos) return std::nullopt;
    std::string instruction = text.substr(colour);
    std::transform(instruction.begin(), instruction.end(), instruction.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    // Looked for before any card, so an instruction that names both counts as the stock.
    if (instruction.find("stock") != std::string::npos) return GuideTap{true};
    // For "take the 9 of hearts" group 1 is "9" and group 3 is "hearts"; group 2 is the whole
    // optional tail and is not used.
    static const std::regex take("take the (ace|king|queen|jack|[0-9]+)( of (clubs|diamonds|hearts|spades))?");
    std::smatch match;
    if (!std::regex_search(instruction, match, take)) return std::nullopt;
    GuideTap tap;
    const std::string rank = match[1];
    // Only digits are left for stoi once the four names are ruled out, because the pattern allows
    // nothing else.
    tap.rank = rank == "ace" ? 1 : rank == "king" ? 13 : rank == "queen" ? 12 : rank == "jack" ? 11 : std::stoi(rank);
    const std::string suits[] = {"clubs", "diamonds", "hearts", "spades"};
    // Without a suit in the text group 3 is empty and equals none of the names, so the suit stays
    // 0.
    for (int s = 0; s < 4; ++s)
        if (match[3] == suits[s]) tap.suit = s + 1;
    return tap;
}

TEST_F(LevelScreenRunTest, TheAcademysStageIsPlayedByTapsFollowingItsGuide) {
    // A new player's Play opens the academy.
    playToLevel();
    // The cast doubles as a check that Play led to the tutorial's kind of level screen and not to
    // the plain one.
    auto* screen = dynamic_cast<view::sceneScreens::level::LevelTutorialScreen*>(driver->screen());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(app->model().lockDown(), LockLib::LOCKED) << "until the welcome dialog's OK";
    // The welcome dialog's OK opens the screen.
    app->hub().mainController().alertGenericOK();
    driver->play("screenshot academy.png\n");
    keepForReview(shots / "academy.png", "level-academy.png");

    int steps = 0;
    // Ends at the halfway alert, or after thirty steps if the guide stops moving on; the check
    // after the loop tells the two apart.
    while (!journal->saw("show academy halfway alert") && steps++ < 30) {
        // Kept from before the tap, so that the check at the end of the turn can tell whether the
        // guide moved on.
        const int step = game().academyStep();
        const auto asked = guideTap(step);
        ASSERT_TRUE(asked) << "the guide names what to tap at step " << step;
        if (asked->stock) {
            driver->tapStock();
        } else {
            CardPtr card;
            // Only open cards are candidates. If several match a rank given without a suit, the
            // last one is tapped.
            for (const auto& open : layout().tableau().collectOpens())
                if (open->rank() == asked->rank && (asked->suit == 0 || open->suit() == asked->suit)) card = open;
            ASSERT_TRUE(card) << "step " << step << " asks for a card on the board";
            ASSERT_TRUE(driver->tapCard(card));
        }
        EXPECT_GT(game().academyStep(), step) << "the tap at step " << step << " was taken";
    }
    EXPECT_TRUE(journal->saw("show academy halfway alert"));
    EXPECT_TRUE(layout().tableau().isEmpty());
    EXPECT_EQ(app->model().lockDown(), LockLib::LOCKED);
}

TEST_F(LevelScreenRunTest, InTheAcademyTheStockTakesTouchesOnlyWhereTheGuideAsksForIt) {
    playToLevel();
    app->hub().mainController().alertGenericOK();
    // The test counts on the guide not asking for the stock before step 6; at a step that does,
    // the tap would rightly deal a card.
    ASSERT_LT(game().academyStep(), 6);
    const int stock = layout().pack().length();
    driver->tapStock();
    // The tap is really played on the stock, so an unchanged length shows that the screen turned
    // it down.
    EXPECT_EQ(layout().pack().length(), stock) << "step " << game().academyStep() << " does not ask for the stock";
}

} // namespace
