#pragma once

#include "controller/ControllerHub.h"
#include "platform/display/Sprite.h"

#include <vector>

namespace platform::display {
class Image;
}
namespace kestrin::items {
class Item;
}
namespace model {
class Model;
}

namespace view::sceneScreens::level {

class ItemPanelSprite;

// The bar of item icons under the level screen: up to ten items whose effects are in play this
// stage, in two rows of five. A tap on an icon asks the main controller to open that item's
// effects panel. The icons are built once and redrawn in place.
class ItemPanel : public platform::display::Sprite {
public:
    static constexpr int NUM_SLOTS = 10;
    static constexpr int SLOTS_PER_ROW = 5;
    static constexpr const char* BAR_TEXTURE = "items";
    static constexpr double ICON_OF_BAR_WIDTH = 0.17;
    static constexpr double ORIGIN_X_OF_BAR_WIDTH = 0.16;
    static constexpr double ORIGIN_Y_OF_BAR_HEIGHT = 0.26;
    static constexpr double ROW_STEP_OF_ICON = 1.0745;
    // How far an icon sinks while pressed, as a share of its height.
    static constexpr double PRESS_DEPTH = 0.025;

    ItemPanel(model::Model& model, controller::ControllerHub& cHub, int height);
    ~ItemPanel() override;

    // Redraws the ten icons from the effect statuses of the game in play.
    void refresh();
    // The first icon, in slot order, showing an item of the same name; none without one.
    ItemPanelSprite* getIcon(const kestrin::items::Item& item) const;
    void clearUp();

    const std::vector<ItemPanelSprite*>& icons() const { return _icons; }
    platform::display::Image* bar() const { return _bar; }

private:
    void build();
    void onIconTouch(platform::display::TouchEvent& event, ItemPanelSprite& icon);

    model::Model& _model;
    controller::ControllerHub& _cHub;
    int _height;
    platform::display::Image* _bar = nullptr;
    std::vector<ItemPanelSprite*> _icons;
    std::vector<double> _iconRestY;
    bool _built = false;
    bool _clearedUp = false;
};

} // namespace view::sceneScreens::level
