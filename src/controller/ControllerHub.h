#pragma once

#include "events/Event.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace model {
class Model;
}

namespace controller {

class MainController;
class SetupController;
class StorageController;
class FacebookController;
class EmailController;
class ServiceController;

// The app's one event dispatcher and the holder of the controllers. Dispatch is
// synchronous and re-entrant: every listener of the type has run when `dispatchEvent`
// returns, a nested dispatch completes before the outer one goes on, and listeners run in
// the order they subscribed. Each dispatch calls the listeners subscribed when it began, so
// one added meanwhile is first called by the next dispatch and one removed meanwhile is
// still called by this one.
class ControllerHub {
public:
    using Listener = std::function<void(const events::Event&)>;
    using ListenerId = std::uint64_t;

    // Creates the controllers, each with the model and the hub, in their fixed order; every
    // controller that answers requests subscribes in its own constructor.
    explicit ControllerHub(model::Model& model);
    ~ControllerHub();
    ControllerHub(const ControllerHub&) = delete;
    ControllerHub& operator=(const ControllerHub&) = delete;

    ListenerId addEventListener(const std::string& type, Listener listener);
    // A weak listener: it is skipped once `owner` has expired, so a view that is released
    // in the middle of a dispatch is never called after its end.
    ListenerId addEventListener(const std::string& type, Listener listener,
                                std::weak_ptr<const void> owner);
    // Removing an unknown or already removed id does nothing.
    void removeEventListener(ListenerId id);
    bool hasEventListener(const std::string& type) const;
    void dispatchEvent(const events::Event& event);

    MainController& mainController() { return *_mainController; }
    SetupController& setupController() { return *_setupController; }
    StorageController& storageController() { return *_storageController; }
    FacebookController& facebookController() { return *_facebookController; }
    EmailController& emailController() { return *_emailController; }
    ServiceController& serviceController() { return *_serviceController; }

private:
    struct Entry {
        ListenerId id;
        Listener listener;
        std::weak_ptr<const void> owner;
        bool weak;
    };

    ListenerId add(const std::string& type, Listener listener, std::weak_ptr<const void> owner, bool weak);

    // Declared before the controllers so that it outlives them: their destructors may still
    // remove their listeners.
    std::map<std::string, std::vector<std::shared_ptr<const Entry>>, std::less<>> _listeners;
    std::map<ListenerId, std::string> _typeOf;
    ListenerId _nextId = 1;

    std::unique_ptr<MainController> _mainController;
    std::unique_ptr<SetupController> _setupController;
    std::unique_ptr<StorageController> _storageController;
    std::unique_ptr<FacebookController> _facebookController;
    std::unique_ptr<EmailController> _emailController;
    std::unique_ptr<ServiceController> _serviceController;
};

} // namespace controller
