#pragma once

#include "controller/ControllerHub.h"
#include "platform/display/Sprite.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace model {
class Model;
}
namespace platform::display {
class Quad;
class QuadBatch;
class TextField;
}
namespace platform::tween {
class Tween;
}

namespace view::sceneScreens::inventory {

// The weight scale of the packing screen: a bar for each packed item, stacked from the bottom
// in slot order, on a scale with a red line at the weight limit. While the load is over the
// limit the panel flashes red. It takes no touch.
class WeightFrame : public platform::display::Sprite {
public:
    // The bar colours by crate slot; the ninth and tenth slots, shown to players who may own
    // them, take the last two.
    static constexpr std::array<std::uint32_t, 10> SHADES = {0x000000, 0x222222, 0x444444, 0x666666, 0x888888,
                                                             0xAAAAAA, 0xCCCCCC, 0xEEEEEE, 0x555555, 0x999999};
    static constexpr std::uint32_t WARNING_COLOUR = 0xDD0000;
    static constexpr double BAR_ALPHA = 0.75;
    static constexpr double BAR_SECONDS = 0.4;
    static constexpr double FLASH_ALPHA = 0.5;
    static constexpr double FLASH_SECONDS = 0.3;
    static constexpr int MIN_DIVISIONS = 5;

    WeightFrame(model::Model& model, controller::ControllerHub& cHub, int panelWidth, int panelHeight,
                int titleBarHeight);
    ~WeightFrame() override;

    void clearUp();

    // The scale for a weight limit: the divisions, and the pixels a weight point takes.
    static int divisions(int maxWeight);
    static int pixelsPerPoint(int panelHeight, int maxWeight);

    const std::vector<platform::display::Quad*>& bars() const { return _bars; }
    platform::display::Quad* warning() const { return _warning; }
    platform::display::Quad* maxLine() const { return _maxLine; }
    platform::display::TextField* maxText() const { return _maxText; }
    platform::display::QuadBatch* ticks() const { return _ticks; }
    bool isFlashing() const { return _flash != nullptr; }

private:
    void build();
    void refreshItems();
    void flashRedLight();
    void stopFlashing();

    model::Model& _model;
    controller::ControllerHub& _cHub;
    int _panelWidth;
    int _panelHeight;
    int _titleBarHeight;
    bool _built = false;
    bool _clearedUp = false;
    platform::display::Quad* _warning = nullptr;
    std::vector<platform::display::Quad*> _bars;
    platform::display::QuadBatch* _ticks = nullptr;
    platform::display::Quad* _maxLine = nullptr;
    platform::display::TextField* _maxText = nullptr;
    std::shared_ptr<platform::tween::Tween> _flash;
    std::vector<controller::ControllerHub::ListenerId> _hubListeners;
};

} // namespace view::sceneScreens::inventory
