/*
 * Draws a crate slot from layered pictures and texts whose visibility follows the slot's state.
 * The constructor decides from its flags which parts exist at all, then hands over to
 * refreshCrate, which also serves every later redraw. refreshCrate changes or hides existing parts
 * but creates none, so it checks each pointer first.
 */
#include "view/sceneScreens/inventory/SimpleCrateSprite.h"

#include "kestrin/GameState.h"
#include "kestrin/items/Item.h"
#include "kestrin/players/Shop.h"
#include "lib/AssetsLib.h"
#include "lib/content/MessageLib.h"
#include "platform/display/Image.h"
#include "platform/display/TextField.h"
#include "view/elements/Textures.h"

namespace view::sceneScreens::inventory {

using kestrin::items::ItemPtr;
using lib::content::MessageLib;
using platform::display::Image;
using platform::display::TextField;

namespace {

// Shares of the slot picture's size. Item width and inset fit together: in a slot 200 wide the
// item takes 180, with 10 free on either side.
constexpr double ITEM_OF_WIDTH = 0.9;
constexpr double ITEM_INSET = 0.05;
constexpr double PRICE_FONT_OF_HEIGHT = 0.266;
constexpr double PRICE_BOX_SHARE = 0.5;
constexpr double PRICE_TOP_OF_HEIGHT = 0.266;
constexpr double WEIGHT_ICON_OF_WIDTH = 0.35;
constexpr const char* PRICE_FONT = "Kepler Std";
constexpr const char* WEIGHT_COLOUR = "#edd6a0";
constexpr const char* WEIGHT_FONT = "Kepler Std Semibold";

std::shared_ptr<platform::textures::Texture> picture(const std::string& name) {
    return elements::Textures::getOrBlank(lib::AssetsLib::PERMANENT, name);
}

// A picture `width` wide with its aspect kept.
Image* addPicture(platform::display::Sprite& parent, const std::string& name, double width) {
    auto* image = parent.addChild(std::make_unique<Image>(picture(name)));
    if (image->texture()->width() > 0) image->setScale(width / image->texture()->width());
    image->setTouchable(false);
    return image;
}

} // namespace

SimpleCrateSprite::SimpleCrateSprite(ItemPtr item, bool locked, bool owned, bool isNew) : _item(item) {
    setName("SimpleCrateSprite");
    // The empty picture comes first because its size is the measure for all other parts, whatever
    // picture the slot ends up with.
    _slot = addChild(std::make_unique<Image>(picture(EMPTY)));
    _slotTexture = EMPTY;
    const double w = _slot->width();
    const double h = _slot->height();
    if (!locked) {
        // Parts added later are drawn over earlier ones, so the tint lies behind the item and the
        // weight number on top of its icon.
        _tint = addPicture(*this, LITE_TINT, w);
        _itemPicture = addPicture(*this, PLACEHOLDER, ITEM_OF_WIDTH * w);
        _itemPicture->setPosition(ITEM_INSET * w, ITEM_INSET * h);
        // A slot already owned when it is made never gets a price or a badge, as no later step
        // adds them.
        if (!owned) {
            platform::text::TextFormat format;
            format.font = PRICE_FONT;
            format.size = PRICE_FONT_OF_HEIGHT * h;
            format.colour = 0xFFFFFF;
            format.hAlign = platform::text::HAlign::LEFT;
            format.vAlign = platform::text::VAlign::CENTER;
            _price = addChild(std::make_unique<TextField>(PRICE_BOX_SHARE * w, PRICE_BOX_SHARE * h, "", format));
            _price->setPosition(PRICE_BOX_SHARE * w, PRICE_TOP_OF_HEIGHT * h);
            _price->setTouchable(false);
            if (isNew) _badge = addPicture(*this, NEW_BADGE, w);
        }
        _weightIcon = addPicture(*this, WEIGHT_ICON, WEIGHT_ICON_OF_WIDTH * w);
        platform::text::TextFormat format;
        format.hAlign = platform::text::HAlign::CENTER;
        format.vAlign = platform::text::VAlign::TOP;
        _weightText = addChild(std::make_unique<TextField>(_weightIcon->width(), _weightIcon->height(), "", format));
        _weightText->setIsHtml(true);
        _weightText->setTouchable(false);
    }
    // The parameter is moved from only here; the initialiser above took a copy.
    refreshCrate(std::move(item), locked, owned, isNew);
}

SimpleCrateSprite::~SimpleCrateSprite() = default;

void SimpleCrateSprite::refreshCrate(ItemPtr item, bool locked, bool owned, bool isNew) {
    if (!_slot) return;
    _item = std::move(item);
    // The group must be opened before its parts change, and is closed again at the end, or the old
    // drawing would stay in view.
    unflatten();
    // The first match wins: an item shows as packed even in a locked slot, and a locked slot that
    // is not owned shows the lock, not the offer.
    if (_item)
        _slotTexture = PACKED;
    else if (locked)
        _slotTexture = LOCKED;
    else if (!owned)
        _slotTexture = FOR_SALE;
    else
        _slotTexture = EMPTY;
    _slot->setTexture(picture(_slotTexture));

    if (_price) {
        // Every slot for sale shows the price of the next one: slots are bought in turn.
        _price->setVisible(!owned);
        if (!owned)
            _price->setText(std::to_string(kestrin::GameState::instance().shop().getPurchaseCrateCost().diamonds()));
    }
    if (_badge) _badge->setVisible(!(owned && isNew));

    if (!locked) {
        const bool packed = _item != nullptr;
        // Some of these are null when the slot was made locked.
        for (platform::display::DisplayObject* part :
             std::initializer_list<platform::display::DisplayObject*>{_itemPicture, _weightIcon, _weightText})
            if (part) part->setVisible(packed);
        // `packed` is tested first, so an empty slot never reads through the null item.
        if (_tint) _tint->setVisible(packed && (_item->durable() || _item->lightweight()));
        if (packed) {
            if (_itemPicture) _itemPicture->setTexture(picture(_item->imageTexture()));
            if (_weightText)
                _weightText->setText(MessageLib::getHTMLString(_weightText->boxHeight() / 2, WEIGHT_COLOUR, WEIGHT_FONT) +
                                     std::to_string(_item->weight()));
            // An item that is both durable and lightweight gets the durable tint.
            if (_tint) _tint->setTexture(picture(_item->durable() ? DURABLE_TINT : LITE_TINT));
        }
    }
    // Drawn as one static group until the next redraw.
    flatten();
}

// The nulled slot pointer makes any later refreshCrate return at once.
void SimpleCrateSprite::clearUp() {
    removeEventListeners();
    removeChildren();
    _slot = _tint = _itemPicture = _badge = _weightIcon = nullptr;
    _price = _weightText = nullptr;
    _item.reset();
}

} // namespace view::sceneScreens::inventory
