#pragma once

#include "view/alert/BaseAlertPanel.h"

#include <string>

namespace view::alert {

// The one classic alert of the app: on "load fail" it shows the message centred over the
// dimmer, with no button, until the next "hide alerts". Start-up stops on it.
class AlertPanel : public BaseAlertPanel {
public:
    AlertPanel(model::Model& model, controller::ControllerHub& cHub);

    // The HTML the message box shows, empty while nothing shows.
    std::string messageHtml() const;

private:
    void showLoadFail(const std::string& errorMessage);
};

} // namespace view::alert
