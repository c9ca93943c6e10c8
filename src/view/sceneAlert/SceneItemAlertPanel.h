#pragma once

#include "view/sceneAlert/SceneBaseAlertPanel.h"

#include <memory>

namespace kestrin::items {
class Item;
}

namespace view::sceneAlert {

// One item of the catalogue as a sheet: its picture, its description and up to three icons of
// its effects. In the shop it offers to buy the item, to sell one back and to cancel, and the
// buy and sell buttons switch themselves off with the reason as their caption; during a stage
// it only informs, with "OK".
class SceneItemAlertPanel : public SceneBaseAlertPanel {
public:
    static constexpr int EFFECT_ICONS = 3;
    static constexpr const char* BUY_BUTTON = "buy";
    static constexpr const char* SELL_BUTTON = "sell";
    static constexpr const char* CANCEL_BUTTON = "cancel";
    static constexpr const char* OK_BUTTON = "ok";
    static constexpr const char* PICTURE_NAME = "itemPicture";
    static constexpr const char* ICON_NAME = "effectIcon";

    SceneItemAlertPanel(model::Model& model, controller::ControllerHub& cHub);
    ~SceneItemAlertPanel() override;

    // "show shopping alert": the buy, sell and cancel sheet.
    void showShoppingAlert(const std::shared_ptr<kestrin::items::Item>& item);
    // "show item info": the same sheet with "OK" only.
    void showItemInfoAlert(const kestrin::items::Item& item);

private:
    void showSheet(const kestrin::items::Item& item);
    void addBuyButton(const std::shared_ptr<kestrin::items::Item>& item);
    void addSellButton(const std::shared_ptr<kestrin::items::Item>& item);

    std::vector<controller::ControllerHub::ListenerId> _listeners;
};

} // namespace view::sceneAlert
