#pragma once

#include "controller/ControllerHub.h"
#include "events/ControllerEvent.h"
#include "events/CoreEvent.h"
#include "events/GameEvent.h"
#include "events/SoundEvent.h"
#include "model/Model.h"

#include <algorithm>
#include <string>
#include <vector>

namespace testsupport {

// The hub's events of the watched types in order, each written as one line: a lock change
// as "lock" and the level it set, a sound with its name, a message with its text, a request
// with the name it carries.
class HubJournal {
public:
    HubJournal(controller::ControllerHub& hub, const model::Model& model, const std::vector<std::string>& types)
        : _hub(hub) {
        for (const auto& type : types)
            _ids.push_back(hub.addEventListener(type, [this, &model](const events::Event& e) { write(e, model); }));
    }
    ~HubJournal() {
        for (auto id : _ids) _hub.removeEventListener(id);
    }
    HubJournal(const HubJournal&) = delete;
    HubJournal& operator=(const HubJournal&) = delete;

    // The lines from the first one equal to `first` on.
    std::vector<std::string> from(const std::string& first) const {
        return {std::find(seen.begin(), seen.end(), first), seen.end()};
    }
    void clear() { seen.clear(); }

    std::vector<std::string> seen;

private:
    void write(const events::Event& e, const model::Model& model) {
        std::string line = e.type();
        if (e.type() == events::GameEvent::REFRESH_CONTROLS)
            line = "lock " + std::to_string(model.lockDown());
        else if (const auto* sound = dynamic_cast<const events::SoundEvent*>(&e); sound && sound->soundEffect())
            line += " " + *sound->soundEffect();
        else if (const auto* core = dynamic_cast<const events::CoreEvent*>(&e); core && !core->errorMessage().empty())
            line += ": " + core->errorMessage();
        else if (const auto* request = dynamic_cast<const events::ControllerEvent*>(&e);
                 request && request->dataAs<std::string>())
            line += " " + *request->dataAs<std::string>();
        seen.push_back(line);
    }

    controller::ControllerHub& _hub;
    std::vector<controller::ControllerHub::ListenerId> _ids;
};

} // namespace testsupport
