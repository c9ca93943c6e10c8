#pragma once

#include "controller/ControllerHub.h"

#include <memory>
#include <string>

namespace model {
class Model;
}
namespace platform::runtime {
struct DeviceInfo;
}

namespace controller {

// Opens the desktop's mail composer for a support message whose body names the device.
class EmailController {
public:
    static constexpr const char* SUBJECT = "Velloran Feedback/Support";
    static constexpr const char* NO_MAIL_TEXT = "E-Mail client not available on this device.";
    static constexpr const char* TYPE_BELOW = "----- Please type below this line -----";
    static constexpr double RESULT_DELAY = 0.1;

    EmailController(model::Model& model, ControllerHub& cHub);

    // The purse panel's "Feedback/Support E-Mail".
    void emailCSClicked();

    // "[maker, platform and version, runtime version, operating system] " and a line feed, then
    // the line to type below and a line feed.
    static std::string body(const platform::runtime::DeviceInfo& device);

private:
    model::Model& _model;
    ControllerHub& _cHub;
    std::shared_ptr<char> _alive = std::make_shared<char>(0);
};

} // namespace controller
