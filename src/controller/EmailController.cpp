#include "controller/EmailController.h"

#include "events/CoreEvent.h"
#include "events/GameEvent.h"
#include "lib/LockLib.h"
#include "lib/Settings.h"
#include "model/Model.h"
#include "platform/runtime/DeviceInfo.h"
#include "platform/social/MailComposer.h"
#include "platform/tween/Clock.h"
#include "util/TraceUtil.h"

namespace controller {

using events::CoreEvent;
using platform::social::MailComposer;

EmailController::EmailController(model::Model& model, ControllerHub& cHub) : _model(model), _cHub(cHub) {}

std::string EmailController::body(const platform::runtime::DeviceInfo& device) {
    return "[" + device.manufacturer + ", " + device.version + ", " + device.runtimeVersion + ", " +
           device.operatingSystem + "] \n" + TYPE_BELOW + "\n";
}

void EmailController::emailCSClicked() {
    _cHub.dispatchEvent(CoreEvent(CoreEvent::HIDE_ALERTS));
    _model.setLockDown(lib::LockLib::UNLOCKED);
    _cHub.dispatchEvent(events::GameEvent(events::GameEvent::REFRESH_CONTROLS));
    // Without a support address in the settings no mail can be written, which the player
    // is told as for a missing composer rather than left with a button that does nothing.
    if (!MailComposer::isAvailable() || !MailComposer::isPlainAddress(lib::Settings::SUPPORT_EMAIL)) {
        if (lib::Settings::SUPPORT_EMAIL.empty()) util::TraceUtil::tr("support mail: no supportEmail in the settings");
        _cHub.dispatchEvent(CoreEvent(CoreEvent::GENERAL_ERROR, NO_MAIL_TEXT));
        return;
    }
    MailComposer::compose(SUBJECT, lib::Settings::SUPPORT_EMAIL, body(platform::runtime::DeviceInfo::detect(0)), false,
                          [alive = std::weak_ptr<char>(_alive)](MailComposer::Result result) {
                              if (alive.expired()) return;
                              // The composer's answer is not acted on; a failure is only logged.
                              platform::tween::Clock::main().delayedCall(
                                  RESULT_DELAY,
                                  [result] {
                                      if (result == MailComposer::Result::FAILED)
                                          util::TraceUtil::tr("support mail: no composer could be opened");
                                  },
                                  alive);
                          });
}

} // namespace controller
