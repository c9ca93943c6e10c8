#pragma once

#include "view/sceneAlert/SceneBaseAlertPanel.h"

#include <cstdint>

namespace events {
class Event;
}
namespace kestrin::bundles {
class Bundle;
}

namespace view::sceneAlert {

// The player's purse: the player panel (level, progress and the purse's actions), the
// diamond-to-gold conversion with its "-" and "+", and the confirmation of each free offer.
class ScenePurseAlertPanel : public SceneBaseAlertPanel {
public:
    static constexpr const char* CONVERT_BUTTON = "button convert";
    static constexpr const char* MINUS_BUTTON = "button minus";
    static constexpr const char* PLUS_BUTTON = "button plus";
    static constexpr const char* AMOUNT_TEXT = "convertAmountText";
    static constexpr const char* AMOUNT_COLOUR = "#630b0b";
    static constexpr const char* AMOUNT_FONT = "Kepler Std Semibold";
    // The edition without an offers menu.
    static constexpr const char* NO_OFFERS_PARTNER = "quarlin";

    ScenePurseAlertPanel(model::Model& model, controller::ControllerHub& cHub);

    int convertAmount() const { return _convertAmount; }
    // The conversion dialog's amount; none while another dialog shows.
    platform::display::TextField* amountText() const;

protected:
    void buttonDo(SceneButton& button) override;

private:
    void showCashierAlert();
    void convertDiamondsAlert();
    void showConfirmSpecialPurchaseAlert(const events::Event& event);
    void showAmount();
    // An orange or grey pool button at a share of the free width, at a share of the height.
    SceneButton* addButton(const std::string& name, const std::string& caption, double widthShare, double fontSize,
                           double place, double yShare, bool grey, SceneButton::ClickFunction clickFunc,
                           std::any data = {}, bool clearOnClick = true);

    std::int32_t _convertAmount = 1;
};

} // namespace view::sceneAlert
