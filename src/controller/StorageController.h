#pragma once

#include "controller/ControllerHub.h"
#include "platform/storage/LocalStore.h"

#include <memory>
#include <string>
#include <vector>

namespace model {
class Model;
}

namespace controller {

// Keeps the player's options and one-time flags between launches in the local store
// "velloran", apart from the saved game. Reached only through "load and populate data",
// "save data" and "clear data", each handled before its dispatch returns.
//
// It also tells the player of trouble with any store, the saved game's included: a store file
// that could not be read and was set aside (each time), and a save that failed (once a
// session), as "show storage alert". Alerts wait until the scene view exists, and then go out
// on the next frame rather than inside the save that failed.
class StorageController {
public:
    static constexpr const char* STORE_NAME = "velloran";
    static constexpr const char* SAVE_FAILED_TEXT =
        "Your progress could not be saved.<br><br>%s<br><br>The game will try again at the next save.";
    static constexpr const char* STORE_SET_ASIDE_TEXT =
        "Your saved game could not be read, so a new game has begun.<br><br>The old file was kept as %s";
    static constexpr const char* GAME_KEPT_ASIDE_TEXT =
        "Your saved game could not be read (%s), so a new game has begun.<br><br>The old game was kept aside in %s";

    // The texts above with their part filled in, escaped for the dialog.
    static std::string saveFailedMessage(const std::string& reason);
    static std::string storeSetAsideMessage(const std::string& keptAs);
    static std::string gameKeptAsideMessage(const std::string& reason);

    StorageController(model::Model& model, ControllerHub& cHub);
    ~StorageController();
    StorageController(const StorageController&) = delete;
    StorageController& operator=(const StorageController&) = delete;

private:
    void loadAndPopulateData();
    void saveData();
    void clearData();
    void storeTrouble(const platform::storage::LocalStore::Report& report);
    void tell(std::string message);
    void sendWaitingAlerts();

    model::Model& _model;
    ControllerHub& _cHub;
    std::vector<ControllerHub::ListenerId> _listeners;
    // Opened by the first load and kept for the launch; none before, or when it failed.
    std::unique_ptr<platform::storage::LocalStore> _store;
    std::vector<std::string> _waitingAlerts;
    bool _sceneReady = false;
    bool _saveFailureTold = false;
    std::shared_ptr<char> _alive = std::make_shared<char>(0);
};

} // namespace controller
