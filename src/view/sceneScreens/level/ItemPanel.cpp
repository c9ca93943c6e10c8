/*
 * Lays out the item slots on a scaled bar and keeps them in step with the player's effect list.
 * Reaching the stage builds bar and icons once and ends in a first refresh; later refreshes assign
 * items to slots anew, so a slot's item can change. Touches come back through onIconTouch, which
 * finds the icon's rest height by its index: _icons and _iconRestY have to stay parallel.
 */
#include "view/sceneScreens/level/ItemPanel.h"

#include "controller/MainController.h"
#include "kestrin/GameState.h"
#include "kestrin/effects/Effect.h"
#include "kestrin/items/Item.h"
#include "kestrin/players/Player.h"
#include "lib/AssetsLib.h"
#include "platform/display/Image.h"
#include "platform/display/TouchEvent.h"
#include "view/elements/Textures.h"
#include "view/sceneScreens/level/ItemPanelSprite.h"

#include <algorithm>
#include <cmath>

namespace view::sceneScreens::level {

using kestrin::effects::Effect;
using platform::display::Image;
using platform::display::TouchEvent;
using platform::display::TouchPhase;

ItemPanel::ItemPanel(model::Model& model, controller::ControllerHub& cHub, int height)
    : _model(model), _cHub(cHub), _height(height) {
    setName("ItemPanel");
    addEventListener(platform::display::Event::ADDED_TO_STAGE, [this](platform::display::Event&) { build(); });
}

ItemPanel::~ItemPanel() = default;

void ItemPanel::build() {
    if (_built || _clearedUp) return;
    _built = true;
    _bar = addChild(std::make_unique<Image>(elements::Textures::getOrBlank(lib::AssetsLib::PERMANENT, BAR_TEXTURE)));
    if (_bar->texture()->height() > 0) _bar->setScale(_height / _bar->texture()->height());
    _bar->setTouchable(false);
    // Taken after the scaling: icon size and origin are shares of the bar as drawn.
    const double barWidth = _bar->width();
    const double barHeight = _bar->height();
    const int iconWidth = static_cast<int>(std::lround(ICON_OF_BAR_WIDTH * barWidth));
    const double originX = std::round(_bar->x() + ORIGIN_X_OF_BAR_WIDTH * barWidth);
    const double originY = std::round(_bar->y() + ORIGIN_Y_OF_BAR_HEIGHT * barHeight);
    for (int i = 0; i < NUM_SLOTS; ++i) {
        auto* icon = addChild(std::make_unique<ItemPanelSprite>(iconWidth));
        icon->alignPivotToCenter();
        // Slot 7 stands in the second row, column 2: two icon widths right of the origin and
        // 1.0745 icon widths below it.
        const int column = i % SLOTS_PER_ROW;
        const double x = std::round(originX + column * iconWidth);
        const double y = i < SLOTS_PER_ROW ? originY : std::round(originY + ROW_STEP_OF_ICON * iconWidth);
        icon->setPosition(x, y);
        _icons.push_back(icon);
        _iconRestY.push_back(y);
    }
    refresh();
}

void ItemPanel::refresh() {
    if (!_built || _clearedUp) return;
    // The items in play, each once, in the order their first effect stands in the list.
    std::vector<const kestrin::items::Item*> items;
    for (const auto& effect : kestrin::GameState::instance().player().effectList()) {
        const kestrin::items::Item* item = effect ? effect->item() : nullptr;
        // An item with three effects in the list would turn up three times; the search keeps the
        // first. Items past the tenth get no slot.
        if (item && std::find(items.begin(), items.end(), item) == items.end()) items.push_back(item);
    }
    for (std::size_t i = 0; i < _icons.size(); ++i) {
        ItemPanelSprite* icon = _icons[i];
        const kestrin::items::Item* item = i < items.size() ? items[i] : nullptr;
        int available = 0, active = 0, used = 0;
        if (item) {
            for (const auto& effect : item->effects()) {
                if (effect->status() == Effect::AVAILABLE) ++available;
                if (effect->status() == Effect::ACTIVE) ++active;
                if (effect->status() == Effect::USED) ++used;
            }
        }
        // The old listener goes before a new one is added, so a tap is reported once, and an icon
        // caught mid-press returns to its rest height.
        icon->removeEventListeners(TouchEvent::TOUCH);
        icon->setY(_iconRestY[i]);
        if (item) icon->addTouchListener([this, icon](TouchEvent& e) { onIconTouch(e, *icon); });
        icon->update(item, available, active, used);
    }
}

void ItemPanel::onIconTouch(TouchEvent& event, ItemPanelSprite& icon) {
    // After clearUp the list is empty, so a late touch finds no icon and stops here.
    const auto it = std::find(_icons.begin(), _icons.end(), &icon);
    if (it == _icons.end()) return;
    const double restY = _iconRestY[static_cast<std::size_t>(it - _icons.begin())];
    if (event.getTouch(icon, TouchPhase::BEGAN)) {
        // Measured from the stored rest height, so repeated presses do not add up: an icon 80 high
        // sinks by 2.
        icon.setY(restY + PRESS_DEPTH * icon.height());
    } else if (event.getTouch(icon, TouchPhase::ENDED)) {
        icon.setY(restY);
        if (const kestrin::items::Item* item = icon.item()) _cHub.mainController().itemIconClicked(item);
    }
}

// Compares names, not pointers, so another object for the same item finds the icon too.
ItemPanelSprite* ItemPanel::getIcon(const kestrin::items::Item& item) const {
    for (ItemPanelSprite* icon : _icons)
        if (icon->item() && icon->item()->name() == item.name()) return icon;
    return nullptr;
}

void ItemPanel::clearUp() {
    if (_clearedUp) return;
    _clearedUp = true;
    for (ItemPanelSprite* icon : _icons) {
        icon->clearUp();
        icon->removeEventListeners();
        removeChild(icon);
    }
    _icons.clear();
    _iconRestY.clear();
    removeChildren();
    _bar = nullptr;
}

} // namespace view::sceneScreens::level
