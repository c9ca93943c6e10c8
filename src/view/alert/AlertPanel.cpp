/*
 * Turns a failed load into a visible alert: the listener builds a fresh box, writes the error text
 * into its message field and lays the dimmer under it.
 */
#include "view/alert/AlertPanel.h"

#include "events/CoreEvent.h"
#include "lib/content/MessageLib.h"
#include "platform/display/TextField.h"
#include "view/elements/ClassicArt.h"

namespace view::alert {

AlertPanel::AlertPanel(model::Model& model, controller::ControllerHub& cHub) : BaseAlertPanel(model, cHub) {
    setName("AlertPanel");
    _cHub.addEventListener(
        events::CoreEvent::LOAD_FAIL,
        [this](const events::Event& e) {
            // An event of another type still raises the alert, with an empty error message.
            const auto* fail = dynamic_cast<const events::CoreEvent*>(&e);
            showLoadFail(fail ? fail->errorMessage() : std::string());
        },
        lifeToken());
}

void AlertPanel::showLoadFail(const std::string& errorMessage) {
    standardSetup();
    if (auto* text = dynamic_cast<platform::display::TextField*>(
            _alertBox->getChildByName(elements::ClassicArt::MESSAGE_TEXT)))
        text->setText(lib::content::MessageLib::getSimpleTextErrorDialog(errorMessage));
    // Comes after standardSetup, which clears the panel first and would take away a dimmer added
    // before it.
    addMouseBlocker();
}

std::string AlertPanel::messageHtml() const {
    if (!_alertBox) return {};
    const auto* text =
        dynamic_cast<const platform::display::TextField*>(_alertBox->getChildByName(elements::ClassicArt::MESSAGE_TEXT));
    // Also empty when the box has no text field of that name.
    return text ? text->text() : std::string();
}

} // namespace view::alert
