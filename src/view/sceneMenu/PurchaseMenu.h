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
namespace kestrin::bundles {
class Bundle;
}
namespace platform::display {
class Image;
class Quad;
class TouchEvent;
}
namespace platform::scroll {
class Scroller;
}
namespace platform::tween {
class Tween;
}
namespace view::elements::offers {
class MenuSprite;
}

namespace view::sceneMenu {

// The offers menu: a full-screen layer that lists the free offers not yet taken as tiles in
// a strip that scrolls sideways. The tiles arrive one by one behind a spinner; a tap on one
// asks for its confirmation, and the close cross slides the menu away.
class PurchaseMenu : public platform::display::Sprite {
public:
    static constexpr double SCROLL_DISTANCE_OF_STAGE = 0.025;
    static constexpr double BACKDROP_ALPHA = 0.7;
    static constexpr double TILE_INTERVAL = 0.1;
    static constexpr double TILE_GAP = 1.02;
    static constexpr double TAP_DELAY = 0.1;
    static constexpr double TAP_DIP = 0.02;
    static constexpr double TAP_DIP_SECONDS = 0.05;
    static constexpr double SPINNER_OF_STAGE = 0.3;
    static constexpr double SPINNER_TURN_SECONDS = 0.5;
    static constexpr double CROSS_OF_TOP_BAR = 0.9;
    static constexpr std::int64_t ONE_DAY_MS = 86400000;
    static constexpr const char* SPINNER = "ajaxanim";
    static constexpr const char* CROSS = "store-close";
    static constexpr const char* PRICE = "Free";
    static constexpr const char* RATE_THIS_APP = "special001";
    static constexpr const char* GET_SLOTS = "special002";
    static constexpr const char* SIGN_IN = "special003";
    static constexpr const char* INVITE_FRIENDS = "special004";

    PurchaseMenu(model::Model& model, controller::ControllerHub& cHub);
    ~PurchaseMenu() override;

    // Releases everything and stops every pending step: tiles still to come, a tile's action,
    // a glide. Safe to call twice.
    void clearUp();

    // The offers the menu lists now, in their order.
    static std::vector<const kestrin::bundles::Bundle*> chooseOffers(const model::Model& model);

    int rowCount() const { return _rowCount; }
    int itemsTotalWidth() const { return _itemsTotalWidth; }
    int scrollPosX() const { return _scrollPosX; }
    bool isSetUp() const { return _setUp; }
    const std::vector<elements::offers::MenuSprite*>& menuSprites() const { return _menuSprites; }
    platform::display::Image* spinner() const { return _wait; }
    platform::display::Image* cross() const { return _cross; }
    platform::display::Sprite* strip() const { return _container; }
    platform::scroll::Scroller* scroller() const { return _scroller.get(); }

private:
    void showGFX();
    void addMenuItem(std::size_t index);
    void setupComplete();
    int onScrollItems(int step);
    void onItemTouch(platform::display::TouchEvent& event, elements::offers::MenuSprite& tile);
    void doSpecialAction(const kestrin::bundles::Bundle& bundle);
    void onTouchCross(platform::display::TouchEvent& event);

    model::Model& _model;
    controller::ControllerHub& _cHub;
    bool _built = false;
    bool _clearedUp = false;
    bool _setUp = false;
    int _containerHeight = 0;
    int _rowCount = 1;
    platform::display::Quad* _bgQuad = nullptr;
    platform::display::Image* _wait = nullptr;
    std::shared_ptr<platform::tween::Tween> _spin;
    platform::display::Image* _cross = nullptr;
    platform::display::Sprite* _container = nullptr;
    // Tiles made at opening, each added to the strip in its turn.
    std::vector<std::unique_ptr<elements::offers::MenuSprite>> _waiting;
    std::vector<elements::offers::MenuSprite*> _menuSprites;
    int _tileWidth = 0;
    int _rowHeight = 0;
    int _itemsTotalWidth = 0;
    int _scrollPosX = 0;
    std::unique_ptr<platform::scroll::Scroller> _scroller;
};

} // namespace view::sceneMenu
