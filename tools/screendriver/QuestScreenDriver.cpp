/*
 * Plays the game through its own screens by feeding tap and drag scripts to the headless runtime,
 * frame by frame. Most steps share one pattern: clear messages, wait for the phase or free input,
 * tap an object on screen, then wait until the model or the screen shows the result. The greedy
 * player chooses purchases and moves from the game core's state, and the driver turns them into
 * taps. A full run goes from tapPlay through playAcademy to an expedition chosen on the map, then
 * playExpedition, which shops and plays stages until the map returns. A waitFor that runs out
 * throws DriverError.
 */
#include "screendriver/QuestScreenDriver.h"

#include "SceneFramework.h"
#include "Velloran.h"
#include "greedy/GreedyPlayer.h"
#include "kestrin/GameState.h"
#include "kestrin/Layout.h"
#include "kestrin/Move.h"
#include "kestrin/cards/Card.h"
#include "kestrin/effects/Effect.h"
#include "kestrin/items/Item.h"
#include "kestrin/maps/Country.h"
#include "kestrin/maps/Expedition.h"
#include "kestrin/maps/Level.h"
#include "kestrin/maps/Map.h"
#include "kestrin/maps/World.h"
#include "kestrin/players/Depot.h"
#include "kestrin/players/Home.h"
#include "kestrin/players/Shelf.h"
#include "kestrin/players/Player.h"
#include "kestrin/players/Shop.h"
#include "lib/GamePhase.h"
#include "lib/LockLib.h"
#include "lib/UIConfig.h"
#include "lib/content/MessageLib.h"
#include "model/Model.h"
#include "platform/display/Image.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/headless/Script.h"
#include "platform/headless/ScriptPlayer.h"
#include "platform/runtime/Runtime.h"
#include "platform/textures/Texture.h"
#include "view/MenuTab.h"
#include "view/SceneView.h"
#include "view/elements/sceneButton/SceneButton.h"
#include "view/elements/sceneButton/SceneCircleButton.h"
#include "view/elements/sceneButton/SceneInventoryButton.h"
#include "view/elements/sceneButton/SceneMapButton.h"
#include "view/sceneAlert/SceneBaseAlertPanel.h"
#include "view/sceneAlert/SceneEndLevelAlertPanel.h"
#include "view/sceneAlert/SceneItemAlertPanel.h"
#include "view/sceneOverlay/AcademyOverlay.h"
#include "view/sceneScreens/StartScreen.h"
#include "view/sceneScreens/inventory/ClipBoard.h"
#include "view/sceneScreens/inventory/CrateStack.h"
#include "view/sceneScreens/inventory/SceneColumnHeader.h"
#include "view/sceneScreens/inventory/InventoryScreen.h"
#include "view/sceneScreens/inventory/ItemWideSprite.h"
#include "view/sceneScreens/inventory/SimpleCrateSprite.h"
#include "view/sceneScreens/level/CardSprite.h"
#include "view/sceneScreens/level/EffectPanelSprite.h"
#include "view/sceneScreens/level/EffectsPanel.h"
#include "view/sceneScreens/level/ItemPanel.h"
#include "view/sceneScreens/level/ItemPanelSprite.h"
#include "view/sceneScreens/level/LevelScreen.h"
#include "view/sceneScreens/map/MapButtonData.h"
#include "view/sceneScreens/map/MapScreen.h"

#include <cmath>
#include <filesystem>
#include <set>

