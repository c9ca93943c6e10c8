/*
 * Keeps listeners in a table by event type and calls them in subscription order when an event of
 * that type is dispatched. A second map, from id to type, lets a listener be removed by its id
 * alone, so both maps have to change together. The controllers receive the hub while it is being
 * built and may subscribe at once; the destructor takes them down before the table goes.
 */
#include "controller/ControllerHub.h"

#include "controller/EmailController.h"
#include "controller/FacebookController.h"
#include "controller/MainController.h"
#include "controller/ServiceController.h"
#include "controller/SetupController.h"
#include "controller/StorageController.h"

#include <algorithm>

namespace controller {

ControllerHub::ControllerHub(model::Model& model) {
    // A constructor may subscribe or keep the hub's reference, but must not ask the hub for a
    // controller created further down, whose pointer is still null.
    _mainController = std::make_unique<MainController>(model, *this);
    _setupController = std::make_unique<SetupController>(model, *this);
    _storageController = std::make_unique<StorageController>(model, *this);
    _facebookController = std::make_unique<FacebookController>(model, *this);
    _emailController = std::make_unique<EmailController>(model, *this);
    _serviceController = std::make_unique<ServiceController>(model, *this);
}

ControllerHub::~ControllerHub() {
    // Reverse order of creation, while the listener table still stands.
    _serviceController.reset();
    _emailController.reset();
    _facebookController.reset();
    _storageController.reset();
    _setupController.reset();
    _mainController.reset();
}

ControllerHub::ListenerId ControllerHub::addEventListener(const std::string& type, Listener listener) {
    return add(type, std::move(listener), {}, false);
}

ControllerHub::ListenerId ControllerHub::addEventListener(const std::string& type, Listener listener,
                                                          std::weak_ptr<const void> owner) {
    return add(type, std::move(listener), std::move(owner), true);
}

ControllerHub::ListenerId ControllerHub::add(const std::string& type, Listener listener,
                                             std::weak_ptr<const void> owner, bool weak) {
    const ListenerId id = _nextId++;
    // The `weak` flag is stored because an empty `weak_ptr` also counts as expired: judged by
    // `owner` alone, a plain listener would be skipped.
    _listeners[type].push_back(std::make_shared<const Entry>(Entry{id, std::move(listener), std::move(owner), weak}));
    _typeOf.emplace(id, type);
    return id;
}

void ControllerHub::removeEventListener(ListenerId id) {
    const auto type = _typeOf.find(id);
    if (type == _typeOf.end())
        return;
    const auto list = _listeners.find(type->second);
    if (list != _listeners.end()) {
        auto& entries = list->second;
        entries.erase(std::remove_if(entries.begin(), entries.end(),
                                     [id](const auto& entry) { return entry->id == id; }),
                      entries.end());
        // `hasEventListener` only looks for the key, so an emptied list must not stay behind.
        if (entries.empty())
            _listeners.erase(list);
    }
    // This comes last because `type->second` is the key for the lookup above.
    _typeOf.erase(type);
}

bool ControllerHub::hasEventListener(const std::string& type) const {
    return _listeners.find(type) != _listeners.end();
}

void ControllerHub::dispatchEvent(const events::Event& event) {
    const auto list = _listeners.find(event.type());
    if (list == _listeners.end())
        return;
    // The snapshot keeps every entry alive for this dispatch, whatever the listeners
    // subscribe or remove while it runs.
    const std::vector<std::shared_ptr<const Entry>> snapshot = list->second;
    for (const auto& entry : snapshot) {
        if (entry->weak) {
            // The lock is held through the call, so the owner outlives its listener's run even if
            // that listener drops the last other reference.
            const auto alive = entry->owner.lock();
            if (!alive)
                continue;
            entry->listener(event);
        } else {
            entry->listener(event);
        }
    }
}

} // namespace controller
