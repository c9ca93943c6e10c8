#pragma once

#include "kestrin/cards/Card.h"
#include "platform/display/Sprite.h"

#include <cstdint>
#include <string>

namespace platform::display {
class Image;
class Quad;
}

namespace view::sceneScreens::level {

// The picture of one card by texture name, with a highlight over it and, while the card is
// armoured and face up, the armour chain on top. The stock pile and the precognition mask
// are card sprites without a card.
class CardSprite : public platform::display::Sprite {
public:
    static constexpr const char* CHAIN_TEXTURE = "card-chain";
    static constexpr std::uint32_t HIGHLIGHT_FIRST_COLOUR = 0x00FF00;
    static constexpr std::uint32_t HIGHLIGHT_LIGHT_COLOUR = 0x33FF33;
    static constexpr std::uint32_t HIGHLIGHT_DARK_COLOUR = 0x000000;
    static constexpr double HIGHLIGHT_SIZE = 0.97;
    static constexpr double HIGHLIGHT_ALPHA = 0.4;

    CardSprite(const std::string& textureName, kestrin::cards::CardPtr card, int cardWidth);
    ~CardSprite() override;

    // Shows another texture when the name differs, then checks the chain again.
    void refresh(const std::string& textureName);
    // Shows the highlight, light green or (lighten false) dark; without show, hides it.
    void highlight(bool show, bool lighten = true);
    void hideHighlight();

    const kestrin::cards::CardPtr& card() const { return _card; }
    // Does not check the chain: the next refresh does.
    void setCard(kestrin::cards::CardPtr card) { _card = std::move(card); }

    const std::string& textureName() const { return _textureName; }
    bool isHighlighted() const;
    std::uint32_t highlightColour() const;
    bool showsChain() const { return _armour != nullptr; }
    // How often the picture has changed its texture since it was built.
    int textureSwaps() const { return _textureSwaps; }

private:
    void armourCheck();

    platform::display::Image* _bgImg = nullptr;
    std::string _textureName;
    platform::display::Quad* _highlight = nullptr;
    kestrin::cards::CardPtr _card;
    platform::display::Image* _armour = nullptr;
    int _textureSwaps = 0;
};

} // namespace view::sceneScreens::level
