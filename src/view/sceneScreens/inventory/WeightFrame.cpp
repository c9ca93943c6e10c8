/*
 * Draws the weight of the depot's items as a vertical stack of bars and keeps it in step with the
 * item slots. The first arrival on the stage creates the children from back to front, fills them
 * with a first refresh and subscribes to REFRESH_ITEMS, after which each such event restacks the
 * bars. Bars, ticks and limit line take their pixels per weight point from the same integer
 * division, so they share one scale. The raw child pointers are usable only between build and
 * clearUp, and a null _maxLine marks the time outside it.
 */
#include "view/sceneScreens/inventory/WeightFrame.h"

#include "events/GameEvent.h"
#include "kestrin/GameState.h"
#include "kestrin/items/Item.h"
#include "kestrin/players/Depot.h"
#include "kestrin/players/Player.h"
#include "lib/AssetsLib.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/QuadBatch.h"
#include "platform/display/TextField.h"
#include "platform/tween/Clock.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "view/elements/Textures.h"
#include "view/sceneScreens/inventory/CrateStack.h"

#include <algorithm>
#include <cmath>

namespace view::sceneScreens::inventory {

using platform::display::Image;
using platform::display::Quad;
using platform::tween::Clock;
using platform::tween::Property;

namespace {

constexpr const char* PAPER = "item-paper-bg-scale";
constexpr const char* TITLE_BAR = "items-nav-base-S";
constexpr const char* SCALE_ICON = "inventory-scale-icon";
constexpr double TITLE_BAR_OF_HEIGHT = 1.4;
constexpr double ICON_OF_WIDTH = 0.5;
constexpr double ICON_TOP_OF_BAR = 0.11;
// The scale reaches about half as far again as the limit, so an overload still shows above the red
// line: a limit of 10 gives 15 divisions.
constexpr double DIVISIONS_PER_POINT = 1.5;
constexpr int MAJOR_EVERY = 5;
constexpr double MAJOR_ALPHA = 0.9;
constexpr double MINOR_ALPHA = 0.7;
constexpr int MAX_LINE_HEIGHT = 2;
constexpr double MAX_FONT_OF_WIDTH = 0.366;

kestrin::players::Depot& depot() { return kestrin::GameState::instance().player().depot(); }

} // namespace

WeightFrame::WeightFrame(model::Model& model, controller::ControllerHub& cHub, int panelWidth, int panelHeight,
                         int titleBarHeight)
    : _model(model), _cHub(cHub), _panelWidth(panelWidth), _panelHeight(panelHeight), _titleBarHeight(titleBarHeight) {
    setName("WeightFrame");
    setTouchable(false);
    // A frame can join the stage more than once; the flags let it build a single time, and not
    // after clearUp.
    addEventListener(platform::display::Event::ADDED_TO_STAGE, [this](platform::display::Event&) {
        if (!_built && !_clearedUp) build();
    });
}

// Repeats the releases of clearUp for a frame destroyed without it; after clearUp the id list is
// empty and there is no flash left to kill.
WeightFrame::~WeightFrame() {
    stopFlashing();
    Clock::main().killOwnedBy(this);
    for (const auto id : _hubListeners) _cHub.removeEventListener(id);
}

// Rounds down, then applies the minimum: a limit of 7 gives 10 (from 10.5), a limit of 3 gives 5
// (from 4.5). The minimum also keeps the divisor in pixelsPerPoint above zero.
int WeightFrame::divisions(int maxWeight) {
    return std::max(MIN_DIVISIONS, static_cast<int>(std::floor(DIVISIONS_PER_POINT * maxWeight)));
}

// Whole pixels only, so the remainder stays unused at the top: 640 pixels with a limit of 10 give
// 640 / 15 = 42 for a point, leaving 10 pixels over.
int WeightFrame::pixelsPerPoint(int panelHeight, int maxWeight) { return panelHeight / divisions(maxWeight); }

void WeightFrame::build() {
    _built = true;
    const auto picture = [](const char* name) { return elements::Textures::getOrBlank(lib::AssetsLib::PERMANENT, name); };
    const double w = _panelWidth, h = _panelHeight;

    auto* bg = addChild(std::make_unique<Image>(picture(PAPER)));
    bg->setWidth(w);
    bg->setHeight(h);
    // Added after the paper and before the bars, so the flash tints the background and does not
    // cover the load.
    _warning = addChild(std::make_unique<Quad>(w, h, WARNING_COLOUR));
    _warning->setAlpha(0);

    auto* titleBar = addChild(std::make_unique<Image>(picture(TITLE_BAR)));
    titleBar->setWidth(w);
    titleBar->setHeight(TITLE_BAR_OF_HEIGHT * _titleBarHeight);
    auto* icon = addChild(std::make_unique<Image>(picture(SCALE_ICON)));
    // A texture without width would mean a division by zero, so it keeps its scale. Centring below
    // uses the scaled width and has to follow this.
    if (icon->texture()->width() > 0) icon->setScale(ICON_OF_WIDTH * w / icon->texture()->width());
    icon->setPosition((w - icon->width()) / 2, ICON_TOP_OF_BAR * titleBar->height());

    // Every slot gets its bar now, hidden, and refreshItems pairs them by index. The modulo starts
    // the shades over if there are more slots than colours.
    for (int i = 0; i < CrateStack::slotCount(); ++i) {
        auto* bar = addChild(std::make_unique<Quad>(w, 1, SHADES[static_cast<std::size_t>(i) % SHADES.size()]));
        bar->setAlpha(BAR_ALPHA);
        bar->setVisible(false);
        _bars.push_back(bar);
    }

    const int maxWeight = depot().maxWeight();
    const int count = divisions(maxWeight);
    const int p = pixelsPerPoint(_panelHeight, maxWeight);
    _ticks = addChild(std::make_unique<platform::display::QuadBatch>());
    // Ticks count up from the bottom edge and are aligned right. With 40 pixels a point on a panel
    // of 600, tick 5 is a long one at y 400.
    for (int k = 0; k < count; ++k) {
        const bool major = k % MAJOR_EVERY == 0;
        const double length = major ? w / 2 : w / 4;
        _ticks->add({w - length, h - double(k) * p, length, 1, 0x000000, major ? MAJOR_ALPHA : MINOR_ALPHA});
    }

    _maxLine = addChild(std::make_unique<Quad>(w, MAX_LINE_HEIGHT, WARNING_COLOUR));
    platform::text::TextFormat format;
    format.font = "Heuristica Regular";
    format.size = MAX_FONT_OF_WIDTH * w;
    format.colour = WARNING_COLOUR;
    format.hAlign = platform::text::HAlign::CENTER;
    format.vAlign = platform::text::VAlign::BOTTOM;
    _maxText = addChild(
        std::make_unique<platform::display::TextField>(w, w, "Max (" + std::to_string(maxWeight) + ")", format));
    _maxText->setWordWrap(false);
    // A limit of two digits is wider than the narrow scale at its set size: it shrinks to fit.
    if (const double textWidth = _maxText->textBounds().width; textWidth > w) {
        // Rounded down so that the text does not come out wider than the panel: size 36.6 with a
        // text of 125 on a width of 100 becomes 29.
        format.size = std::floor(format.size * w / textWidth);
        _maxText->setFormat(format);
    }

    refreshItems();
    _hubListeners.push_back(_cHub.addEventListener(
        events::GameEvent::REFRESH_ITEMS, [this](const events::Event&) { refreshItems(); }, lifeToken()));
}

void WeightFrame::refreshItems() {
    // The children do not exist before build or after clearUp.
    if (!_maxLine) return;
    const auto& d = depot();
    const int p = pixelsPerPoint(_panelHeight, d.maxWeight());
    const auto& items = d.itemSlots();
    // Pixels filled so far from the bottom; empty slots add nothing. With 40 pixels a point, a
    // panel of 600 and weights 3, none and 2, the bars end at y 480 and y 400.
    double stacked = 0;
    for (std::size_t i = 0; i < _bars.size(); ++i) {
        Quad* bar = _bars[i];
        const auto& item = i < items.size() ? items[i] : nullptr;
        if (!item) {
            // Otherwise a running tween would go on resizing the hidden bar.
            Clock::main().killTweensOf(bar);
            bar->setVisible(false);
            continue;
        }
        const double height = double(item->weight()) * p;
        // A bar that was hidden grows from one pixel at the top of the stack below it; a visible
        // one moves on from where it is. This test needs the old visibility, so the bar is shown
        // only at the end of the pass.
        if (!bar->visible()) {
            bar->setHeight(1);
            bar->setY(_panelHeight - stacked);
        }
        // Bars above one that went slide down to close the gap.
        Clock::main().killTweensOf(bar);
        platform::tween::TweenVars vars;
        vars.owner = this;
        Clock::main().to(*bar, BAR_SECONDS, {{Property::Y, _panelHeight - stacked - height}, {Property::HEIGHT, height}},
                         vars);
        stacked += height;
        bar->setVisible(true);
    }

    _maxLine->setY(_panelHeight - double(p) * d.maxWeight());
    _maxText->setY(_maxLine->y() - _maxText->height());

    // The old flash goes first, so two tweens never drive the same alpha. A flash killed halfway
    // leaves the panel tinted, which is why the other branch resets the alpha.
    stopFlashing();
    if (d.isOverweight())
        flashRedLight();
    else
        _warning->setAlpha(0);
}

// Starts from a clear panel and swings between 0 and FLASH_ALPHA, 0.3 seconds each way, until
// stopFlashing kills it.
void WeightFrame::flashRedLight() {
    _warning->setAlpha(0);
    platform::tween::TweenVars vars;
    vars.ease = platform::tween::Ease::linear();
    vars.repeat = -1;
    vars.yoyo = true;
    vars.owner = this;
    _flash = Clock::main().to(*_warning, FLASH_SECONDS, {{Property::ALPHA, FLASH_ALPHA}}, vars);
}

void WeightFrame::stopFlashing() {
    if (_flash) _flash->kill();
    _flash.reset();
}

// Runs once. Listeners and tweens go before the children, since both reach into them, and the
// pointers are then cleared so that none outlives its child.
void WeightFrame::clearUp() {
    if (_clearedUp) return;
    _clearedUp = true;
    for (const auto id : _hubListeners) _cHub.removeEventListener(id);
    _hubListeners.clear();
    stopFlashing();
    Clock::main().killOwnedBy(this);
    removeEventListeners();
    removeChildren();
    _warning = nullptr;
    _bars.clear();
    _ticks = nullptr;
    _maxLine = nullptr;
    _maxText = nullptr;
}

} // namespace view::sceneScreens::inventory
