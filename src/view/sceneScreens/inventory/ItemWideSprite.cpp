/*
 * Builds one row of the item list out of display parts that are made once and then refilled for
 * each item the list assigns to the row. The constructor fixes sizes and places from the row size
 * and column widths; updateProps later puts in the texts, pictures and button states. A tap on the
 * buy button, the name or the equip button passes through onTouch, which flashes the background
 * and gives the button's function and data to the list to run. The parts belong to the display
 * tree, so the raw pointers hold only until clearUp nulls them.
 */
#include "view/sceneScreens/inventory/ItemWideSprite.h"

#include "controller/MainController.h"
#include "kestrin/GameState.h"
#include "kestrin/items/Item.h"
#include "kestrin/items/ItemRegister.h"
#include "kestrin/players/Player.h"
#include "lib/AssetsLib.h"
#include "lib/UIConfig.h"
#include "lib/content/MessageLib.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/TextField.h"
#include "platform/tween/Clock.h"
#include "utils/DisplayUtil.h"
#include "view/elements/Textures.h"
#include "view/elements/sceneButton/SceneInventoryButton.h"
#include "view/sceneScreens/inventory/ClipBoard.h"
#include "view/sceneScreens/level/EffectSprite.h"

#include <cmath>

namespace view::sceneScreens::inventory {

using elements::sceneButton::SceneButton;
using elements::sceneButton::SceneInventoryButton;
using kestrin::items::Item;
using kestrin::items::ItemPtr;
using lib::content::MessageLib;
using platform::display::Image;
using platform::display::Quad;
using platform::display::TextField;
using platform::display::TouchEvent;
using platform::display::TouchPhase;

namespace {

// Indexes into the column widths, in the order in which the columns stand from left to right.
constexpr int COST = 0, NAME = 1, REQUIREMENT = 2, WEIGHT = 3, OWNED = 4;

// Layout shares. The end of each name tells what the share is multiplied by: the row height, the
// row width or the width of a column. The inset and the equip height belong together: 0.05 above
// and 0.9 for the button leave 0.05 below.
constexpr double INSET_OF_HEIGHT = 0.05;
constexpr double BUY_WIDTH_OF_COLUMN = 0.9;
constexpr double BUY_FONT_OF_COLUMN = 0.17;
constexpr double EQUIP_WIDTH_OF_ROW = 0.18;
constexpr double EQUIP_HEIGHT_OF_HEIGHT = 0.9;
constexpr double EQUIP_RIGHT_OF_HEIGHT = 0.075;
constexpr double NAME_LEFT_OF_COLUMN = 1.05;
// Multiplies the joint width of both buttons, so a fifth of that width stays free beside the name.
constexpr double NAME_SLACK_OF_BUTTONS = 1.2;
constexpr double NAME_HEIGHT_OF_HEIGHT = 0.94;
constexpr double PLATE_OF_HEIGHT = 0.27;
constexpr double PLATE_RIGHT_OF_COLUMN = 0.95;
constexpr double WEIGHT_ICON_OF_HEIGHT = 0.35;
constexpr double EFFECT_ICON_OF_HEIGHT = 0.28;
constexpr double EFFECT_RIGHT_OF_COLUMN = 0.25;
// Counted in icon widths: a tenth of an icon is left between neighbours.
constexpr double EFFECT_PITCH = 1.1;
constexpr double REQUIREMENT_WIDTH_OF_COLUMN = 0.4;

// Text sizes, as shares of the stage height.
constexpr double TITLE_OF_STAGE = 0.0375;
constexpr double GAP_OF_STAGE = 0.015;
constexpr double DESCRIPTION_OF_STAGE = 0.03;
constexpr double OWNED_OF_STAGE = 0.035;
constexpr const char* WEIGHT_COLOUR = "#edd6a0";
constexpr const char* TEXT_COLOUR = "#000000";
constexpr const char* OWNED_COLOUR = "#ffffff";
constexpr const char* NUMBER_FONT = "Kepler Std Semibold";
constexpr const char* OWNED_FONT = "Kepler Std";
constexpr const char* NAME_FONT = "Heuristica Regular";

std::shared_ptr<platform::textures::Texture> picture(const std::string& name) {
    return elements::Textures::getOrBlank(lib::AssetsLib::PERMANENT, name);
}

// Only the alignment is set here. Size, colour and font come with the text itself, through the
// getHTMLString prefix that updateProps puts before it.
std::unique_ptr<TextField> htmlBox(double width, double height, platform::text::HAlign h,
                                   platform::text::VAlign v) {
    platform::text::TextFormat format;
    format.hAlign = h;
    format.vAlign = v;
    auto field = std::make_unique<TextField>(width, height, "", format);
    field->setIsHtml(true);
    field->setWordWrap(true);
    return field;
}

double stageShare(double share) { return share * lib::UIConfig::STAGE_HEIGHT; }

} // namespace

// The order of the steps matters: the name's width is taken from both finished buttons, and the
// owned text copies the size and place of the scaled plate.
ItemWideSprite::ItemWideSprite(controller::ControllerHub& cHub, ClipBoard& list, int rowWidth, int rowHeight,
                               const Columns& columnWidths, bool alt)
    : _cHub(cHub), _list(list), _rowWidth(rowWidth), _rowHeight(rowHeight), _columns(columnWidths), _alt(alt) {
    setName("ItemWideSprite");
    const double w = rowWidth;
    const double h = rowHeight;
    const double c1 = _columns[COST];
    const double inset = INSET_OF_HEIGHT * h;
    // The click functions capture this pointer and not the row, so they need nothing from the
    // sprite when the list runs them after the tap.
    controller::ControllerHub* hub = &cHub;

    _bg = addChild(std::make_unique<Quad>(w, h, 0x000000));
    _bg->setAlpha(stripeAlpha());

    auto buy = std::make_unique<SceneInventoryButton>(SceneButton::BUTTON_TYPE_NORMAL);
    buy->altButtonSetup(BUY_UP, BUY_DOWN, PLACEHOLDER, "buy", 0, 0, "", BUY_WIDTH_OF_COLUMN * c1, NUMBER_FONT,
                        static_cast<int>(BUY_FONT_OF_COLUMN * c1), 0xFFFFFF, [hub](const std::any& data) {
                            // The pointer form of any_cast gives null when the data holds no
                            // ItemPtr, and the click then does nothing instead of throwing.
                            if (const auto* item = std::any_cast<ItemPtr>(&data))
                                hub->mainController().itemPushAndHold(*item);
                        });
    buy->setPosition(inset, inset);
    _buy = addChild(std::move(buy));

    auto equip = std::make_unique<SceneButton>(SceneButton::BUTTON_TYPE_NORMAL);
    equip->buttonSetup(EQUIP_UP, EQUIP_DOWN, "equip", 0, 0, "", EQUIP_WIDTH_OF_ROW * w, SceneButton::DEFAULT_FONT,
                       SceneButton::DEFAULT_FONT_SIZE, SceneButton::DEFAULT_LABEL_COLOUR, [hub](const std::any& data) {
                           if (const auto* item = std::any_cast<ItemPtr>(&data)) hub->mainController().itemTap(*item);
                       });
    equip->setHeight(EQUIP_HEIGHT_OF_HEIGHT * h);
    // Placed by its right edge, so the width must be settled first. In a row of 800 × 120 with a
    // button 144 wide, x is 800 - 9 - 144 = 647.
    equip->setPosition(w - std::round(EQUIP_RIGHT_OF_HEIGHT * h) - equip->width(), inset);
    _equip = addChild(std::move(equip));

    // With a row 800 wide and buttons of 90 and 144, the name gets 800 - 1.2 × 234 = 519.2.
    const double nameWidth = w - NAME_SLACK_OF_BUTTONS * (_buy->width() + _equip->width());
    const double nameHeight = NAME_HEIGHT_OF_HEIGHT * h;
    _name = addChild(htmlBox(nameWidth, nameHeight, platform::text::HAlign::LEFT, platform::text::VAlign::TOP));
    _name->setPosition(NAME_LEFT_OF_COLUMN * c1, (h - nameHeight) / 2);

    const double right = w;
    _ownedPlate = addChild(std::make_unique<Image>(picture(OWNED_PLATE)));
    // A texture without height would mean a division by zero, so it keeps its scale. The scaling
    // must come before the owned text is made, which reads the plate's size.
    if (_ownedPlate->texture()->height() > 0) _ownedPlate->setScale(PLATE_OF_HEIGHT * h / _ownedPlate->texture()->height());
    _ownedPlate->setPosition(right - PLATE_RIGHT_OF_COLUMN * _columns[OWNED], _equip->y());
    // The plate and its number are added after the equip button and lie over it wherever they
    // overlap; being untouchable, they leave the taps to what is beneath.
    _ownedPlate->setTouchable(false);
    _owned = addChild(htmlBox(_ownedPlate->width(), _ownedPlate->height(), platform::text::HAlign::CENTER,
                              platform::text::VAlign::CENTER));
    _owned->setPosition(_ownedPlate->x(), _ownedPlate->y());
    _owned->setTouchable(false);

    // The level, the weight and the effects stand in a band level with the item's name: the
    // description, which runs on under their columns, starts below it.
    const double weightLeft = c1 + _columns[NAME] + _columns[REQUIREMENT];
    // Cut down to whole pixels: a row 90 high gives 31.5, so 31.
    const int weightSide = static_cast<int>(WEIGHT_ICON_OF_HEIGHT * h);
    _weightIcon = addChild(std::make_unique<level::EffectSprite>("weight", weightSide));
    _weightIcon->setPosition(weightLeft, std::round(inset));
    _weightIcon->setTouchable(false);
    _weightText = addChild(htmlBox(weightSide, weightSide, platform::text::HAlign::CENTER,
                                   platform::text::VAlign::BOTTOM));
    _weightText->setPosition(_weightIcon->x(), _weightIcon->y());
    _weightText->setTouchable(false);

    const double iconSide = EFFECT_ICON_OF_HEIGHT * h;
    // The first icon starts three quarters of the way into the weight column and the others follow
    // to its left. With the column at 500, 100 wide, and icons 28 wide, they stand at 575, 544 and
    // 513.
    const double firstLeft = weightLeft + _columns[WEIGHT] - EFFECT_RIGHT_OF_COLUMN * _columns[WEIGHT];
    for (int e = 0; e < EFFECT_ICONS; ++e) {
        auto* icon = addChild(std::make_unique<Image>(picture(PLACEHOLDER)));
        // Scaled before it is placed, because the step to the next icon uses the scaled width.
        if (icon->texture()->height() > 0) icon->setScale(iconSide / icon->texture()->height());
        icon->setPosition(std::round(firstLeft - e * EFFECT_PITCH * icon->width()),
                          std::round(inset + (weightSide - iconSide) / 2));
        icon->setTouchable(false);
        icon->setVisible(false);
        _icons[static_cast<std::size_t>(e)] = icon;
    }

    const double requirementWidth = REQUIREMENT_WIDTH_OF_COLUMN * _columns[REQUIREMENT];
    _requirement = addChild(
        htmlBox(requirementWidth, weightSide, platform::text::HAlign::RIGHT, platform::text::VAlign::CENTER));
    // The box starts in the middle of its column and is 0.4 of it wide, so the right-aligned
    // number ends at 0.9 of the column.
    _requirement->setPosition(c1 + _columns[NAME] + _columns[REQUIREMENT] / 2.0, std::round(inset));
    _requirement->setTouchable(false);

    // The name acts as a second buy button: it passes the buy button's function and data, and is
    // dead whenever that button is switched off.
    _buy->addTouchListener([this](TouchEvent& e) { onTouch(e, *_buy, *_buy); });
    _name->addTouchListener([this](TouchEvent& e) { onTouch(e, *_buy, *_name); });
    _equip->addTouchListener([this](TouchEvent& e) { onTouch(e, *_equip, *_equip); });
}

// A pending flash call captures this row, so it must not outlive it.
ItemWideSprite::~ItemWideSprite() { platform::tween::Clock::main().killOwnedBy(this); }

// Does nothing after clearUp. A null item changes only the stored item and the stripe; texts,
// icons and buttons stay as they were.
void ItemWideSprite::updateProps(const ItemPtr& item, bool alt, int totalOwned, bool equipAvailable) {
    if (!_bg) return;
    _item = item;
    _alt = alt;
    _bg->setAlpha(stripeAlpha());
    if (!item) return;
    const double H = lib::UIConfig::STAGE_HEIGHT;

    _weightText->setText(MessageLib::getHTMLString(_weightText->boxHeight() / 2, WEIGHT_COLOUR, NUMBER_FONT) +
                         std::to_string(item->weight()));
    _requirement->setText(MessageLib::getHTMLString(stageShare(TITLE_OF_STAGE), TEXT_COLOUR, NUMBER_FONT) +
                          std::to_string(item->requirement()));
    const auto& effects = item->effects();
    for (std::size_t e = 0; e < _icons.size(); ++e) {
        Image* icon = _icons[e];
        // Slots match effect positions and do not close up: with a null second effect, the first
        // and third icons show with a gap between them. Effects past the third are not shown.
        if (e < effects.size() && effects[e]) {
            icon->setTexture(picture(level::EffectSprite::ICON_PREFIX + lib::AssetsLib::getEffectIcon(effects[e]->getName())));
            icon->setVisible(true);
        } else {
            icon->setVisible(false);
        }
    }
    // The fields read HTML, so the item's own texts are escaped before they are joined with
    // markup.
    const std::string name = MessageLib::escapeHTML(item->displayName()) + (item->lightweight() ? " Lite" : "");
    _name->setText(MessageLib::getHTMLString(TITLE_OF_STAGE * H, TEXT_COLOUR, NAME_FONT) + name +
                   MessageLib::getHTMLString(GAP_OF_STAGE * H, TEXT_COLOUR, NAME_FONT) + "<br><br>" +
                   MessageLib::getHTMLString(DESCRIPTION_OF_STAGE * H, TEXT_COLOUR, NAME_FONT) +
                   MessageLib::escapeHTML(item->description()) + ".");
    _owned->setText(MessageLib::getHTMLString(OWNED_OF_STAGE * H, OWNED_COLOUR, OWNED_FONT) + "<p align='center'>x" +
                    std::to_string(totalOwned));

    auto& core = kestrin::GameState::instance();
    const auto& cost = item->cost();
    // One price is shown, diamonds first: 3 diamonds and 500 gold read "3", no diamonds and 500
    // gold read "500". Whether the player can pay is checked against the whole cost.
    _buy->showText(std::to_string(cost.diamonds() > 0 ? cost.diamonds() : cost.gold()));
    // The lookup may find nothing, hence the null check before newScore is read.
    const ItemPtr entry = core.itemRegister().lookupItem(item->name());
    _buy->updateItem(item, item->imageTexture(),
                     core.player().canAfford(cost) == kestrin::players::Player::AFFORD_OK,
                     entry && entry->newScore() == 1);

    _equip->setData(item);
    // Both branches set alpha, picture and switch, because a reused row still carries the state of
    // its last item.
    if (equipAvailable) {
        _equip->setAlpha(1);
        _equip->setTextureUp(EQUIP_UP);
        _equip->switchOn();
    } else {
        _equip->setAlpha(EQUIP_OFF_ALPHA);
        _equip->setTextureUp(EQUIP_OFF);
        _equip->switchOff();
    }
}

// `button` supplies the state and the action, `touched` is the part under the finger; they differ
// for the name. Only the end of a touch counts.
void ItemWideSprite::onTouch(TouchEvent& event, SceneButton& button, const platform::display::DisplayObject& touched) {
    if (!event.getTouch(touched, TouchPhase::ENDED)) return;
    // A touch that dragged the list, or that the lock took over while the finger was down,
    // is no tap.
    if (_list.scrollActivated() || !button.isSwitchedOn() || !utils::DisplayUtil::isReachable(touched)) return;
    flashQuad();
    _list.scheduleRowAction(button.defaultClickFunc(), button.data());
}

void ItemWideSprite::flashQuad() {
    if (!_bg) return;
    auto& clock = platform::tween::Clock::main();
    // Without this, a second tap within 0.05 s would have its flash cut short by the first tap's
    // call.
    clock.killOwnedBy(this);
    _bg->setAlpha(FLASH_ALPHA);
    // The shade is worked out when the call runs, so a row refilled in the meantime gets its new
    // stripe back.
    clock.delayedCall(FLASH_SECONDS, [this] { if (_bg) _bg->setAlpha(stripeAlpha()); }, lifeToken(), this);
}

// The name has to go too, since its tap buys. updateProps does not make it touchable again.
void ItemWideSprite::disableBuyButton() {
    if (_buy) _buy->switchOff();
    if (_name) _name->setTouchable(false);
}

// The buttons are cleared while their pointers still hold; the pointers are nulled only once the
// children are gone. The null checks allow a second call.
void ItemWideSprite::clearUp() {
    platform::tween::Clock::main().killOwnedBy(this);
    removeEventListeners();
    if (_buy) _buy->clearUp();
    if (_equip) _equip->clearUp();
    if (_name) _name->removeEventListeners();
    removeChildren();
    _bg = nullptr;
    _buy = nullptr;
    _equip = nullptr;
    _name = nullptr;
    _ownedPlate = nullptr;
    _owned = nullptr;
    _weightIcon = nullptr;
    _weightText = nullptr;
    _icons.fill(nullptr);
    _requirement = nullptr;
    _item.reset();
}

} // namespace view::sceneScreens::inventory
