#include "controller/StorageController.h"

#include "events/ControllerEvent.h"
#include "model/Model.h"
#include "platform/storage/LocalStore.h"
#include "util/TraceUtil.h"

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

std::unique_ptr<LocalStore> openStore() {
    auto store = LocalStore::open(StorageController::STORE_NAME);
    if (!store || !store->lastError().empty())
        return nullptr;
    return store;
}

} // namespace

StorageController::StorageController(model::Model& model, ControllerHub& cHub) : _model(model), _cHub(cHub) {
    _listeners.push_back(_cHub.addEventListener(ControllerEvent::LOAD_AND_POPULATE_DATA,
                                                [this](const events::Event&) { loadAndPopulateData(); }));
    _listeners.push_back(
        _cHub.addEventListener(ControllerEvent::SAVE_DATA, [this](const events::Event&) { saveData(); }));
    _listeners.push_back(
        _cHub.addEventListener(ControllerEvent::CLEAR_DATA, [this](const events::Event&) { clearData(); }));
}

StorageController::~StorageController() {
    for (const auto id : _listeners)
        _cHub.removeEventListener(id);
}

void StorageController::loadAndPopulateData() {
    _store = openStore();
    if (!_store)
        TraceUtil::tr("error loading settings");
    const LocalStore* store = _store.get();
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
    if (!store.flush())
        TraceUtil::tr("error saving settings", store.lastError());
}

void StorageController::clearData() {
    // The kept store is the same record; clearing through it keeps it in step with disk.
    if (_store) {
        if (!_store->clear())
            TraceUtil::tr("error clearing settings", _store->lastError());
        return;
    }
    auto store = openStore();
    if (!store || !store->clear())
        TraceUtil::tr("error clearing settings");
}

} // namespace controller
