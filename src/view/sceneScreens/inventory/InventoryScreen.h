#pragma once

#include "view/sceneScreens/SceneBaseScreen.h"

#include <array>
#include <cstdint>

namespace platform::display {
class Image;
}
namespace platform::runtime {
class KeyboardEvent;
}

namespace view::sceneScreens::inventory {

class ClipBoard;
class CrateStack;
class WeightFrame;

// The shop and packing screen before each stage of an expedition: the item list on the left,
// the crate slots and the weight scale on the right, and "GO!" below them, which starts the
// stage and is off while the crates are too heavy. It has no animation of its own: both
// transitions complete through the base's handshake on the next frame.
class InventoryScreen : public SceneBaseScreen {
public:
    static constexpr const char* GO_BUTTON = "button go";
    static constexpr const char* GO_UP = "item-btn-go";
    static constexpr const char* GO_DOWN = "item-btn-go-down";
    static constexpr const char* GO_RED = "item-btn-go-red";
    static constexpr const char* GO_CAPTION = "GO!";
    static constexpr const char* EXIT_CAPTION = "Exit Shop";
    static constexpr const char* BACKGROUND = "inventory_bg";
    static constexpr const char* BORDER = "item-border";
    static constexpr double GO_FONT_OF_STAGE = 0.05;
    static constexpr double GO_CAPTION_DROP = 0.075;

    InventoryScreen(model::Model& model, controller::ControllerHub& cHub);
    ~InventoryScreen() override;

    void clearUp() override;

    ClipBoard* itemList() const { return _clipBoard; }
    CrateStack* crateStack() const { return _crateStack; }
    WeightFrame* weightFrame() const { return _weightFrame; }
    SceneButton* goButton() const { return _goButton; }

protected:
    void onAddedToStage() override;
    void refreshControls(const events::Event* event) override;
    void showButtons() override;
    // The hardware back key, and the space key: before the expedition's first stage, with
    // input free and no dialog up, they leave the expedition for the map.
    virtual void applicationKeyDown(platform::runtime::KeyboardEvent& event);

private:
    platform::display::Image* _bg = nullptr;
    ClipBoard* _clipBoard = nullptr;
    CrateStack* _crateStack = nullptr;
    WeightFrame* _weightFrame = nullptr;
    platform::display::Sprite* _startPanel = nullptr;
    SceneButton* _goButton = nullptr;
    std::vector<controller::ControllerHub::ListenerId> _listeners;
    bool _clearedUp = false;
};

} // namespace view::sceneScreens::inventory
