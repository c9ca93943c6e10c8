#pragma once

#include "platform/display/Sprite.h"

#include <string>

namespace kestrin::bundles {
class Bundle;
}
namespace platform::display {
class Image;
class TextField;
}

namespace view::elements::offers {

class ContentsBox;

// One tile of the offers menu: the offer's title, its picture, the diamonds it gives and its
// price. The menu that holds it answers its taps.
class MenuSprite : public platform::display::Sprite {
public:
    static constexpr const char* TILE = "store-tile";
    static constexpr const char* REWARD_ICON = "diamond";
    static constexpr std::uint32_t PRICE_COLOUR = 0x1E8C1E;

    MenuSprite(int rowHeight, const kestrin::bundles::Bundle& bundle, const std::string& priceText);
    ~MenuSprite() override;

    const kestrin::bundles::Bundle& bundle() const { return _bundle; }
    int tileWidth() const { return _tileWidth; }
    int tileHeight() const { return _tileHeight; }
    platform::display::TextField* title() const { return _title; }
    platform::display::Image* picture() const { return _picture; }
    ContentsBox* reward() const { return _reward; }
    platform::display::TextField* price() const { return _price; }

    // Removes its listeners and its children.
    void clearUp();

private:
    const kestrin::bundles::Bundle& _bundle;
    int _tileWidth = 0;
    int _tileHeight = 0;
    platform::display::TextField* _title = nullptr;
    platform::display::Image* _picture = nullptr;
    ContentsBox* _reward = nullptr;
    platform::display::TextField* _price = nullptr;
};

} // namespace view::elements::offers
