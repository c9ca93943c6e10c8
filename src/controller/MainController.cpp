#include "controller/MainController.h"

#include "SceneFramework.h"
#include "Velloran.h"
#include "controller/ControllerHub.h"
#include "controller/FacebookController.h"
#include "controller/StorageController.h"
#include "events/ControllerEvent.h"
#include "events/CoreEvent.h"
#include "events/GameEvent.h"
#include "events/QuestHubEvent.h"
#include "events/SoundEvent.h"
#include "kestrin/GameState.h"
#include "kestrin/Tracer.h"
#include "kestrin/bundles/Bundle.h"
#include "kestrin/maps/Country.h"
#include "kestrin/maps/Expedition.h"
#include "kestrin/maps/Level.h"
#include "kestrin/maps/World.h"
#include "kestrin/players/Player.h"
#include "kestrin/players/Purse.h"
#include "kestrin/quests/AchieveEngine.h"
#include "kestrin/quests/QuestEvent.h"
#include "kestrin/quests/Tutorial.h"
#include "lib/AssetsLib.h"
#include "lib/content/MessageLib.h"
#include "lib/GamePhase.h"
#include "lib/LockLib.h"
#include "lib/OptionsLib.h"
#include "lib/Settings.h"
#include "lib/SoundEffectsLib.h"
#include "lib/SourceLib.h"
#include "model/Model.h"
#include "platform/runtime/Runtime.h"
#include "platform/storage/LocalStore.h"
#include "platform/tween/Clock.h"
#include "util/AttributionTracker.h"
#include "util/TraceUtil.h"
#include "util/WebAnalyticsTracker.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <stdexcept>

namespace controller {

using events::ControllerEvent;
using events::CoreEvent;
using events::GameEvent;
using events::SoundEvent;
using lib::GamePhase;
using lib::LockLib;
using lib::OptionsLib;
using lib::Settings;
using util::TraceUtil;
using util::WebAnalyticsTracker;

MainController::MainController(model::Model& model, ControllerHub& cHub) : _model(model), _cHub(cHub) {}

MainController::~MainController() = default;

void MainController::setLockdown(int lockType) {
    _model.setLockDown(lockType);
    _cHub.dispatchEvent(GameEvent(GameEvent::REFRESH_CONTROLS));
}

void MainController::optionsToggle(int optionID) {
    switch (optionID) {
    case OptionsLib::SOUND:
        _model.setSoundOnOff(!_model.soundOnOff());
        break;
    case OptionsLib::MUSIC:
        _model.setMusicOnOff(!_model.musicOnOff());
        _cHub.dispatchEvent(SoundEvent(_model.musicOnOff() ? SoundEvent::START_MUSIC : SoundEvent::FADE_OUT_MUSIC));
        break;
    case OptionsLib::STOCK_POS:
        _model.setStockLeft(!_model.stockLeft());
        _cHub.dispatchEvent(GameEvent(GameEvent::REFRESH_STOCK_POS));
        break;
    case OptionsLib::CONFIRM_UNDO:
        _model.setConfirmUndo(!_model.confirmUndo());
        break;
    default:
        // No switch carries another id; saving an unchanged model would only hide the slip.
        return;
    }
    _cHub.dispatchEvent(ControllerEvent(ControllerEvent::SAVE_DATA));
}

void MainController::alertGenericOK() {
    _cHub.dispatchEvent(CoreEvent(CoreEvent::HIDE_ALERTS));
    setLockdown(LockLib::UNLOCKED);
}

void MainController::alertCancelUndo() {
    _cHub.dispatchEvent(CoreEvent(CoreEvent::HIDE_ALERTS));
    _model.setConfirmUndo(true);
    // Cancelling undoes a ticked "Don't Ask Me Again" in the model; without a save the
    // stored value would stay off and the next launch would stop asking.
    _cHub.dispatchEvent(ControllerEvent(ControllerEvent::SAVE_DATA));
    setLockdown(LockLib::UNLOCKED);
}

// --- Start-up chain ----------------------------------------------------------------------

namespace {

model::Model::DateTime now() {
    return std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now());
}

std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

kestrin::GameState& game() { return kestrin::GameState::instance(); }

// The game core always has a current country once it has started.
const kestrin::maps::Country& currentCountry() {
    const auto* country = game().currentCountry();
    if (!country) throw std::logic_error("MainController: the game core has no current country");
    return *country;
}

std::int32_t currentLevelIndex() {
    const auto* expedition = game().currentExpedition();
    return expedition ? expedition->levelIndex() : kestrin::maps::Expedition::INDEX_NOT_SET;
}

} // namespace

