/*
 * Shows a card as a stack of picture, highlight and chain, fitted to a given width. The highlight
 * is built once and then only recoloured, shown or hidden, while the chain is created and removed
 * as the card's state changes. Nothing here watches the card, so a change of its armour or face
 * shows only after refresh.
 */
#include "view/sceneScreens/level/CardSprite.h"

#include "lib/AssetsLib.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "view/elements/Textures.h"

namespace view::sceneScreens::level {

using platform::display::Image;
using platform::display::Quad;

namespace {
std::shared_ptr<platform::textures::Texture> picture(const std::string& name) {
    return elements::Textures::getOrBlank(lib::AssetsLib::PERMANENT, name);
}
} // namespace

CardSprite::CardSprite(const std::string& textureName, kestrin::cards::CardPtr card, int cardWidth)
    : _textureName(textureName), _card(std::move(card)) {
    setName("CardSprite");
    _bgImg = addChild(std::make_unique<Image>(picture(textureName)));
    const double width = _bgImg->texture()->width();
    if (width > 0) _bgImg->setScale(cardWidth / width);
    // Measured from the picture after scaling, so the order of these steps matters. It takes no
    // touches, which leaves them to the picture below.
    _highlight = addChild(std::make_unique<Quad>(HIGHLIGHT_SIZE * _bgImg->width(), HIGHLIGHT_SIZE * _bgImg->height(),
                                                 HIGHLIGHT_FIRST_COLOUR));
    _highlight->setAlpha(HIGHLIGHT_ALPHA);
    _highlight->setVisible(false);
    _highlight->setTouchable(false);
    armourCheck();
}

CardSprite::~CardSprite() = default;

void CardSprite::refresh(const std::string& textureName) {
    if (textureName != _textureName) {
        _textureName = textureName;
        // Every card picture has the card's size, so the scale that fitted the first one
        // fits the next.
        _bgImg->setTexture(picture(textureName));
        ++_textureSwaps;
    }
    // Runs even when the name is unchanged, since the card may have been turned, changed or
    // replaced meanwhile.
    armourCheck();
}

void CardSprite::highlight(bool show, bool lighten) {
    if (!show) {
        hideHighlight();
        return;
    }
    const std::uint32_t colour = lighten ? HIGHLIGHT_LIGHT_COLOUR : HIGHLIGHT_DARK_COLOUR;
    // Nothing to do if the wanted colour is already showing.
    if (_highlight->visible() && _highlight->colour() == colour) return;
    _highlight->setColour(colour);
    _highlight->setVisible(true);
}

void CardSprite::hideHighlight() { _highlight->setVisible(false); }

bool CardSprite::isHighlighted() const { return _highlight->visible(); }

std::uint32_t CardSprite::highlightColour() const { return _highlight->colour(); }

// Compares the wanted state with the chain that exists, so repeated calls neither stack chains nor
// remove one twice. A sprite without a card never has one.
void CardSprite::armourCheck() {
    const bool chained = _card && _card->isArmoured() && _card->faceUp();
    if (chained && !_armour) {
        _armour = addChild(std::make_unique<Image>(picture(CHAIN_TEXTURE)));
        // As wide as the card, its height scaled by the card picture's factor.
        _armour->setScaleX(_bgImg->width() / _armour->texture()->width());
        _armour->setScaleY(_bgImg->scaleY());
        _armour->setTouchable(false);
    } else if (!chained && _armour) {
        // Cleared together with the child, as the pointer also serves as the answer of showsChain.
        removeChild(_armour);
        _armour = nullptr;
    }
}

} // namespace view::sceneScreens::level
