/*
 * Stacks item layers between the button's background and its label and redraws them for whichever
 * item is on offer. altButtonSetup creates the layers once; updateItem later changes only their
 * textures, visibility and the label's colour. setSizes records rest positions for the item
 * picture and the plate, and onTouch sinks the layers from those positions and puts them back.
 */
#include "view/elements/sceneButton/SceneInventoryButton.h"

#include "kestrin/items/Item.h"
#include "lib/AssetsLib.h"
#include "platform/display/TextField.h"
#include "view/elements/Textures.h"

#include <cmath>

namespace view::elements::sceneButton {

using platform::display::Image;
using platform::display::TouchEvent;
using platform::display::TouchPhase;

namespace {
constexpr double ITEM_OF_WIDTH = 0.95;
constexpr double PLATE_OF_WIDTH = 0.75;
constexpr double PLATE_LEFT_OF_WIDTH = 0.125;
constexpr double PLATE_TOP_OF_HEIGHT = 0.75;
constexpr double LABEL_HEIGHT_OF_HEIGHT = 0.4;
constexpr double LABEL_SHIFT_OF_WIDTH = 0.06;
constexpr double LABEL_TOP_OF_HEIGHT = 0.66;
constexpr const char* TINT = "item_base-color";
constexpr const char* DURABLE_TINT = "item_base-color2";
constexpr const char* BADGE = "item_base-new";
constexpr const char* PLATE = "item-buy-base";
constexpr const char* DIAMOND_PLATE = "item-buy-base-diamond";
} // namespace

Image* SceneInventoryButton::addLayer(const std::string& textureName) {
    return addChild(std::make_unique<Image>(Textures::getOrBlank(lib::AssetsLib::PERMANENT, textureName)));
}

void SceneInventoryButton::altButtonSetup(const std::string& upTexture, const std::string& downTexture,
                                          const std::string& itemTexture, const std::string& name, int x, int y,
                                          const std::string& labelText, double width, const std::string& fontName,
                                          int fontSize, std::uint32_t labelColour, ClickFunction clickFunc,
                                          std::any data, bool clearOnClick) {
    buttonSetup(upTexture, downTexture, name, x, y, labelText, width, fontName, fontSize, labelColour,
                std::move(clickFunc), std::move(data), clearOnClick, 0, 0);
    // Bottom to top above the background, with the label lifted on top again.
    std::unique_ptr<platform::display::DisplayObject> label = removeChild(_topText);
    _tint = addLayer(TINT);
    _tintTexture = TINT;
    // Tint and badge stay hidden until updateItem decides on them, and being untouchable they
    // don't catch touches meant for the button.
    _tint->setVisible(false);
    _tint->setTouchable(false);
    _itemImage = addLayer(itemTexture);
    _badge = addLayer(BADGE);
    _badge->setVisible(false);
    _badge->setTouchable(false);
    _plate = addLayer(PLATE);
    _plateTexture = PLATE;
    if (label) _topText = addChild(std::unique_ptr<platform::display::TextField>(
                   static_cast<platform::display::TextField*>(label.release())));
    // The layout inside buttonSetup ran while the layer pointers were still null, so only now are
    // the layers sized.
    setSizes();
}

void SceneInventoryButton::setSizes() {
    // The base layout resets the label's x on each call; without that, the shift added below would
    // build up with every layout.
    SceneButton::setSizes();
    if (!_bg) return;
    const double bw = _bg->width();
    const double bh = _bg->height();
    if (_topText) {
        _topText->setHeight(LABEL_HEIGHT_OF_HEIGHT * bh);
        // A box width of 80 shifts the label right by round(4.8) = 5. For a background 90 high at
        // y 0, the label's top is floor(59.4) = 59 and the plate's is 67.5.
        _topText->setX(_topText->x() + std::round(LABEL_SHIFT_OF_WIDTH * _topText->boxWidth()));
        _textDefaultY = std::ceil(_bg->y() + std::floor(LABEL_TOP_OF_HEIGHT * bh));
        _topText->setY(_textDefaultY);
    }
    if (_itemImage) {
        _itemImage->setScale(ITEM_OF_WIDTH * bw / _itemImage->texture()->width());
        _itemImage->setPivotX(_itemImage->texture()->width() / 2);
        _itemImage->setPivotY(_itemImage->texture()->height() / 2);
        _itemImage->setPosition(bw / 2, _bg->y() + bh / 2);
        _itemDefaultY = _itemImage->y();
    }
    if (_plate) {
        // Margins of 0.125 on either side of a 0.75 wide plate centre it across the background.
        _plate->setScale(PLATE_OF_WIDTH * bw / _plate->texture()->width());
        _plate->setPosition(PLATE_LEFT_OF_WIDTH * bw, _bg->y() + PLATE_TOP_OF_HEIGHT * bh);
        _plateDefaultY = _plate->y();
    }
    for (Image* layer : {_tint, _badge})
        if (layer) layer->setScale(bw / layer->texture()->width());
}

void SceneInventoryButton::onTouch(TouchEvent& event) {
    SceneButton::onTouch(event);
    if (!_bg) return;
    // The layers use the same depth as the label but without its rounding: 1.8 for a height of 90.
    // The tint does not move.
    const double depth = PRESS_DEPTH_OF_HEIGHT * _bg->height();
    if (event.getTouch(*this, TouchPhase::BEGAN)) {
        if (_itemImage) _itemImage->setY(_itemDefaultY + depth);
        if (_badge) _badge->setY(depth);
        if (_plate) _plate->setY(_plateDefaultY + depth);
    } else if (event.getTouch(*this, TouchPhase::ENDED)) {
        if (_itemImage) _itemImage->setY(_itemDefaultY);
        if (_badge) _badge->setY(0);
        if (_plate) _plate->setY(_plateDefaultY);
    }
}

void SceneInventoryButton::updateItem(std::any data, const std::string& itemTexture, bool canAfford, bool isNew) {
    // Copies rather than moves, because data is read again below; the local copy also keeps a
    // shared item alive until the method returns.
    setData(data);
    const kestrin::items::Item* item = nullptr;
    // any_cast matches the exact type, so a non-const Item pointer or a shared pointer to const
    // Item is not recognised. With no item, the plain plate is used and the tint is hidden.
    if (const auto* held = std::any_cast<const kestrin::items::Item*>(&data)) item = *held;
    if (const auto* shared = std::any_cast<std::shared_ptr<kestrin::items::Item>>(&data)) item = shared->get();
    if (_itemImage)
        if (auto picture = texture(itemTexture)) _itemImage->setTexture(std::move(picture));
    _plateTexture = item && item->cost().diamonds() > 0 ? DIAMOND_PLATE : PLATE;
    if (_plate) _plate->setTexture(Textures::getOrBlank(lib::AssetsLib::PERMANENT, _plateTexture));
    if (_topText) {
        auto format = _topText->format();
        // Only the colour tells whether the item is affordable; the button stays touchable either
        // way.
        format.colour = canAfford ? AFFORDABLE_COLOUR : UNAFFORDABLE_COLOUR;
        _topText->setFormat(format);
    }
    const bool tinted = item && (item->durable() || item->lightweight());
    // Durable wins when an item is both durable and lightweight. An item that is neither still
    // records the plain tint's name, but the layer is hidden.
    _tintTexture = item && item->durable() ? DURABLE_TINT : TINT;
    if (_tint) {
        _tint->setTexture(Textures::getOrBlank(lib::AssetsLib::PERMANENT, _tintTexture));
        _tint->setVisible(tinted);
    }
    if (_badge) _badge->setVisible(isNew);
}

void SceneInventoryButton::clearUp() {
    SceneButton::clearUp();
    // All four layers were children that the base has just removed; null makes later layout, touch
    // and update calls skip them.
    _tint = _itemImage = _badge = _plate = nullptr;
}

} // namespace view::elements::sceneButton
