#pragma once

#include "controller/ControllerHub.h"
#include "platform/display/Sprite.h"

#include <memory>
#include <vector>

namespace platform::display {
class Image;
class TextField;
class TouchEvent;
}
namespace platform::tween {
class DelayedCall;
}
namespace kestrin::items {
class Item;
}
namespace model {
class Model;
}
namespace view::elements::sceneButton {
class SceneButton;
}

namespace view::sceneScreens::level {

class EffectPanelSprite;

// The panel that slides up above the item bar for one item: its name, up to three effect
// icons (a tap on an available one uses it), a line telling why none can be used, and a help
// button that opens the item's information.
class EffectsPanel : public platform::display::Sprite {
public:
    static constexpr int NUM_ICONS = 3;
    static constexpr const char* BACKGROUND_TEXTURE = "effects-base";
    static constexpr const char* HELP_BUTTON = "help";
    static constexpr const char* HELP_UP_TEXTURE = "btn-effect-info";
    static constexpr const char* HELP_DOWN_TEXTURE = "btn-effect-info-down";
    static constexpr const char* TEXT_FONT = "Heuristica Regular";
    static constexpr const char* NOT_FOUND_TEXT = "Item not yet found! Look inside crates.";
    static constexpr const char* ALL_USED_OR_ACTIVE_TEXT = "All effects used or active!";
    static constexpr const char* ALL_USED_TEXT = "All effects used!";
    static constexpr const char* LITE_SUFFIX = " Lite";
    static constexpr double HELP_CLICK_DELAY = 0.1;

    EffectsPanel(model::Model& model, controller::ControllerHub& cHub, int width);
    ~EffectsPanel() override;

    // Redraws the panel for an item.
    void refresh(const kestrin::items::Item* item);
    const kestrin::items::Item* item() const { return _item; }
    void clearUp();

    const std::vector<EffectPanelSprite*>& icons() const { return _icons; }
    platform::display::TextField* nameText() const { return _nameText; }
    platform::display::TextField* stateText() const { return _stateText; }
    elements::sceneButton::SceneButton* helpButton() const { return _helpButton; }
    platform::display::Image* background() const { return _bg; }

private:
    void build();
    void onIconTouch(platform::display::TouchEvent& event, EffectPanelSprite& icon);
    void onHelpTouch(platform::display::TouchEvent& event);

    model::Model& _model;
    controller::ControllerHub& _cHub;
    int _width;
    platform::display::Image* _bg = nullptr;
    platform::display::TextField* _nameText = nullptr;
    platform::display::TextField* _stateText = nullptr;
    elements::sceneButton::SceneButton* _helpButton = nullptr;
    std::vector<EffectPanelSprite*> _icons;
    const kestrin::items::Item* _item = nullptr;
    std::vector<std::shared_ptr<platform::tween::DelayedCall>> _pendingHelp;
    bool _built = false;
    bool _clearedUp = false;
};

} // namespace view::sceneScreens::level