ControllerHub::ListenerId MainController::once(const char* type, void (MainController::*handler)()) {
    return _cHub.addEventListener(type, [this, handler](const events::Event&) { (this->*handler)(); });
}

void MainController::begin(Velloran& main) {
    _main = &main;
    _cHub.dispatchEvent(GameEvent(GameEvent::INITIALISE_MAIN_VIEW));
    // Reported to web analytics before it starts, so the loading screen is never a view.
    setScreen(GamePhase::LOAD_SCREEN, LockLib::LOCKED, false);
    // An answer may come inside its request's dispatch, so the listener goes first.
    _chainListener = once(ControllerEvent::LOAD_BASE_SETTINGS_COMPLETE, &MainController::loadBaseSettingsComplete);
    _cHub.dispatchEvent(ControllerEvent(ControllerEvent::LOAD_BASE_SETTINGS));
}

void MainController::loadBaseSettingsComplete() {
    _cHub.removeEventListener(_chainListener);
    _chainListener = once(ControllerEvent::LOAD_LOCALE_AND_PARTNER_SETTINGS_COMPLETE, &MainController::loadLocaleComplete);
    _cHub.dispatchEvent(ControllerEvent(ControllerEvent::LOAD_LOCALE_AND_PARTNER_SETTINGS));
}

void MainController::loadLocaleComplete() {
    _cHub.removeEventListener(_chainListener);
    _cHub.dispatchEvent(GameEvent(GameEvent::SHOW_PARTNER_CONTENT));
    _cHub.dispatchEvent(ControllerEvent(ControllerEvent::LOAD_AND_POPULATE_DATA));
    if (!_model.installDate()) {
        _model.setInstallDate(now());
        _cHub.dispatchEvent(ControllerEvent(ControllerEvent::SAVE_DATA));
    }
    _chainListener = once(ControllerEvent::LOAD_EXTERNAL_PERMANENT_ASSETS_COMPLETE, &MainController::loadAssetsComplete);
    _cHub.dispatchEvent(ControllerEvent(ControllerEvent::LOAD_EXTERNAL_PERMANENT_ASSETS));
}

void MainController::loadAssetsComplete() {
    _cHub.removeEventListener(_chainListener);
    _chainListener = 0;
    _cHub.dispatchEvent(GameEvent(GameEvent::INITIALISE_SCENE_VIEW));
    kestrin::Tracer::setMode(kestrin::Tracer::MODE_TRACE);
    WebAnalyticsTracker::getWebAnalyticsTracker().init(_model, lib::SourceLib::shouldGoogleAnalytics(),
                                                      Settings::GOOGLE_ANALYTICS_ID);
    if (lib::SourceLib::shouldAppsFlyer()) {
        util::AttributionTracker::init(Settings::APPS_FLYER_DEV_KEY,
                                       Settings::APP_PLATFORM == "ios" ? std::optional<std::string>(Settings::APPLE_APP_ID)
                                                                       : std::nullopt);
        util::AttributionTracker::sendTracking();
    }
    if (_main) {
        auto& runtime = _main->runtime();
        runtime.addDeactivateListener([this] { applicationDeactivate(); });
        runtime.addActivateListener([this] { applicationActivate(); });
        runtime.addInvokeListener([this](const std::vector<std::string>& arguments) { onInvoke(arguments); });
    }
    setScreen(GamePhase::START_SCREEN, LockLib::UNLOCKED, false);
    _cHub.dispatchEvent(SoundEvent(SoundEvent::START_MUSIC));
    if (_main) _main->setUncaughtErrorHandler([this](const std::string& error) { errorHandler(error); });
    _cHub.addEventListener(ControllerEvent::CREDIT_SPECIAL_BUNDLE,
                           [this](const events::Event& e) { creditSpecialBundle(e); });
}

void MainController::applicationDeactivate() {
    TraceUtil::tr("applicationDeactivate at", _main ? _main->frameRate() : 0, "fps");
    // The app may be closed from the background: the newest save is on the disk before.
    platform::storage::LocalStore::finishWrites();
    _cHub.dispatchEvent(SoundEvent(SoundEvent::KILL_MUSIC));
    if (!_main) return;
    _main->setFrameRate(platform::runtime::Runtime::BACKGROUND_FRAME_RATE);
    if (auto* scene = _main->scene()) scene->stop();
}

void MainController::applicationActivate() {
    TraceUtil::tr("applicationActivate");
    _cHub.dispatchEvent(SoundEvent(SoundEvent::START_MUSIC));
    if (!_main) return;
    _main->setFrameRate(platform::runtime::Runtime::FRAME_RATE);
    if (auto* scene = _main->scene()) scene->resume();
}

