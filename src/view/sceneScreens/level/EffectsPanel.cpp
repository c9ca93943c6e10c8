/*
 * Draws one item's effects panel and turns taps on it into main controller calls. The children are
 * built once, when the panel first reaches the stage, and refresh then redraws them in place for
 * whichever item is passed; before that, or after clearUp, refresh does nothing. An available
 * effect's icon reports its tap at once, while the help button goes through a short delayed call
 * kept in _pendingHelp, so that clearUp and the destructor can kill it.
 */
#include "view/sceneScreens/level/EffectsPanel.h"

#include "controller/MainController.h"
#include "kestrin/effects/Effect.h"
#include "kestrin/items/Item.h"
#include "lib/AssetsLib.h"
#include "platform/display/Image.h"
#include "platform/display/TextField.h"
#include "platform/display/TouchEvent.h"
#include "platform/tween/Clock.h"
#include "view/elements/Textures.h"
#include "view/elements/sceneButton/SceneButton.h"
#include "view/sceneScreens/level/EffectPanelSprite.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace view::sceneScreens::level {

using elements::sceneButton::SceneButton;
using kestrin::effects::Effect;
using platform::display::Image;
using platform::display::TextField;
using platform::display::TouchEvent;
using platform::display::TouchPhase;
using platform::text::HAlign;
using platform::text::TextFormat;
using platform::text::VAlign;

namespace {

constexpr double NAME_WIDTH = 0.7, NAME_HEIGHT = 0.2, NAME_X = 0.01, NAME_Y = 0.015, NAME_SIZE = 0.14;
constexpr double STATE_WIDTH = 0.7, STATE_HEIGHT = 0.7, STATE_X = 0.03, STATE_Y = 0.25, STATE_SIZE = 0.2;
constexpr double HELP_WIDTH = 0.225, HELP_RIGHT_INSET = 0.05, HELP_TOP = 0.125;
constexpr double ICON_WIDTH = 0.2, ICON_FIRST_X = 0.15, ICON_STEP = 1.15, ICON_Y = 0.625;
constexpr std::uint32_t WHITE = 0xFFFFFF;

// Converts byte by byte; the unsigned char parameter matters because std::toupper is undefined for
// negative values other than EOF.
std::string upperCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

} // namespace

EffectsPanel::EffectsPanel(model::Model& model, controller::ControllerHub& cHub, int width)
    : _model(model), _cHub(cHub), _width(width) {
    setName("EffectsPanel");
    addEventListener(platform::display::Event::ADDED_TO_STAGE, [this](platform::display::Event&) { build(); });
}

EffectsPanel::~EffectsPanel() {
    for (auto& call : _pendingHelp) call->kill();
}

void EffectsPanel::build() {
    if (_built || _clearedUp) return;
    _built = true;
    _bg = addChild(
        std::make_unique<Image>(elements::Textures::getOrBlank(lib::AssetsLib::PERMANENT, BACKGROUND_TEXTURE)));
    if (_bg->texture()->width() > 0) _bg->setScale(_width / _bg->texture()->width());
    // Read after the scaling, so the sizes and positions below are shares of the panel as drawn,
    // not of the texture.
    const int wb = static_cast<int>(_bg->width());
    const int hb = static_cast<int>(_bg->height());

    TextFormat nameFormat{TEXT_FONT, NAME_SIZE * hb, WHITE, true, HAlign::CENTER, VAlign::CENTER};
    _nameText = addChild(std::make_unique<TextField>(NAME_WIDTH * wb, NAME_HEIGHT * hb, "", nameFormat));
    _nameText->setPosition(std::round(NAME_X * wb), std::round(NAME_Y * wb));
    _nameText->setTouchable(false);
    TextFormat stateFormat{TEXT_FONT, STATE_SIZE * hb, WHITE, false, HAlign::CENTER, VAlign::CENTER};
    _stateText = addChild(std::make_unique<TextField>(STATE_WIDTH * wb, STATE_HEIGHT * hb, "", stateFormat));
    _stateText->setPosition(std::round(STATE_X * wb), std::round(STATE_Y * hb));
    _stateText->setTouchable(false);
    _stateText->setVisible(false);

    auto help = std::make_unique<SceneButton>(SceneButton::BUTTON_TYPE_NORMAL);
    help->buttonSetup(HELP_UP_TEXTURE, HELP_DOWN_TEXTURE, HELP_BUTTON, 0, 0, "", HELP_WIDTH * wb);
    _helpButton = addChild(std::move(help));
    _helpButton->setPosition(wb - std::round(HELP_RIGHT_INSET * hb) - _helpButton->width(), std::round(HELP_TOP * hb));
    _helpButton->addTouchListener([this](TouchEvent& e) { onHelpTouch(e); });

    const int iconWidth = static_cast<int>(std::lround(ICON_WIDTH * wb));
    for (int i = 0; i < NUM_ICONS; ++i) {
        auto* icon = addChild(std::make_unique<EffectPanelSprite>(iconWidth));
        icon->alignPivotToCenter();
        // With the panel 400 wide an icon is 80 wide, and the icon centres lie at 60, 152 and 244:
        // ICON_STEP counts in icon widths.
        icon->setPosition(std::round(ICON_FIRST_X * wb) + i * ICON_STEP * iconWidth, std::round(ICON_Y * hb));
        icon->setVisible(false);
        _icons.push_back(icon);
    }
}

