#pragma once

#include "controller/ControllerHub.h"
#include "controller/MainController.h"
#include "lib/LockLib.h"
#include "model/Model.h"
#include "support/HubRecorder.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

// One of the main controller's handlers in a table of cases: the watched events it sends, in
// order, the lock it leaves and the phase it is in afterwards.
struct HandlerCase {
    const char* name;
    std::function<void(controller::MainController&)> call;
    std::vector<std::string> events;
    int lock;
    const char* phase = nullptr; // the phase afterwards, or none where it is not checked
    // A switch with transition holds input locked until the new screen is in, then applies
    // its lock.
    bool transition = false;
};

// Calls the case's handler on the hub's main controller and checks what it left.
inline void expectHandlerCase(const HandlerCase& c, controller::ControllerHub& hub, const model::Model& model,
                              const std::vector<std::string>& watched) {
    {
        HubRecorder recorder(hub, watched);
        c.call(hub.mainController());
        EXPECT_EQ(recorder.seen, c.events) << c.name;
    }
    EXPECT_EQ(c.transition ? model.lockDownAfterTransition() : model.lockDown(), c.lock) << c.name;
    if (c.transition) {
        EXPECT_EQ(model.lockDown(), lib::LockLib::LOCKED) << c.name;
    }
    if (c.phase) {
        EXPECT_EQ(model.gamePhase(), std::optional<std::string>(c.phase)) << c.name;
    }
}

} // namespace testsupport