void MainController::onInvoke(const std::vector<std::string>& arguments) {
    std::string line = "onInvoke:";
    for (const auto& argument : arguments) line += " " + argument;
    TraceUtil::tr(line);
}

void MainController::errorHandler(const std::string& error) { TraceUtil::tr("UNCAUGHTERROR: " + error); }

void MainController::creditSpecialBundle(const events::Event& event) {
    const auto* request = dynamic_cast<const ControllerEvent*>(&event);
    const auto* bundle = request ? request->dataAs<const kestrin::bundles::Bundle*>() : nullptr;
    if (!bundle || !*bundle) return;
    // Only the diamonds of an offer are credited.
    game().player().purse().incDiamonds((*bundle)->diamonds());
    game().writeSaveGame();
    _cHub.dispatchEvent(GameEvent(GameEvent::REFRESH_BALANCE));
    _cHub.dispatchEvent(GameEvent(GameEvent::REFRESH_ITEMS));
}

// --- Screen phases and transitions -------------------------------------------------------

void MainController::setScreen(const std::string& newScreenName, int lockType, bool transitionOldScreenOff) {
    _model.setGamePhase(newScreenName);
    if (transitionOldScreenOff) {
        setLockdown(LockLib::LOCKED);
        _model.setLockDownAfterTransition(lockType);
        _awaitingTransitionOff = true;
        _cHub.dispatchEvent(GameEvent(GameEvent::TRANSITION_OFF));
        return;
    }
    // The old screen is cleared up without finishing any exit it had begun.
    _awaitingTransitionOff = false;
    setLockdown(lockType);
    showCurrentScreen();
}

void MainController::showCurrentScreen() {
    TraceUtil::tr("show current screen:", _model.gamePhase().value_or(""), "academy:", game().isAcademy());
    _cHub.dispatchEvent(GameEvent(GameEvent::SHOW_CURRENT_SCREEN, game().isAcademy()));
    _cHub.dispatchEvent(GameEvent(GameEvent::TRANSITION_ON));
    WebAnalyticsTracker::getWebAnalyticsTracker().sendScreenTracking(_model.gamePhase().value_or(""));
}

void MainController::transitionOffComplete() {
    _awaitingTransitionOff = false;
    if (_model.gamePhase() == std::optional<std::string>(GamePhase::START_SCREEN))
        _cHub.dispatchEvent(GameEvent(GameEvent::HIDE_PURSE_TAB));
    if (_model.previousGamePhase() == std::optional<std::string>(GamePhase::START_SCREEN))
        lib::AssetsLib::removeAssetManager(lib::AssetsLib::SPLASH);
    showCurrentScreen();
    // The new screen is built locked and gets its own lock while it animates in.
    setLockdown(_model.lockDownAfterTransition());
    _cHub.dispatchEvent(SoundEvent(SoundEvent::START_MUSIC));
}

void MainController::transitionOnComplete() {
    // The old screen's in-transition can end after a switch away from it has begun (a blank
    // screen is switched away in the call that showed it); the hints and the balance bar
    // belong to the screen that comes next, whose own report follows.
    if (_awaitingTransitionOff) return;
    const std::string phase = _model.gamePhase().value_or("");
    if (phase == GamePhase::INVENTORY_SCREEN) {
        auto& tutorial = game().tutorial();
        tutorial.trigger(kestrin::quests::Tutorial::INVENTORY_SCREEN);
        if (game().player().prestige() == 2) tutorial.trigger(kestrin::quests::Tutorial::INVENTORY_SCREEN_2);
    } else if (phase == GamePhase::MAP_SCREEN) {
        const auto previous = _model.previousGamePhase().value_or("");
        if (previous == GamePhase::LEVEL_SCREEN || (previous == GamePhase::INVENTORY_SCREEN && currentLevelIndex() > 0)) {
            _cHub.dispatchEvent(GameEvent(GameEvent::SHOW_COUNTRY));
            if (_model.serviceAvailable()) _cHub.dispatchEvent(ControllerEvent(ControllerEvent::SUBMIT_SCORES));
        } else {
            runMapArrivalHints();
        }
    }
    if (phase != GamePhase::START_SCREEN) _cHub.dispatchEvent(GameEvent(GameEvent::SHOW_PURSE_TAB));
}

