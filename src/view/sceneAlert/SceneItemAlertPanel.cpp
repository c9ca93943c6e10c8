/*
 * Shows the sheet of a single item, either with buy, sell and cancel buttons or as plain
 * information with an OK. Hub events bring the item in, and both forms first draw the same sheet
 * of text, effect icons and picture. The shop form then checks the player's belongings, level and
 * funds, and turns a button that cannot be used into a switched-off one whose caption gives the
 * reason. The shop buttons carry the item as their click data, which is handed on to the main
 * controller.
 */
#include "view/sceneAlert/SceneItemAlertPanel.h"

#include "controller/MainController.h"
#include "events/GameEvent.h"
#include "kestrin/GameState.h"
#include "kestrin/items/Item.h"
#include "kestrin/players/Depot.h"
#include "kestrin/players/Home.h"
#include "kestrin/players/Player.h"
#include "kestrin/players/Shelf.h"
#include "kestrin/players/Shop.h"
#include "lib/AssetsLib.h"
#include "lib/content/MessageLib.h"
#include "platform/display/Image.h"
#include "platform/display/TextField.h"
#include "utils/DisplayUtil.h"
#include "view/elements/Textures.h"

#include <cmath>

namespace view::sceneAlert {

using controller::MainController;
using events::GameEvent;
using kestrin::items::Item;
using kestrin::items::ItemPtr;
using lib::content::MessageLib;
using platform::display::Image;
using utils::DisplayUtil;

namespace {

constexpr double BUTTON_WIDTH = 1.25;
constexpr double SHOP_FONT = 0.8;
constexpr double BUTTON_Y = 0.75;
// Buy, sell and cancel are spaced evenly across the box, with sell in the middle.
constexpr double BUY_PLACE = 0.2;
constexpr double SELL_PLACE = 0.5;
constexpr double CANCEL_PLACE = 0.8;
constexpr double MESSAGE_SHARE = 0.6;
constexpr double ICON_OF_WIDTH = 0.066;
constexpr double ICON_X = 0.89;
// Distance between icon centres in icon widths, which leaves a gap of a tenth of an icon.
constexpr double ICON_PITCH = 1.1;
constexpr double ICON_Y = 0.625;
constexpr double PICTURE_OF_WIDTH = 0.3;
constexpr double PICTURE_X = 0.1;
constexpr double PICTURE_Y = 0.15;
// A caption taller than this many times its size has wrapped.
constexpr double ONE_LINE = 1.6;
// Each pass takes a tenth off and rounds down, so a size of 20 goes 18, 16, 14, 12, 10, 9, 8 and
// stops there. A whole size above 8 always loses at least 1, so the loop ends; a very long caption
// may still be wrapped at the smallest size.
constexpr double CAPTION_SHRINK = 0.9;
constexpr double MIN_CAPTION_SIZE = 8;

kestrin::GameState& game() { return kestrin::GameState::instance(); }

std::shared_ptr<platform::textures::Texture> picture(const std::string& name) {
    return elements::Textures::getOrBlank(lib::AssetsLib::PERMANENT, name);
}

// The item's price as the buy button names it: its diamonds when it costs any, else its gold.
std::string priceText(const Item& item) {
    // An item that costs both shows only its diamonds, while the check for funds uses the whole
    // cost. An item that costs neither reads "0gp".
    const auto& cost = item.cost();
    return cost.diamonds() > 0 ? std::to_string(cost.diamonds()) + "d" : std::to_string(cost.gold()) + "gp";
}

// A reason is longer than a price: its caption shrinks until it stands on one line.
void captionOnOneLine(SceneButton& button, const std::string& caption) {
    button.showText(caption);
    auto* label = button.topText();
    if (!label) return;
    auto format = label->format();
    // At size 20 the limit is a height of 32, which one line stays under and two lines exceed. The
    // bounds are measured again after each change of format.
    while (label->textBounds().height > ONE_LINE * format.size && format.size > MIN_CAPTION_SIZE) {
        format.size = std::floor(format.size * CAPTION_SHRINK);
        label->setFormat(format);
    }
}

// A handler of the shop's answers, called with the sheet's item.
SceneButton::ClickFunction itemCall(controller::ControllerHub& hub, void (MainController::*handler)(const ItemPtr&)) {
    controller::ControllerHub* h = &hub;
    return [h, handler](const std::any& data) {
        // The click data must hold exactly an ItemPtr, as the shop buttons pass it; data of
        // another type is ignored.
        if (const auto* item = std::any_cast<ItemPtr>(&data)) (h->mainController().*handler)(*item);
    };
}

} // namespace

SceneItemAlertPanel::SceneItemAlertPanel(model::Model& model, controller::ControllerHub& cHub)
    : SceneBaseAlertPanel(model, cHub) {
    setName("SceneItemAlertPanel");
    const std::weak_ptr<const void> owner = lifeToken();
    // The listener ids are kept because the handlers capture this and the destructor has to remove
    // them.
    _listeners.push_back(_cHub.addEventListener(
        GameEvent::SHOW_SHOPPING_ALERT,
        [this](const events::Event& e) {
            const auto* request = dynamic_cast<const GameEvent*>(&e);
            // Two things are checked: that the event carries an ItemPtr at all, and that this
            // pointer is not empty. If either fails, no dialog opens.
            if (const auto* item = request ? request->dataAs<ItemPtr>() : nullptr; item && *item)
                showShoppingAlert(*item);
        },
        owner));
    _listeners.push_back(_cHub.addEventListener(
        GameEvent::SHOW_ITEM_INFO,
        [this](const events::Event& e) {
            const auto* request = dynamic_cast<const GameEvent*>(&e);
            if (!request) return;
            // Senders may pass the item as a raw pointer or as an ItemPtr, so both are tried. The
            // sheet needs only a reference, which suits either.
            if (const auto* item = request->dataAs<const Item*>(); item && *item)
                showItemInfoAlert(**item);
            else if (const auto* shared = request->dataAs<ItemPtr>(); shared && *shared)
                showItemInfoAlert(**shared);
        },
        owner));
}

SceneItemAlertPanel::~SceneItemAlertPanel() {
    for (const auto id : _listeners) _cHub.removeEventListener(id);
}

// Draws what both dialogs share and adds no buttons. standardSetup has to come first, because the
// rest measures the box, looks up its message text and adds children to it.
void SceneItemAlertPanel::showSheet(const Item& item) {
    standardSetup();
    const auto& player = game().player();
    const auto* shelf = player.home().findItemShelf(item.name());
    // An item without a shelf at home counts as 0 there; equipped copies are counted separately,
    // from the depot.
    setMessageText(MessageLib::getShoppingDialog(item, shelf ? shelf->count() : 0, player.depot().getEquippedCount(item)));

    const double w = _alertBoxWidth, h = _alertBoxHeight;
    // The left of the box is the picture's: the text keeps its right edge and narrows.
    if (auto* text = dynamic_cast<platform::display::TextField*>(_alertBox->getChildByName(MESSAGE_TEXT_NAME))) {
        // The right edge is noted before the width changes. A text at x 100 and 500 wide ends at
        // 600; narrowed to 300 it moves to x 300 and still ends at 600.
        const double right = text->x() + text->boxWidth();
        text->setWidth(MESSAGE_SHARE * text->boxWidth());
        text->setX(right - text->boxWidth());
    }

    const auto& effects = item.effects();
    for (std::size_t e = 0; e < effects.size() && e < EFFECT_ICONS; ++e) {
        // A missing effect is skipped but its place stays empty, since the position follows the
        // index.
        if (!effects[e]) continue;
        auto* icon = _alertBox->addChild(std::make_unique<Image>(
            picture("icons_" + lib::AssetsLib::getEffectIcon(effects[e]->getName()))));
        icon->setName(ICON_NAME);
        const auto& t = *icon->texture();
        // The scale has to be set before the position, which uses the icon's scaled width. An
        // empty texture is left unscaled to avoid dividing by 0.
        if (t.width() > 0) icon->setScale(ICON_OF_WIDTH * w / t.width());
        // With the pivot in the middle, the position below is the icon's centre. In a box 1000
        // wide an icon is 66 wide, and the centres stand at 890, 817.4 and so on to the left.
        icon->setPivotX(t.width() / 2);
        icon->setPivotY(t.height() / 2);
        // The first effect's icon stands rightmost.
        icon->setPosition(ICON_X * w - double(e) * ICON_PITCH * icon->width(), ICON_Y * h);
        icon->setTouchable(false);
    }

    auto* itemPicture = _alertBox->addChild(std::make_unique<Image>(picture(item.imageTexture())));
    itemPicture->setName(PICTURE_NAME);
    // The picture is sized by width alone and keeps its proportions. Its pivot is not moved, so it
    // covers the box from 0.1 to 0.4 of the width.
    if (itemPicture->texture()->width() > 0) itemPicture->setScale(PICTURE_OF_WIDTH * w / itemPicture->texture()->width());
    itemPicture->setPosition(PICTURE_X * w, PICTURE_Y * h);
    itemPicture->setTouchable(false);
}

void SceneItemAlertPanel::showShoppingAlert(const ItemPtr& item) {
    if (!item) return;
    // The sheet comes before the buttons because it sets up the box they are placed in.
    showSheet(*item);
    addBuyButton(item);
    addSellButton(item);
    auto* cancel = addSceneButton(CANCEL_BUTTON, 0, DisplayUtil::roundPixelInt(BUTTON_Y * _alertBoxHeight),
                                  MessageLib::getSceneButtonText("Cancel"), BUTTON_WIDTH * BUTTON_DEFAULT_WIDTH,
                                  SHOP_FONT * BUTTON_DEFAULT_FONT_SIZE, true,
                                  itemCall(_cHub, &MainController::alertInventoryBuyItemNo), item);
    placeButton(cancel, CANCEL_PLACE);
}

void SceneItemAlertPanel::addBuyButton(const ItemPtr& item) {
    auto* buy = addSceneButton(BUY_BUTTON, 0, DisplayUtil::roundPixelInt(BUTTON_Y * _alertBoxHeight),
                               MessageLib::getSceneButtonText("Buy for " + priceText(*item)),
                               BUTTON_WIDTH * BUTTON_DEFAULT_WIDTH, SHOP_FONT * BUTTON_DEFAULT_FONT_SIZE, false,
                               itemCall(_cHub, &MainController::alertInventoryBuyItemYes), item);
    if (!buy) return;
    placeButton(buy, BUY_PLACE);
    const auto& player = game().player();
    // Each test that applies takes over the caption: the last one is what the player reads.
    const auto refuse = [buy](const std::string& reason) {
        captionOnOneLine(*buy, reason);
        buy->switchOff();
    };
    // Only durable items are limited to one purchase; others can be bought again while owned.
    if (player.ownsItem(item->name()) && item->durable()) refuse("Already Purchased");
    // Reaching the level is enough: with a requirement of 5, a player at 5 may buy and one at 4
    // may not.
    if (player.prestige() < item->requirement()) refuse("Level " + std::to_string(item->requirement()) + " required.");
    if (player.canAfford(item->cost()) != kestrin::players::Player::AFFORD_OK) refuse("Insufficient funds!");
}

void SceneItemAlertPanel::addSellButton(const ItemPtr& item) {
    // The sale price is shown in gold, even for an item whose buy button names diamonds.
    const int price = game().shop().getSalePrice(*item);
    auto* sell = addSceneButton(SELL_BUTTON, 0, DisplayUtil::roundPixelInt(BUTTON_Y * _alertBoxHeight),
                                MessageLib::getSceneButtonText("Sell for ") + std::to_string(price) + "gp",
                                BUTTON_WIDTH * BUTTON_DEFAULT_WIDTH, SHOP_FONT * BUTTON_DEFAULT_FONT_SIZE, false,
                                itemCall(_cHub, &MainController::alertInventorySellItem), item);
    if (!sell) return;
    placeButton(sell, SELL_PLACE);
    const auto& player = game().player();
    // Ownership is tested first, so the second test sees only owned items. One that is owned but
    // not at home is in use and must be unequipped before it can be sold. Unlike the buy button,
    // at most one reason applies here.
    if (!player.ownsItem(item->name())) {
        captionOnOneLine(*sell, "Cannot Sell (not owned)");
        sell->switchOff();
    } else if (!player.home().containsItem(item->name())) {
        captionOnOneLine(*sell, "Cannot Sell (unequip first)");
        sell->switchOff();
    }
}

// The OK button carries no item, so the reference is needed only during this call and the caller
// keeps ownership.
void SceneItemAlertPanel::showItemInfoAlert(const Item& item) {
    showSheet(item);
    auto* ok = addSceneButton(OK_BUTTON, 0, DisplayUtil::roundPixelInt(BUTTON_Y * _alertBoxHeight),
                              MessageLib::getSceneButtonText("OK"), BUTTON_WIDTH * BUTTON_DEFAULT_WIDTH,
                              BUTTON_DEFAULT_FONT_SIZE, false, controllerCall(&MainController::alertGenericOK));
    placeButton(ok, 0.5);
}

} // namespace view::sceneAlert