namespace screendriver {

using kestrin::GameState;
using lib::GamePhase;
using lib::LockLib;
using view::SceneView;
using view::elements::sceneButton::SceneButton;
using view::sceneAlert::SceneBaseAlertPanel;
using view::sceneAlert::SceneItemAlertPanel;
using view::sceneScreens::inventory::CrateStack;
using view::sceneScreens::inventory::InventoryScreen;
using view::sceneScreens::inventory::ItemWideSprite;
using view::sceneScreens::level::LevelScreen;
using view::sceneScreens::map::MapScreen;

namespace {

// The game core's clock step per deal (a second, as between two deals of a player).
constexpr std::int64_t DEAL_STEP_MS = 1000;
// A dialog has dropped in and takes taps this long after it was built.
constexpr double DROP_IN_SECONDS = 0.5;
// The academy's first half ends at this step, and its second half at this one.
constexpr int FIRST_HALF_END = 14;
// Both ends are exclusive: the loops in playAcademy run while the step is below them, so 13 is the
// highest step at which the first half still taps.
constexpr int SECOND_HALF_END = 121;
// More taps than any stage of the world data needs.
constexpr int STAGE_TAP_LIMIT = 600;
// Applies to each half on its own, as both loops count from zero.
constexpr int ACADEMY_TAP_LIMIT = 60;
// More messages than ever come at once.
constexpr int MESSAGE_LIMIT = 12;
// Longer than any stage a player takes, in seconds of the fixed clock.
constexpr double STAGE_SECONDS_LIMIT = 600;

// The driver asks the core for state and leaves changes to the taps, so whatever it checks there
// came about through the screens.
GameState& core() { return GameState::instance(); }

// The centre in stage coordinates, rounded to whole pixels for a script line: x 10 with width 25
// gives 22.5, written as 23.
std::string centreOf(const platform::display::DisplayObject& object) {
    const auto b = object.getBounds(nullptr);
    return std::to_string(std::lround(b.x + b.width / 2)) + " " + std::to_string(std::lround(b.y + b.height / 2));
}

// Ends its line itself, so it can close a script to which play() then appends.
std::string wait(double seconds) { return "wait " + std::to_string(seconds) + "\n"; }

} // namespace

// The first clock read gives clockStart, the second clockStart + 1000, and so on. The clock
// function holds this object's pointer, so the driver has to stay at its address for as long as
// the clock is set.
QuestScreenDriver::QuestScreenDriver(platform::runtime::Runtime& runtime, Velloran& main, Frame frame,
                                     std::int64_t clockStart)
    : _runtime(runtime), _main(main), _frame(std::move(frame)) {
    // The core reads its clock only to seed a deal: a fixed step per read keeps the deals of a
    // run the same whatever the screens' timings.
    GameState::setClock([this, clockStart] { return clockStart + DEAL_STEP_MS * _clockReads++; });
}

// The clock set in the constructor counts in a member of this object; it is taken out here so that
// the core does not call into a destroyed driver.
QuestScreenDriver::~QuestScreenDriver() { GameState::setClock({}); }

// --- Frames, taps and waits ---------------------------------------------------------------

void QuestScreenDriver::frame() {
    // The driver's waits and scripts all run their frames through here, so the counter is also the
    // measure of time that playStage uses for its limit.
    _frame();
    ++_counts.frames;
}

void QuestScreenDriver::report(const std::string& step) const {
    if (_progress) _progress(step);
}

// Rounds to the nearest whole frame: at 60 frames a second, 0.1 s would be 6 frames. It runs
// blindly, without looking at any condition.
void QuestScreenDriver::seconds(double s) {
    for (int i = 0; i < static_cast<int>(s * platform::runtime::Runtime::FRAME_RATE + 0.5); ++i) frame();
}

// The condition is tested before each frame and once more after the last, so a condition that
// already holds costs no frame and a limit of 0 still gets one test. The condition may itself tap
// and run frames; those do not count towards the limit.
bool QuestScreenDriver::until(const std::function<bool()>& done, double limit) {
    for (int i = 0; i < static_cast<int>(limit * platform::runtime::Runtime::FRAME_RATE); ++i) {
        if (done()) return true;
        frame();
    }
    return done();
}

// The throwing form of until(), for steps without which the run cannot go on. The message carries
// the phase and the lock, which tell a missing screen from blocked input.
void QuestScreenDriver::waitFor(const std::function<bool()>& done, const std::string& what, double limit) {
    if (until(done, limit)) return;
    // What stood on screen instead is kept for the report.
    screenshot("screen-driver-stopped.png");
    throw DriverError(what + " did not come within " + std::to_string(static_cast<int>(limit)) +
                          " s (phase: " + _main.model()->gamePhase().value_or("none") +
                          ", lock: " + std::to_string(_main.model()->lockDown()) + ")");
}

// The model may not exist yet early in a run, hence its test before the phase is read.
void QuestScreenDriver::waitForPhase(const char* phase) {
    waitFor([&] { return _main.model() && _main.model()->gamePhase() == std::optional<std::string>(phase); },
            std::string("the ") + phase);
    // The phase can change while the screen is still sliding in, and objects measured then would
    // be tapped where they no longer stand.
    waitFor([&] { return root().screenView() && !root().screenView()->hasTransitionRunning(); },
            std::string("the end of the ") + phase + "'s transition");
}

// Needed before taps that follow a screen change or a purchase, as the model can hold input locked
// while the game is busy.
void QuestScreenDriver::waitUntilUnlocked(const std::string& what) {
    waitFor([&] { return _main.model()->lockDown() == LockLib::UNLOCKED; }, "free input for " + what);
}

// The script must end in a line break, since the closing wait is appended directly to it. That
// wait leaves the game two more frames after the last command. Running the script through frame()
// keeps its frames in the count.
void QuestScreenDriver::play(const std::string& script) {
    platform::headless::ScriptPlayer player(_runtime, platform::headless::Script::parse(script + "wait 2f\n"),
                                            _screenshots);
    while (!player.isFinished()) frame();
}

// Taps without looking for messages first. answerMessages() has to use this one, because tapOn()
// calls answerMessages() and the two would call each other.
void QuestScreenDriver::tapAt(const platform::display::DisplayObject& object, double settle) {
    ++_counts.taps;
    play("tap " + centreOf(object) + "\n" + wait(settle));
}

// Answering messages runs frames, so the object passed in must still exist after them.
void QuestScreenDriver::tapOn(const platform::display::DisplayObject& object, double settle) {
    // A message that came meanwhile stands over the object and would take the tap.
    answerMessages();
    tapAt(object, settle);
}

// Gives up to three taps, with up to 3 s for the answer after each. The condition is first looked
// at after a tap, so it has to describe something that does not hold yet, such as a count one
// higher than before.
bool QuestScreenDriver::tapUntil(const std::function<platform::display::DisplayObject*()>& object,
                                 const std::function<bool()>& answered) {
    // A message may come over the screen just as the tap lands; the tap is made again once
    // it has been read.
    for (int attempt = 0; attempt < 3; ++attempt) {
        // Asked for anew on every attempt, as a button may have been rebuilt or removed while
        // frames ran. Null ends the attempts as a failure.
        auto* target = object();
        if (!target) return false;
        tapOn(*target, 0.1);
        if (until(answered, 3)) return true;
    }
    return false;
}

// An empty folder name turns pictures off, so callers need not ask whether they are wanted.
void QuestScreenDriver::screenshot(const std::string& name) const {
    if (_screenshots.empty()) return;
    std::filesystem::create_directories(_screenshots);
    _runtime.saveScreenshot(std::filesystem::path(_screenshots) / name);
}

// --- Screens and dialogs --------------------------------------------------------------------

SceneView& QuestScreenDriver::root() const { return *_main.scene()->root(); }
// The cast gives null while another kind of screen is up. Methods that use the result without a
// test rely on the matching phase having been reached before.
MapScreen* QuestScreenDriver::map() const { return dynamic_cast<MapScreen*>(root().screenView()); }
InventoryScreen* QuestScreenDriver::inventory() const { return dynamic_cast<InventoryScreen*>(root().screenView()); }
LevelScreen* QuestScreenDriver::level() const { return dynamic_cast<LevelScreen*>(root().screenView()); }

// A panel can be on the scene with no dialog open in it; callers tell an open one by its
// alertBox() or its buttons.
SceneBaseAlertPanel& QuestScreenDriver::panel(const char* name) const {
    auto* found = dynamic_cast<SceneBaseAlertPanel*>(root().getChildByName(name));
    if (!found) throw DriverError(std::string("there is no dialog panel ") + name);
    return *found;
}

// The caption is a key that MessageLib turns into the shown text, and a button matches when its
// text begins with that, so anything after it on the button does not matter. The first match wins;
// null means no such button at the moment.
SceneButton* QuestScreenDriver::captioned(const char* panelName, const std::string& caption) const {
    const std::string text = lib::content::MessageLib::getSceneButtonText(caption);
    for (auto* button : panel(panelName).buttons())
        if (button->topText() && button->topText()->text().rfind(text, 0) == 0) return button;
    return nullptr;
}

// The button is looked up again after the drop-in wait instead of being kept, since frames run in
// between and the dialog moves during them.
void QuestScreenDriver::pressCaptioned(const char* panelName, const std::string& caption) {
    waitFor([&] { return captioned(panelName, caption) != nullptr; }, "the button \"" + caption + "\"");
    seconds(DROP_IN_SECONDS);
    tapOn(*captioned(panelName, caption), 0.6);
}

// Asks the stage what a tap on the centre would hit. The object itself or any part inside it
// counts; anything else means something lies over it.
bool QuestScreenDriver::reachable(const platform::display::Sprite& object) const {
    const auto b = object.getBounds(nullptr);
    const auto* hit = _runtime.stage().hitTestStage(b.x + b.width / 2, b.y + b.height / 2);
    return hit && (hit == &object || hit->isInside(object));
}

// Closes messages until a round finds none to close, because one OK may bring up the next message.
// Only dialogs with exactly one button count as messages: one with more is a question and stays
// for the caller. Twelve rounds in a row that each tapped something are taken as a dialog that
// does not close.
void QuestScreenDriver::answerMessages() {
    for (int answers = 0, answered = 1; answered; ++answers) {
        if (answers == MESSAGE_LIMIT) {
            screenshot("screen-driver-stopped.png");
            throw DriverError("a message over the screen does not close on its OK");
        }
        answered = 0;
        for (const char* name : {SceneView::ACHIEVEMENT_ALERT_PANEL, SceneView::ALERT_PANEL}) {
            auto* dialog = dynamic_cast<SceneBaseAlertPanel*>(root().getChildByName(name));
            // A dialog whose click is still pending has been answered already; a second tap could
            // land on whatever comes after it.
            if (!dialog || !dialog->alertBox() || dialog->buttons().size() != 1 || dialog->hasPendingClick()) continue;
            seconds(DROP_IN_SECONDS);
            // A dialog above it (an item's, which stacks over the pop-up) is answered first.
            if (dialog->buttons().size() != 1 || !reachable(*dialog->buttons().front())) continue;
            // The button is fetched afresh here, after its number was checked again, since the
            // dialog may have changed during the wait.
            tapAt(*dialog->buttons().front(), 0.5);
            answered = 1;
        }
    }
}

// --- The start screen and the academy --------------------------------------------------------

void QuestScreenDriver::tapPlay() {
    waitForPhase(GamePhase::START_SCREEN);
    seconds(1);
    auto* play = root().screenView()->getButtonByName(view::sceneScreens::StartScreen::PLAY_BUTTON);
    if (!play) throw DriverError("the start screen has no Play button");
    tapOn(*play, 0.5);
}

// Takes the arrow's position as its middle and goes half its scaled height along its direction.
// With a texture 80 high at scale 0.5 the reach is 20: an arrow at (100, 200) points to (100, 220)
// unrotated, and to (80, 200) after a quarter turn.
platform::geom::Point QuestScreenDriver::pointerTip() const {
    auto* overlay = dynamic_cast<view::sceneOverlay::AcademyOverlay*>(root().academyOverlay());
    if (!overlay || !overlay->arrow()) throw DriverError("the academy pointer is not shown");
    auto* arrow = overlay->arrow();
    const double reach = 0.5 * arrow->texture()->height() * arrow->scaleY();
    const double r = arrow->rotation();
    return {arrow->x() - std::sin(r) * reach, arrow->y() + std::cos(r) * reach};
}

// Taps a bare point, not an object, and does not answer messages first. The tip is measured just
// before the tap because the pointer moves from step to step.
void QuestScreenDriver::tapPointer() {
    const auto tip = pointerTip();
    ++_counts.taps;
    play("tap " + std::to_string(std::lround(tip.x)) + " " + std::to_string(std::lround(tip.y)) + "\n" + wait(0.5));
}

void QuestScreenDriver::playAcademy() {
    // Fetched before the stage is up, so the panel must already be on the scene. The same panel
    // brings the welcome, halfway and graduation postcards.
    auto& postcards = panel(SceneView::POSTCARD_ALERT_PANEL);
    waitForPhase(GamePhase::LEVEL_SCREEN);
    waitFor([&] { return !postcards.buttons().empty(); }, "the academy's welcome postcard");
    seconds(1);
    tapOn(*postcards.buttons().front(), 1.5);

    // The first half: each step's pointer shows what to touch.
    for (int taps = 0; core().isAcademy() && core().academyStep() < FIRST_HALF_END; ++taps) {
        if (taps == ACADEMY_TAP_LIMIT) throw DriverError("the academy's first half did not end");
        const int step = core().academyStep();
        seconds(1.5);
        tapPointer();
        // The step has to rise before the next tap; otherwise the pointer could still show the old
        // place and be tapped twice.
        waitFor([&] { return core().academyStep() > step; }, "the academy step after " + std::to_string(step), 5);
    }
    waitFor([&] { return !postcards.buttons().empty(); }, "the academy's halfway postcard");
    seconds(1);
    tapOn(*postcards.buttons().front(), 0.5);

    // The second half opens in the shop: the item it names is bought from its row, packed by
    // its Equip button, and GO leads on.
    waitForPhase(GamePhase::INVENTORY_SCREEN);
    waitUntilUnlocked("the academy's shop");
    seconds(1);
    // The first entry of the list is taken as the academy's item, so its name need not be known
    // here.
    const auto* listed = inventory()->itemList();
    if (!listed || listed->entries().empty()) throw DriverError("the academy's shop lists no item");
    const std::string item = listed->entries().front().item()->name();
    // Buying comes before packing, and both check the core's counts, so a failed purchase is
    // reported here and not later in the stage.
    buyItem(item);
    packItem(item);
    seconds(1);
    if (!tapGo()) throw DriverError("the academy's GO did not start its stage");
    seconds(1);
    // Unlike in the first half, no rise of the step is awaited: the pointer is tapped again about
    // every two seconds, and the tap limit alone stops a half that hangs. Leaving the academy also
    // ends the loop.
    for (int taps = 0; core().isAcademy() && core().academyStep() < SECOND_HALF_END; ++taps) {
        if (taps == ACADEMY_TAP_LIMIT) throw DriverError("the academy's second half did not end");
        seconds(1.5);
        tapPointer();
    }
    waitFor(
        [&] {
            // A button alone would not tell this postcard from another on the same panel, so the
            // text is compared as well. The message box is tested first because it may be missing.
            return !postcards.buttons().empty() && SceneBaseAlertPanel::messageBox() &&
                   SceneBaseAlertPanel::messageBox()->text() ==
                       lib::content::MessageLib::getAcademyCompleteDialog();
        },
        "the academy's graduation postcard");
    seconds(1);
    tapOn(*postcards.buttons().front(), 0.5);
    waitForPhase(GamePhase::MAP_SCREEN);
}

// --- The map ---------------------------------------------------------------------------------

void QuestScreenDriver::chooseExpedition(const std::string& name, int difficulty) {
    // Looked up before any waiting, so a wrong name fails at once. From here the map may show the
    // right grid, another country's grid or the countries, and the steps below lead from each of
    // these to the right grid.
    auto* expedition = core().world().getExpedition(name);
    if (!expedition) throw DriverError("there is no expedition " + name);
    waitForPhase(GamePhase::MAP_SCREEN);
    answerMessages();
    waitUntilUnlocked("the map");
    // The pins drop in after the screen's transition.
    seconds(1);
    // The map type says just that some country's grid is up; a pin of this expedition, at whatever
    // difficulty, shows that it is the right one.
    const auto gridShows = [&] {
        if (map()->mapType() != MapScreen::MAP_EXPEDITIONS) return false;
        for (auto* pin : map()->expeditionPins())
            if (pin->mapData() && pin->mapData()->map() == expedition) return true;
        return false;
    };
    if (!gridShows()) {
        if (map()->mapType() == MapScreen::MAP_EXPEDITIONS) {
            // Another country's grid: its back chevron slides the countries in again.
            auto* back = map()->getButtonByName(MapScreen::BACK_BUTTON);
            if (!back || !tapUntil([&] { return back; },
                                   [&] { return map()->mapType() == MapScreen::MAP_COUNTRIES; }))
                throw DriverError("the expedition grid's back chevron did not show the countries");
            seconds(0.6);
        }
        view::elements::sceneButton::SceneMapButton* pin = nullptr;
        for (auto* candidate : map()->countryPins())
            if (candidate->mapData() && candidate->mapData()->map() == expedition->country()) pin = candidate;
        if (!pin) throw DriverError("the map has no pin for " + expedition->country()->name());
        const std::string purchase = "Purchase " + expedition->country()->name();
        // Read before the tap, because it decides which answer to expect: a country already bought
        // opens its grid, another asks for its purchase.
        const bool bought = expedition->country()->purchased();
        if (!tapUntil([&] { return pin; },
                      [&] {
                          return bought ? map()->mapType() == MapScreen::MAP_EXPEDITIONS
                                        : captioned(SceneView::ALERT_PANEL, purchase) != nullptr;
                      }))
            throw DriverError("the pin of " + expedition->country()->name() + " did not answer");
        if (!bought) {
            pressCaptioned(SceneView::ALERT_PANEL, purchase);
            answerMessages();
        }
        // After a purchase the grid is expected to open without a second tap on the pin; for a
        // bought country this holds already.
        waitFor([&] { return map()->mapType() == MapScreen::MAP_EXPEDITIONS; }, "the expedition grid");
        seconds(0.6);
        answerMessages();
    }
    view::elements::sceneButton::SceneMapButton* pin = nullptr;
    // An expedition can have a pin for each difficulty, so both must match. A pin that is switched
    // off is refused below instead of being tapped in vain.
    for (auto* candidate : map()->expeditionPins())
        if (candidate->mapData() && candidate->mapData()->map() == expedition &&
            candidate->mapData()->diff() == difficulty)
            pin = candidate;
    if (!pin || !pin->isSwitchedOn())
        throw DriverError("the expedition grid has no open pin for " + name + " at difficulty " +
                          std::to_string(difficulty));
    report("the map: " + name + " at difficulty " + std::to_string(difficulty));
    if (!tapUntil([&] { return pin; }, [&] { return captioned(SceneView::POSTCARD_ALERT_PANEL, "Yes") != nullptr; }))
        throw DriverError("the pin of " + name + " did not show its postcard");
    // The postcard is a question, so answerMessages() leaves it alone if it has more than one
    // button, and its Yes is pressed by caption.
    pressCaptioned(SceneView::POSTCARD_ALERT_PANEL, "Yes");
    waitForPhase(GamePhase::INVENTORY_SCREEN);
}

void QuestScreenDriver::chooseNextExpedition() {
    // A country the greedy player would buy is bought on its pin, and its first expedition
    // played; else its choice of expedition.
    if (auto* country = greedy::GreedyPlayer::nextCountry()) {
        // No separate purchase is needed: chooseExpedition() buys the country on its way to the
        // expedition. The country must have at least one expedition.
        chooseExpedition(country->expeditions().front()->name(), kestrin::maps::Map::DIFF_NORMAL);
        return;
    }
    const auto choice = greedy::GreedyPlayer::nextExpedition();
    if (!choice.expedition) throw DriverError("no expedition can be played");
    chooseExpedition(choice.expedition->name(), choice.difficulty);
}

// --- The shop and packing screen ----------------------------------------------------------------

ItemWideSprite& QuestScreenDriver::rowOf(const std::string& name) {
    // Drags the list until the named row is fully in view and returns its sprite. The reference is
    // for use right away, as further scrolling may give the sprite another place or entry.
    auto* shop = inventory();
    if (!shop) throw DriverError("the shop is not on screen for " + name);
    auto& list = *shop->itemList();
    // The rows stand below the column headers.
    const double top = list.headers().empty() ? 0 : list.headers().front()->height();
    const int visibleRows = view::sceneScreens::inventory::ClipBoard::ITEM_RENDER_AMOUNT;
    // A drag moves at most three rows, so 40 of them cover 120; a row 8 places away takes three
    // drags, of 3, 3 and 2 rows.
    for (int drags = 0; drags < 40; ++drags) {
        // Searched again after every drag, since the list ran frames in between and an entry kept
        // from before might be stale.
        const view::sceneScreens::inventory::VirtualItem* entry = nullptr;
        for (const auto& candidate : list.entries())
            if (candidate.item()->name() == name) entry = &candidate;
        if (!entry) throw DriverError("the shop does not list " + name);
        // The row's place, in rows from the top of the list area, as the list places it.
        const int n = static_cast<int>(list.entries().size());
        // Turns the scroll percentage into rows. With 11 entries, 5 visible and the list at 50
        // percent, the position is 3: entry 2 has place -1, just above the view, and entry 9 has
        // place 6, two rows below the last full place, 4. A list that fits does not scroll.
        const double listPosition = n > visibleRows ? (n - visibleRows) * list.listPercent() / 100 : 0;
        const double place = entry->pos() - listPosition;
        if (entry->sprite() && place >= -0.01 && place <= visibleRows - 1 + 0.01) return *entry->sprite();
        // A slow drag, released after a pause so that it does not glide: the threshold is
        // crossed first, then the list follows the finger row for row.
        const int rows = place < 0 ? static_cast<int>(std::floor(place))
                                   : static_cast<int>(std::ceil(place - (visibleRows - 1)));
        // Positive for a row below the view, which needs the finger to go up, and negative for one
        // above.
        const int step = std::clamp(rows, -3, 3) * list.rowHeight();
        const auto b = list.getBounds(nullptr);
        const long x = std::lround(b.x + b.width / 2);
        // An upward drag starts in the fifth row and a downward one in the first, which leaves the
        // finger room for three rows within the list.
        const long y0 = std::lround(b.y + top + (step > 0 ? 4.5 : 0.5) * list.rowHeight());
        // Rounded up with two pixels to spare, so the first move surely passes the scroll
        // distance. A share of 0.02 on a stage 480 high would be 9.6, so 10 and then 12. This
        // stretch comes on top of the rows to be moved.
        const long threshold =
            static_cast<long>(std::ceil(view::sceneScreens::inventory::ClipBoard::SCROLL_DISTANCE_OF_STAGE *
                                        lib::UIConfig::STAGE_HEIGHT)) + 2;
        const long y1 = step > 0 ? y0 - threshold : y0 + threshold;
        play("press " + std::to_string(x) + " " + std::to_string(y0) + "\nwait 2f\nmove " + std::to_string(x) + " " +
             std::to_string(y1) + "\nwait 2f\nmove " + std::to_string(x) + " " + std::to_string(y1 - step) +
             "\nwait 0.2\nrelease " + std::to_string(x) + " " + std::to_string(y1 - step) + "\nwait 0.2\n");
    }
    throw DriverError("the row of " + name + " could not be dragged into view");
}

// Serves both buying and selling, as the row's buy button opens the dialog that holds the button
// for either. It returns once the dialog is closed, so the next step finds the shop free.
void QuestScreenDriver::tapItemDialogButton(const std::string& name, const char* button) {
    answerMessages();
    waitUntilUnlocked("the shop");
    auto& row = rowOf(name);
    auto& dialog = dynamic_cast<SceneItemAlertPanel&>(panel(SceneView::ITEM_ALERT_PANEL));
    if (!tapUntil([&] { return row.buyButton(); }, [&] { return dialog.getButtonByName(button) != nullptr; }))
        throw DriverError("the item dialog of " + name + " did not open");
    seconds(DROP_IN_SECONDS);
    auto* pressed = dialog.getButtonByName(button);
    // A button that is off is reported with its caption, which may tell why the choice is not
    // open.
    if (!pressed->isSwitchedOn())
        throw DriverError("the item dialog's button for " + name + " is off: " + pressed->topText()->text());
    tapOn(*pressed, 0.6);
    // Waiting for the tap alone is not enough: while the dialog stands, it would cover the rows
    // and crates tapped next.
    waitFor([&] { return dialog.alertBox() == nullptr; }, "the item dialog's close");
    answerMessages();
}

// No shelf means none owned. The shelf is looked up again afterwards because a first purchase may
// create it; with 2 owned before, the count must now be exactly 3.
void QuestScreenDriver::buyItem(const std::string& name) {
    const auto* before = core().player().home().findItemShelf(name);
    const int owned = before ? before->count() : 0;
    tapItemDialogButton(name, SceneItemAlertPanel::BUY_BUTTON);
    const auto* shelf = core().player().home().findItemShelf(name);
    if (!shelf || shelf->count() != owned + 1) throw DriverError("buying " + name + " did not add one to the home");
}

// Checks no count afterwards: success here means that the button was on and the dialog closed.
void QuestScreenDriver::sellItem(const std::string& name) {
    tapItemDialogButton(name, SceneItemAlertPanel::SELL_BUTTON);
}

// Copies of the item may be packed already, so the answer awaited is one more than before and not
// merely that the item is packed.
void QuestScreenDriver::packItem(const std::string& name) {
    answerMessages();
    waitUntilUnlocked("the shop");
    const int packed = core().player().depot().getEquippedCount(name);
    auto& row = rowOf(name);
    if (!tapUntil([&] { return row.equipButton(); },
                  [&] { return core().player().depot().getEquippedCount(name) == packed + 1; }))
        throw DriverError("Equip did not pack " + name);
    answerMessages();
}

// If several crates hold the item, the last one found is tapped. One fewer packed is the sign that
// it worked.
void QuestScreenDriver::unpackItem(const std::string& name) {
    answerMessages();
    waitUntilUnlocked("the shop");
    const int packed = core().player().depot().getEquippedCount(name);
    view::sceneScreens::inventory::SimpleCrateSprite* crate = nullptr;
    for (auto* slot : inventory()->crateStack()->slots())
        if (slot->item() && slot->item()->name() == name) crate = slot;
    if (!crate) throw DriverError("no crate holds " + name);
    if (!tapUntil([&] { return crate; }, [&] { return core().player().depot().getEquippedCount(name) == packed - 1; }))
        throw DriverError("a tap on its crate did not unpack " + name);
    answerMessages();
}

// Buys the first slot that is for sale. False means there is none or it cannot be afforded, which
// is no error; a purchase that starts but does not go through throws.
bool QuestScreenDriver::buyCrateSlot() {
    answerMessages();
    waitUntilUnlocked("the shop");
    const auto& slots = inventory()->crateStack()->slots();
    for (std::size_t slot = 0; slot < slots.size(); ++slot) {
        if (CrateStack::slotState(static_cast<int>(slot)) != CrateStack::SlotState::BUYABLE) continue;
        if (core().player().canAfford(core().shop().getPurchaseCrateCost()) != kestrin::players::Player::AFFORD_OK)
            return false;
        // Kept from before the purchase: with 4 crates, the wait below ends when the depot has 5.
        const int crates = core().player().depot().numCrates();
        if (!tapUntil([&] { return slots[slot]; },
                      [&] { return captioned(SceneView::ALERT_PANEL, "Unlock Crate") != nullptr; }))
            throw DriverError("the crate slot for sale did not ask for its purchase");
        pressCaptioned(SceneView::ALERT_PANEL, "Unlock Crate");
        waitFor([&] { return core().player().depot().numCrates() == crates + 1; }, "the bought crate slot");
        answerMessages();
        return true;
    }
    return false;
}

// Taps once and gives the stage 3 s to come up. It returns false instead of throwing, so the
// caller can say which GO failed.
bool QuestScreenDriver::tapGo() {
    answerMessages();
    waitUntilUnlocked("the shop");
    tapOn(*inventory()->goButton(), 0.5);
    return until([&] { return _main.model()->gamePhase() == std::optional<std::string>(GamePhase::LEVEL_SCREEN); }, 3);
}

void QuestScreenDriver::shopGreedily() {
    waitForPhase(GamePhase::INVENTORY_SCREEN);
    answerMessages();
    // The slot comes first, so that the purchases are chosen with the crates the depot has
    // afterwards. Its result does not matter, as shopping goes on either way.
    if (greedy::GreedyPlayer::wantsCrateSlot()) buyCrateSlot();
    // The next choice is asked for after the last one was bought and packed, because the greedy
    // player judges by the core's present state. An empty name ends the loop.
    for (std::string choice = greedy::GreedyPlayer::nextPurchase(); !choice.empty();
         choice = greedy::GreedyPlayer::nextPurchase()) {
        buyItem(choice);
        packItem(choice);
    }
    for (std::string choice = greedy::GreedyPlayer::nextUnpack(); !choice.empty();
         choice = greedy::GreedyPlayer::nextUnpack())
        unpackItem(choice);
}

// --- Stages ----------------------------------------------------------------------------------

bool QuestScreenDriver::playStage() {
    // Returns true for a win, with the end panel answered, and false for a loss, with the
    // expedition restarted. Either way the stage is left behind.
    waitForPhase(GamePhase::LEVEL_SCREEN);
    const auto* stage = core().currentLevel();
    const std::string name = stage ? stage->name() : "a stage";
    report(name + " begins");
    const std::int64_t begun = _counts.frames;
    // Effects tried since the last card or stock tap. An effect that did nothing would be chosen
    // again and again, as the state it was chosen from has not changed.
    std::set<const kestrin::effects::Effect*> refused;
    for (int taps = 0; core().inPlay() == GameState::INPLAY_MIDLEVEL; ++taps) {
        // The counter counts rounds, and a round that uses an effect taps twice. The frame limit
        // also catches a stage that spends its time waiting and not tapping.
        if (taps == STAGE_TAP_LIMIT ||
            _counts.frames - begun > STAGE_SECONDS_LIMIT * platform::runtime::Runtime::FRAME_RATE)
            throw DriverError(name + " did not end within " + std::to_string(taps) + " taps");
        answerMessages();
        // The end of the stage has to end this wait too, since input may stay locked from then on.
        if (!until([&] {
                const int lock = _main.model()->lockDown();
                return core().inPlay() != GameState::INPLAY_MIDLEVEL || lock == LockLib::UNLOCKED;
            }))
            throw DriverError("the stage's input stayed locked");
        if (core().inPlay() != GameState::INPLAY_MIDLEVEL) break;
        auto move = greedy::GreedyPlayer::nextMove();
        // An effect chosen a second time falls back to turning a stock card. With the pack empty
        // as well, no move is left and the stage counts as lost.
        if (move && move->type() == kestrin::Move::EFFECT_USE && refused.count(move->effect().get())) {
            move = core().layout().pack().length() > 0 ? std::optional(kestrin::Move(kestrin::Move::STOCK))
                                                        : std::nullopt;
        }
        if (!move) {
            report(name + " is lost");
            ++_counts.stagesLost;
            restartStage();
            return false;
        }
        if (move->type() == kestrin::Move::NORMAL) {
            auto* sprite = level()->getCardSprite(move->card().get());
            if (!sprite) throw DriverError("the card " + move->toString() + " is not on the board");
            tapOn(*sprite, 0.1);
            // The board has changed, so effects tried before may now work and get another chance.
            refused.clear();
        } else if (move->type() == kestrin::Move::STOCK) {
            tapOn(*level()->stockPileSprite(), 0.1);
            refused.clear();
        } else {
            // An item's effect: its icon in the bar opens the effects panel, whose icon uses it.
            const auto& effect = move->effect();
            auto* icon = effect->item() ? level()->itemPanel()->getIcon(*effect->item()) : nullptr;
            // Noted before the icon is looked for, so an effect without an icon also counts as
            // tried and the loop cannot pick it for ever.
            refused.insert(effect.get());
            if (!icon) continue;
            tapOn(*icon, 0.4);
            view::sceneScreens::level::EffectPanelSprite* use = nullptr;
            for (auto* candidate : level()->effectsPanel()->icons())
                if (candidate->effect() == effect) use = candidate;
            if (use) tapOn(*use, 0.1);
        }
    }
    // The loop also ends on other outcomes than a win, and those must not reach the end-of-stage
    // panel.
    if (core().inPlay() != GameState::INPLAY_LEVEL_COMPLETE)
        throw DriverError("the stage ended without a win (in play: " + std::to_string(core().inPlay()) + ")");
    ++_counts.stagesWon;
    report(name + " is won");
    answerEndOfStage();
    return true;
}

void QuestScreenDriver::answerEndOfStage() {
    using view::sceneAlert::SceneEndLevelAlertPanel;
    auto& endLevel = panel(SceneView::END_LEVEL_ALERT_PANEL);
    // Worked out before the first OK, as the taps below lead out of the stage and may change the
    // current expedition. Of 5 levels, index 4 is the last.
    const bool last = core().currentExpedition() &&
                      core().currentExpedition()->levelIndex() ==
                          static_cast<int>(core().currentExpedition()->levels().size()) - 1;
    waitFor([&] { return endLevel.getButtonByName(SceneEndLevelAlertPanel::BUTTON_OK) != nullptr; },
            "the end-of-stage panel");
    seconds(1);
    // The first OK ends the count, the second leads on.
    tapOn(*endLevel.getButtonByName(SceneEndLevelAlertPanel::BUTTON_OK), 0.5);
    screenshot(last ? "quest-expedition-complete.png" : "quest-stage-won.png");
    // The button may be gone if the first OK already led on, so it is looked up again and its
    // absence is accepted.
    if (auto* ok = endLevel.getButtonByName(SceneEndLevelAlertPanel::BUTTON_OK)) tapOn(*ok, 0.8);
    // A level-up dialog follows on the same panel; messages may come over it.
    const char* next = last ? GamePhase::MAP_SCREEN : GamePhase::INVENTORY_SCREEN;
    // The condition does work of its own: each call clears messages and answers a level-up dialog
    // if there is one. The frames these taps run come on top of the 20 seconds.
    waitFor(
        [&] {
            answerMessages();
            if (_main.model()->gamePhase() == std::optional<std::string>(next)) return true;
            // One button that is not the panel's OK marks the level-up dialog. The pending click
            // is checked so that it is not tapped twice.
            if (endLevel.buttons().size() == 1 && !endLevel.hasPendingClick() &&
                endLevel.getButtonByName(SceneEndLevelAlertPanel::BUTTON_OK) == nullptr) {
                seconds(DROP_IN_SECONDS);
                tapOn(*endLevel.buttons().front(), 0.8);
            }
            return false;
        },
        std::string("the ") + next + " after the end-of-stage panel", 20);
    // Counted once the map is back, so an expedition whose end did not lead there is not included.
    if (last) ++_counts.expeditionsCompleted;
}

void QuestScreenDriver::restartStage() {
    // The menu tab's circle, the main menu's "Quit/Restart Expedition", then its confirmation's
    // "Restart Expedition".
    answerMessages();
    // The circle is tapped only once input is free, as a stage that has just run out of moves may
    // still be busy.
    waitUntilUnlocked("the main menu");
    auto* tab = root().menuTab();
    if (!tab || !tab->menuButton()) throw DriverError("the menu tab is not shown over the stage");
    auto& menu = panel(SceneView::MENU_ALERT_PANEL);
    if (!tapUntil([&] { return tab->menuButton(); }, [&] { return menu.alertBox() != nullptr; }))
        throw DriverError("the menu circle did not open the main menu");
    // The two buttons are on different panels: the menu's own, then the pop-up that asks for
    // confirmation. The shop follows, so a lost stage leads back to shopping.
    pressCaptioned(SceneView::MENU_ALERT_PANEL, "Quit/Restart Expedition");
    pressCaptioned(SceneView::ALERT_PANEL, "Restart Expedition");
    waitForPhase(GamePhase::INVENTORY_SCREEN);
}

// Expects the shop to be on its way and an expedition chosen. The limit of 100 counts stages lost
// and played again as well as those won.
void QuestScreenDriver::playExpedition() {
    const auto* expedition = core().currentExpedition();
    if (!expedition) throw DriverError("no expedition is chosen");
    for (int stages = 0; stages < 100; ++stages) {
        shopGreedily();
        if (!tapGo()) throw DriverError("GO did not start the stage");
        // The result is not needed: after a loss, or a win with stages left, the shop comes next,
        // and the map phase alone marks the expedition's end.
        playStage();
        if (_main.model()->gamePhase() == std::optional<std::string>(GamePhase::MAP_SCREEN)) return;
    }
    throw DriverError("the expedition " + expedition->name() + " was not completed in 100 stages");
}

} // namespace screendriver