void MainController::runMapArrivalHints() {
    auto& tutorial = game().tutorial();
    const std::int32_t introKey =
        Settings::PARTNER_KEY == AMBERTOFT ? kestrin::quests::Tutorial::INTRO_AMBERTOFT : kestrin::quests::Tutorial::INTRO;
    if (!tutorial.trigger(introKey) && _model.installDate() &&
        (now() - *_model.installDate()).count() > NEED_DIAMONDS_AFTER_MS &&
        game().player().purse().diamonds() < NEED_DIAMONDS_BELOW)
        tutorial.trigger(kestrin::quests::Tutorial::NEED_DIAMONDS);
    if (const auto* egypt = game().world().getCountry(EGYPT); egypt && egypt->isUnlocked())
        tutorial.trigger(kestrin::quests::Tutorial::INTRO_2);
}

// --- Entering the game -------------------------------------------------------------------

// --- Entering the game: input locks and the saved game's troubles ------------------------

namespace {

// A saved game that init could not read was kept aside and a new game stands: the player is
// told, once, since the next init finds the slot empty.
void tellOfAnUnreadableGame(ControllerHub& hub) {
    const std::string& error = game().lastLoadError();
    if (!error.empty())
        hub.dispatchEvent(CoreEvent(CoreEvent::SHOW_STORAGE_ALERT, StorageController::gameKeptAsideMessage(error)));
}

} // namespace

void MainController::startGameQuest() {
    // Every branch below locks input before it returns, so a second tap on Play within its
    // delay finds the button switched off.
    auto& core = game();
    detachQuestListeners();
    core.init(Settings::PARTNER_KEY);
    tellOfAnUnreadableGame(_cHub);
    attachQuestListeners();
    if (core.inPlay() == kestrin::GameState::NOT_INPLAY && currentLevelIndex() > 0) {
        setLockdown(LockLib::LOCKED);
        loadCountryAssets(currentCountry());
    } else if (core.inPlay() == kestrin::GameState::NOT_INPLAY) {
        setScreen(GamePhase::MAP_SCREEN, LockLib::UNLOCKED);
        _cHub.dispatchEvent(GameEvent(GameEvent::REFRESH_BALANCE));
        initialiseFacebookController();
    } else {
        setLockdown(LockLib::LOCKED);
        // A stage the core will not resume is not shown: the start screen stays, open.
        if (!clientBeginLevel()) {
            setLockdown(LockLib::UNLOCKED);
            return;
        }
        loadCountryAssets(currentCountry());
    }
}

void MainController::startGameTutorial() {
    // Locked until the academy's level screen has come in; a second tap on Play finds the
    // button switched off.
    setLockdown(LockLib::LOCKED);
    _cHub.dispatchEvent(CoreEvent(CoreEvent::HIDE_ALERTS));
    auto& core = game();
    detachQuestListeners();
    core.init(Settings::PARTNER_KEY);
    tellOfAnUnreadableGame(_cHub);
    core.startAcademy();
    loadCountryAssets(currentCountry());
}

void MainController::continueTutorial() {
    auto& core = game();
    detachQuestListeners();
    core.init(Settings::PARTNER_KEY);
    core.continueAcademy();
    // The academy country's set is still the loaded country set.
    setScreen(GamePhase::INVENTORY_SCREEN, LockLib::UNLOCKED);
    _cHub.dispatchEvent(GameEvent(GameEvent::SHOW_INVENTORY_ACADEMY_ALERT));
    _cHub.dispatchEvent(GameEvent(GameEvent::SHOW_ACADEMY_OVERLAY));
    _cHub.dispatchEvent(GameEvent(GameEvent::UPDATE_ACADEMY_STEP));
    _cHub.dispatchEvent(GameEvent(GameEvent::REFRESH_BALANCE));
}

void MainController::loadCountryAssets(const kestrin::maps::Country& country) {
    _cHub.dispatchEvent(CoreEvent(CoreEvent::PLEASE_WAIT));
    // A set that is loaded already is answered inside the request, so the standing listener
    // is in place before it.
    if (!_countryAssetsListener)
        _countryAssetsListener = once(ControllerEvent::LOAD_EXTERNAL_COUNTRY_ASSETS_COMPLETE,
                                      &MainController::loadCountryAssetsComplete);
    _cHub.dispatchEvent(ControllerEvent(ControllerEvent::LOAD_EXTERNAL_COUNTRY_ASSETS, lowerCase(country.name())));
}

