/*
 * Builds an offer tile from a bundle: a background scaled to the row's height, then title,
 * picture, reward and price laid over it. The background comes first because its scaled size is
 * the measure for everything else. The price is handed in as finished text, while the title,
 * picture name and diamond count are read from the bundle during construction. After clearUp the
 * tile has no children and its pointers to them are null.
 */
#include "view/elements/offers/MenuSprite.h"

#include "kestrin/bundles/Bundle.h"
#include "lib/AssetsLib.h"
#include "platform/display/Image.h"
#include "platform/display/TextField.h"
#include "view/elements/Textures.h"
#include "view/elements/offers/ContentsBox.h"

#include <cmath>

namespace view::elements::offers {

using platform::display::Image;
using platform::display::TextField;

namespace {

// Shares of the tile; the two font values are shares of their text's box instead. For a tile 400
// high the title's box is 60 high with its text at 33, the picture is 160 high, and the reward, 36
// high, starts at 280, above the price at 328.
constexpr double TEXT_WIDTH = 0.9;
constexpr double TEXT_HEIGHT = 0.15;
constexpr double TEXT_LEFT = 0.05;
constexpr double TITLE_TOP = 0.04;
constexpr double TITLE_FONT = 0.55;
constexpr double PICTURE_OF_HEIGHT = 0.4;
constexpr double REWARD_OF_HEIGHT = 0.09;
constexpr double REWARD_TOP = 0.7;
constexpr double PRICE_TOP = 0.82;
constexpr double PRICE_FONT = 0.5;

// The font follows the height of the box, so a text keeps its proportions at any row height.
std::unique_ptr<TextField> centredText(double width, double height, const std::string& text, double fontShare,
                                       std::uint32_t colour, bool bold) {
    platform::text::TextFormat format;
    format.font = "Heuristica Regular";
    format.size = fontShare * height;
    format.colour = colour;
    format.bold = bold;
    format.hAlign = platform::text::HAlign::CENTER;
    format.vAlign = platform::text::VAlign::CENTER;
    auto field = std::make_unique<TextField>(width, height, text, format);
    field->setTouchable(false);
    return field;
}

} // namespace

MenuSprite::MenuSprite(int rowHeight, const kestrin::bundles::Bundle& bundle, const std::string& priceText)
    : _bundle(bundle) {
    setName("MenuSprite");
    const auto picture = [](const std::string& name) { return Textures::getOrBlank(lib::AssetsLib::PERMANENT, name); };
    // The tile takes its touches on its background; everything on it lets them through.
    auto* bg = addChild(std::make_unique<Image>(picture(TILE)));
    if (bg->texture()->height() > 0) bg->setScale(double(rowHeight) / bg->texture()->height());
    // Cut to whole pixels, and the layout below uses these values rather than the background's
    // exact size.
    _tileWidth = static_cast<int>(bg->width());
    _tileHeight = static_cast<int>(bg->height());
    const double tw = _tileWidth, th = _tileHeight;

    _title = addChild(centredText(TEXT_WIDTH * tw, TEXT_HEIGHT * th, bundle.title(), TITLE_FONT, 0x000000, false));
    _title->setPosition(std::round(TEXT_LEFT * tw), std::round(TITLE_TOP * th));

    _picture = addChild(std::make_unique<Image>(picture(bundle.imageTexture())));
    // A picture without height keeps its own scale, which avoids a division by zero.
    if (_picture->texture()->height() > 0) _picture->setScale(PICTURE_OF_HEIGHT * th / _picture->texture()->height());
    _picture->setPosition((tw - _picture->width()) / 2, (th - _picture->height()) / 2);
    _picture->setTouchable(false);

    _reward = addChild(std::make_unique<ContentsBox>(static_cast<int>(std::round(REWARD_OF_HEIGHT * th)), REWARD_ICON,
                                                     std::to_string(bundle.diamonds())));
    // Centred by the measured width, so the icon and number stay in the middle however many digits
    // the number has.
    _reward->setPosition(std::round((tw - _reward->quickWidth()) / 2), std::round(REWARD_TOP * th));
    _reward->setTouchable(false);

    _price = addChild(centredText(TEXT_WIDTH * tw, TEXT_HEIGHT * th, priceText, PRICE_FONT, PRICE_COLOUR, true));
    _price->setPosition(std::round(TEXT_LEFT * tw), std::round(PRICE_TOP * th));
}

MenuSprite::~MenuSprite() = default;

// The pointers are nulled along with the removal, so that none is left pointing at a child the
// tile no longer holds.
void MenuSprite::clearUp() {
    removeEventListeners();
    removeChildren();
    _title = nullptr;
    _picture = nullptr;
    _reward = nullptr;
    _price = nullptr;
}

} // namespace view::elements::offers
