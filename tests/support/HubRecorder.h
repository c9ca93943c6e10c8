/*
 * Listens on a hub for chosen event types and keeps what arrives in public lists for tests to
 * compare. Listeners are added on construction and removed on destruction, so the hub must outlive
 * the recorder.
 */
#pragma once

#include "controller/ControllerHub.h"
#include "events/ControllerEvent.h"
#include "events/CoreEvent.h"
#include "events/Event.h"

#include <string>
#include <vector>

namespace testsupport {

// Records, in order, the types of the events dispatched on a hub for the types it watches,
// with the error message of CoreEvents.
class HubRecorder {
public:
    HubRecorder(controller::ControllerHub& hub, std::vector<std::string> types) : _hub(hub) {
        for (const auto& type : types)
            _ids.push_back(_hub.addEventListener(type, [this](const events::Event& e) {
                // seen and data grow together, so an index means the same event in both; messages
                // grows for CoreEvents only and has its own indexes.
                seen.push_back(e.type());
                if (const auto* core = dynamic_cast<const events::CoreEvent*>(&e))
                    messages.push_back(core->errorMessage());
                if (const auto* request = dynamic_cast<const events::ControllerEvent*>(&e))
                    data.push_back(request->data());
                else
                    data.emplace_back();
            }));
    }
    ~HubRecorder() {
        for (auto id : _ids)
            _hub.removeEventListener(id);
    }
    // The listeners hold this object's address, so a copy would not receive events.
    HubRecorder(const HubRecorder&) = delete;
    HubRecorder& operator=(const HubRecorder&) = delete;

    std::vector<std::string> seen;
    std::vector<std::string> messages;
    std::vector<std::any> data;

private:
    controller::ControllerHub& _hub;
    std::vector<controller::ControllerHub::ListenerId> _ids;
};

} // namespace testsupport
