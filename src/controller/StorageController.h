#pragma once

#include "controller/ControllerHub.h"

#include <memory>

namespace model {
class Model;
}
namespace platform::storage {
class LocalStore;
}

namespace controller {

// Keeps the player's options and one-time flags between launches in the local store
// "velloran", apart from the saved game. Reached only through "load and populate data",
// "save data" and "clear data", each handled before its dispatch returns.
class StorageController {
public:
    static constexpr const char* STORE_NAME = "velloran";

    StorageController(model::Model& model, ControllerHub& cHub);
    ~StorageController();
    StorageController(const StorageController&) = delete;
    StorageController& operator=(const StorageController&) = delete;

private:
    void loadAndPopulateData();
    void saveData();
    void clearData();

    model::Model& _model;
    ControllerHub& _cHub;
    std::vector<ControllerHub::ListenerId> _listeners;
    // Opened by the first load and kept for the launch; none before, or when it failed.
    std::unique_ptr<platform::storage::LocalStore> _store;
};

} // namespace controller