void MainController::loadCountryAssetsComplete() {
    _cHub.dispatchEvent(CoreEvent(CoreEvent::HIDE_ALERTS));
    auto& core = game();
    if (core.isAcademy()) {
        if (!clientBeginLevel()) {
            setLockdown(LockLib::UNLOCKED);
            return;
        }
        // Input stays locked until the welcome dialog's OK.
        setScreen(GamePhase::LEVEL_SCREEN, LockLib::LOCKED);
        _cHub.dispatchEvent(GameEvent(GameEvent::SHOW_INVENTORY_ACADEMY_ALERT));
        _cHub.dispatchEvent(GameEvent(GameEvent::SHOW_ACADEMY_WELCOME_ALERT));
        _cHub.dispatchEvent(GameEvent(GameEvent::REFRESH_BALANCE));
    } else if (core.inPlay() == kestrin::GameState::INPLAY_MIDLEVEL) {
        setScreen(GamePhase::LEVEL_SCREEN, LockLib::UNLOCKED);
        _cHub.dispatchEvent(CoreEvent(CoreEvent::GAME_IN_PROGRESS));
    } else if (core.inPlay() == kestrin::GameState::NOT_INPLAY && currentLevelIndex() > 0) {
        setScreen(GamePhase::INVENTORY_SCREEN, LockLib::UNLOCKED);
        _cHub.dispatchEvent(CoreEvent(CoreEvent::GAME_IN_PROGRESS));
    } else {
        // A country chosen or bought on the map.
        setLockdown(LockLib::UNLOCKED);
        _cHub.dispatchEvent(GameEvent(GameEvent::SHOW_COUNTRY));
        if (const auto* country = core.currentCountry(); country && country->name() == GREECE)
            core.tutorial().trigger(kestrin::quests::Tutorial::COUNTRY_SCREEN);
    }
}

bool MainController::clientBeginLevel() {
    auto& core = game();
    if (!core.clientBeginLevel()) {
        TraceUtil::tr("clientBeginLevel: the game core did not begin the stage");
        return false;
    }
    _stageWinShown = false;
    const auto* level = core.currentLevel();
    const auto* expedition = core.currentExpedition();
    if (!level || !expedition) return true;
    WebAnalyticsTracker::getWebAnalyticsTracker().sendEventTracking(
        WebAnalyticsTracker::CATEGORY_USER_ACTION, "Level Started",
        level->name() + " (" + lib::content::MessageLib::getDifficultyDesc(expedition->currentDifficulty()) + ")");
    return true;
}

void MainController::initialiseFacebookController() {
    if (lib::SourceLib::shouldFacebook() && _cHub.facebookController().isNetworkAvailable())
        _cHub.dispatchEvent(ControllerEvent(ControllerEvent::INITIALISE_FACEBOOK));
}

// --- Pop-up forwarding and small operations ----------------------------------------------

void MainController::attachQuestListeners() {
    // The forwarders belong to this core; the next init builds new models without them.
    auto& core = game();
    _tutorialListenerToken = core.tutorial().addEventListener(
        kestrin::quests::QuestEvent::ALERT_TUTORIAL, [this](const kestrin::quests::QuestEvent& e) { tutorialListener(e); });
    _achievementListenerToken = core.achieveEngine().addEventListener(
        kestrin::quests::QuestEvent::ALERT_ACHIEVEMENT,
        [this](const kestrin::quests::QuestEvent& e) { achievementListener(e); });
}

// A message waiting for its pop-up belongs to the core that raised it: its key and its prize
// mean nothing to the next one, so the wait is bound to this core's life.
void MainController::tutorialListener(const kestrin::quests::QuestEvent& event) {
    platform::tween::Clock::main().delayedCall(QUEST_FORWARD_DELAY, [this, event] { forwardEvent(event); }, _coreLife);
}

void MainController::achievementListener(const kestrin::quests::QuestEvent& event) {
    platform::tween::Clock::main().delayedCall(QUEST_FORWARD_DELAY, [this, event] { forwardEvent(event); }, _coreLife);
}

void MainController::forwardEvent(const kestrin::quests::QuestEvent& event) {
    _cHub.dispatchEvent(events::QuestHubEvent(event));
    if (event.type() == kestrin::quests::QuestEvent::ALERT_ACHIEVEMENT) playSound(lib::SoundEffectsLib::ACHIEVEMENT);
}

void MainController::playSound(const std::string& soundName) {
    _cHub.dispatchEvent(SoundEvent(SoundEvent::PLAY_SOUND, soundName));
}

void MainController::showSlotsApp() {
    _model.setHasGotSlots(true);
    _cHub.dispatchEvent(ControllerEvent(ControllerEvent::SAVE_DATA));
    openAppStore(Settings::SLOTS_LINK_URL);
    WebAnalyticsTracker::getWebAnalyticsTracker().sendEventTracking(WebAnalyticsTracker::CATEGORY_USER_ACTION,
                                                                    "Slots Link Click");
}

void MainController::openAppStore(const std::string& url) {
    if (auto* runtime = platform::runtime::Runtime::instance()) runtime->openURL(url);
}

} // namespace controller