void EffectsPanel::refresh(const kestrin::items::Item* item) {
    if (!_built || _clearedUp) return;
    _item = item;
    _helpButton->setData(item);
    _nameText->setText(item ? upperCase(item->displayName() + (item->lightweight() ? LITE_SUFFIX : "")) : "");
    int total = 0, hidden = 0, active = 0, used = 0;
    // Walks the slots, not the effects: a fourth effect would be neither drawn nor counted, and
    // slots past the last effect, or without an item, are hidden.
    for (std::size_t i = 0; i < _icons.size(); ++i) {
        EffectPanelSprite* icon = _icons[i];
        // Cleared first, or each redraw of an available effect would add another listener and one
        // tap would be sent several times.
        icon->removeEventListeners(TouchEvent::TOUCH);
        if (!item || i >= item->effects().size()) {
            icon->setVisible(false);
            continue;
        }
        const kestrin::effects::EffectPtr& effect = item->effects()[i];
        icon->setVisible(true);
        ++total;
        switch (effect->status()) {
        case Effect::HIDDEN: ++hidden; break;
        case Effect::ACTIVE: ++active; break;
        case Effect::USED: ++used; break;
        case Effect::AVAILABLE:
            icon->addTouchListener([this, icon](TouchEvent& e) { onIconTouch(e, *icon); });
            break;
        default: break;
        }
        icon->update(effect);
    }
    _stateText->setVisible(false);
    if (hidden > 0) {
        _stateText->setText(NOT_FOUND_TEXT);
        _stateText->setVisible(true);
    }
    // Three shown effects with two used and one active give the used-or-active text, three used
    // ones the other. One hidden effect keeps the sum below the total, so the not-found text above
    // is never overwritten.
    if (total > 0 && used + active == total) {
        _stateText->setText(active > 0 ? ALL_USED_OR_ACTIVE_TEXT : ALL_USED_TEXT);
        _stateText->setVisible(true);
    }
}

void EffectsPanel::onIconTouch(TouchEvent& event, EffectPanelSprite& icon) {
    if (!event.getTouch(icon, TouchPhase::ENDED)) return;
    // The effect is copied: the call may redraw this panel.
    const kestrin::effects::EffectPtr effect = icon.effect();
    if (effect) _cHub.mainController().effectClicked(effect);
}

void EffectsPanel::onHelpTouch(TouchEvent& event) {
    if (!event.getTouch(*_helpButton, TouchPhase::ENDED)) return;
    // Finished and killed calls are dropped at each tap, which keeps the list short.
    std::erase_if(_pendingHelp, [](const auto& call) { return call->isComplete() || call->isKilled(); });
    // The call takes its own copy of the item pointer, so a refresh for another item within the
    // delay does not change what opens.
    const kestrin::items::Item* item = _item;
    controller::ControllerHub* hub = &_cHub;
    _pendingHelp.push_back(platform::tween::Clock::main().delayedCall(
        HELP_CLICK_DELAY, [hub, item] { hub->mainController().effectPanelHelpClicked(item); }, _helpButton->lifeToken(),
        this));
}

// Kills the waiting help calls, detaches listeners and lets the children go, then nulls the
// pointers the accessors return. The null test on the help button covers a panel that never
// reached the stage.
void EffectsPanel::clearUp() {
    if (_clearedUp) return;
    _clearedUp = true;
    for (auto& call : _pendingHelp) call->kill();
    _pendingHelp.clear();
    for (EffectPanelSprite* icon : _icons) {
        icon->clearUp();
        icon->removeEventListeners();
        removeChild(icon);
    }
    _icons.clear();
    if (_helpButton) {
        _helpButton->removeEventListeners();
        _helpButton->clearUp();
    }
    removeChildren();
    _bg = nullptr;
    _nameText = _stateText = nullptr;
    _helpButton = nullptr;
    _item = nullptr;
}

} // namespace view::sceneScreens::level
