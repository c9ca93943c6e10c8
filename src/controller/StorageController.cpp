#include "controller/StorageController.h"

#include "events/ControllerEvent.h"
#include "events/CoreEvent.h"
#include "events/GameEvent.h"
#include "lib/content/MessageLib.h"
#include "model/Model.h"
#include "platform/runtime/MainThread.h"
#include "platform/storage/LocalStore.h"
#include "platform/tween/Clock.h"
#include "util/TraceUtil.h"

#include <thread>
#include <utility>

namespace controller {

using events::ControllerEvent;
using platform::storage::LocalStore;
using util::TraceUtil;

namespace {

// The preferences keys; each names the Model field it holds.
constexpr const char* SOUND_ON_OFF = "soundOnOff";
constexpr const char* MUSIC_ON_OFF = "musicOnOff";
constexpr const char* STOCK_LEFT = "stockLeft";
constexpr const char* CONFIRM_UNDO = "confirmUndo";
constexpr const char* INSTALL_DATE = "installDate";
constexpr const char* HAS_RATED_APP = "hasRatedApp";
constexpr const char* HAS_GOT_SLOTS = "hasGotSlots";
constexpr const char* HAS_FACEBOOK_SIGN_IN = "hasFacebookSignIn";
constexpr const char* HAS_INVITED_FRIENDS = "hasInvitedFriends";
constexpr const char* LAST_FACEBOOK_ID = "lastFacebookId";
constexpr const char* HAS_PLAYED_TUTORIAL = "hasPlayedTutorial";

// The controller whose hub hears of store trouble; tests make several hubs, one after another.
const StorageController* reporting = nullptr;

std::string fill(const char* pattern, const std::string& first, const std::string& second = {}) {
    std::string text = pattern;
    for (const std::string* part : {&first, &second}) {
        const auto at = text.find("%s");
        if (at == std::string::npos) break;
        text.replace(at, 2, lib::content::MessageLib::escapeHTML(*part));
    }
    return text;
}

} // namespace

std::string StorageController::saveFailedMessage(const std::string& reason) { return fill(SAVE_FAILED_TEXT, reason); }

std::string StorageController::storeSetAsideMessage(const std::string& keptAs) {
    return fill(STORE_SET_ASIDE_TEXT, keptAs);
}

std::string StorageController::gameKeptAsideMessage(const std::string& reason) {
    return fill(GAME_KEPT_ASIDE_TEXT, reason, (LocalStore::dataDirectory() / LocalStore::DATABASE_FILE).string());
}

StorageController::StorageController(model::Model& model, ControllerHub& cHub) : _model(model), _cHub(cHub) {
    _listeners.push_back(_cHub.addEventListener(ControllerEvent::LOAD_AND_POPULATE_DATA,
                                                [this](const events::Event&) { loadAndPopulateData(); }));
    _listeners.push_back(
        _cHub.addEventListener(ControllerEvent::SAVE_DATA, [this](const events::Event&) { saveData(); }));
    _listeners.push_back(
        _cHub.addEventListener(ControllerEvent::CLEAR_DATA, [this](const events::Event&) { clearData(); }));
    _listeners.push_back(_cHub.addEventListener(events::GameEvent::INITIALISE_SCENE_VIEW, [this](const events::Event&) {
        _sceneReady = true;
        sendWaitingAlerts();
    }));
    // Saves of the game are committed on the store's writer thread, whose failures come from
    // there: the player hears of them on the app's thread.
    LocalStore::setReporter([this, appThread = std::this_thread::get_id(),
                             alive = std::weak_ptr<char>(_alive)](const LocalStore::Report& report) {
        if (std::this_thread::get_id() == appThread) {
            storeTrouble(report);
            return;
        }
        platform::runtime::MainThread::post([this, report, alive] {
            if (!alive.expired()) storeTrouble(report);
        });
    });
    reporting = this;
}

StorageController::~StorageController() {
    if (reporting == this) {
        LocalStore::setReporter({});
        reporting = nullptr;
    }
    for (const auto id : _listeners)
        _cHub.removeEventListener(id);
}

void StorageController::storeTrouble(const LocalStore::Report& report) {
    if (report.kind == LocalStore::Report::FILE_SET_ASIDE) {
        tell(storeSetAsideMessage(report.keptAs.string()));
        return;
    }
    // Every failed save has gone to standard error already; the player hears of it once.
    if (_saveFailureTold) return;
    _saveFailureTold = true;
    tell(saveFailedMessage(report.message));
}

void StorageController::tell(std::string message) {
    _waitingAlerts.push_back(std::move(message));
    if (_sceneReady) sendWaitingAlerts();
}

void StorageController::sendWaitingAlerts() {
    if (_waitingAlerts.empty()) return;
    platform::tween::Clock::main().delayedCall(
        0,
        [this] {
            const auto alerts = std::exchange(_waitingAlerts, {});
            for (const auto& text : alerts)
                _cHub.dispatchEvent(events::CoreEvent(events::CoreEvent::SHOW_STORAGE_ALERT, text));
        },
        _alive);
}

void StorageController::loadAndPopulateData() {
    // Kept even when it could not be opened: its every flush then fails and is reported, and it
    // never writes its empty memory over the stored preferences.
    _store = LocalStore::open(STORE_NAME);
    if (!_store->isOpen())
        TraceUtil::tr("error loading settings", _store->lastError());
    const LocalStore* store = _store->isOpen() ? _store.get() : nullptr;
    const auto boolean = [store](const char* key, bool absent) {
        return store ? store->getBoolean(key).value_or(absent) : absent;
    };
    _model.setSoundOnOff(boolean(SOUND_ON_OFF, true));
    _model.setMusicOnOff(boolean(MUSIC_ON_OFF, true));
    _model.setStockLeft(boolean(STOCK_LEFT, true));
    _model.setConfirmUndo(boolean(CONFIRM_UNDO, true));
    _model.setInstallDate(store ? store->getDate(INSTALL_DATE) : std::nullopt);
    _model.setHasRatedApp(boolean(HAS_RATED_APP, false));
    _model.setHasGotSlots(boolean(HAS_GOT_SLOTS, false));
    _model.setHasFacebookSignIn(boolean(HAS_FACEBOOK_SIGN_IN, false));
    _model.setHasInvitedFriends(boolean(HAS_INVITED_FRIENDS, false));
    _model.setLastFacebookId(store ? store->getString(LAST_FACEBOOK_ID) : std::nullopt);
    _model.setHasPlayedTutorial(boolean(HAS_PLAYED_TUTORIAL, false));
}

void StorageController::saveData() {
    if (!_store) {
        TraceUtil::tr("error saving settings");
        return;
    }
    LocalStore& store = *_store;
    store.setBoolean(SOUND_ON_OFF, _model.soundOnOff());
    store.setBoolean(MUSIC_ON_OFF, _model.musicOnOff());
    store.setBoolean(STOCK_LEFT, _model.stockLeft());
    store.setBoolean(CONFIRM_UNDO, _model.confirmUndo());
    // A value of none is an absent key, so it reads back as none.
    if (_model.installDate())
        store.setDate(INSTALL_DATE, *_model.installDate());
    else
        store.remove(INSTALL_DATE);
    store.setBoolean(HAS_RATED_APP, _model.hasRatedApp());
    store.setBoolean(HAS_GOT_SLOTS, _model.hasGotSlots());
    store.setBoolean(HAS_FACEBOOK_SIGN_IN, _model.hasFacebookSignIn());
    store.setBoolean(HAS_INVITED_FRIENDS, _model.hasInvitedFriends());
    if (_model.lastFacebookId())
        store.setString(LAST_FACEBOOK_ID, *_model.lastFacebookId());
    else
        store.remove(LAST_FACEBOOK_ID);
    store.setBoolean(HAS_PLAYED_TUTORIAL, _model.hasPlayedTutorial());
    // Committed on the store's writer thread, as the saved game is: no frame waits for the disk,
    // and a failure reaches the player through the store's reports.
    if (!store.flushInBackground())
        TraceUtil::tr("error saving settings", store.lastError());
}

void StorageController::clearData() {
    // The kept store is the same record; clearing through it keeps it in step with disk.
    if (_store) {
        if (!_store->clear())
            TraceUtil::tr("error clearing settings", _store->lastError());
        return;
    }
    if (!LocalStore::open(STORE_NAME)->clear())
        TraceUtil::tr("error clearing settings");
}

} // namespace controller
