#pragma once

#include "view/elements/sceneButton/SceneButton.h"

namespace view::elements::sceneButton {

// The shop's buy button: above its background a tint, the item picture, a "new" badge and a
// price plate, with the price label on top.
class SceneInventoryButton : public SceneButton {
public:
    static constexpr std::uint32_t AFFORDABLE_COLOUR = 0xFFFFFF;
    static constexpr std::uint32_t UNAFFORDABLE_COLOUR = 0xFF5555;

    explicit SceneInventoryButton(int type = BUTTON_TYPE_NORMAL) : SceneButton(type) {}

    void altButtonSetup(const std::string& upTexture, const std::string& downTexture, const std::string& itemTexture,
                        const std::string& name, int x, int y, const std::string& labelText, double width,
                        const std::string& fontName = DEFAULT_FONT, int fontSize = DEFAULT_FONT_SIZE,
                        std::uint32_t labelColour = DEFAULT_LABEL_COLOUR, ClickFunction clickFunc = {},
                        std::any data = {}, bool clearOnClick = true);
    // `data` is the item the button buys, as a `const kestrin::items::Item*` or as the shop's
    // `kestrin::items::ItemPtr`, which the item list's handlers take.
    void updateItem(std::any data, const std::string& itemTexture, bool canAfford, bool isNew);
    void clearUp() override;

    platform::display::Image* tint() const { return _tint; }
    platform::display::Image* itemImage() const { return _itemImage; }
    platform::display::Image* badge() const { return _badge; }
    platform::display::Image* plate() const { return _plate; }
    const std::string& plateTexture() const { return _plateTexture; }
    const std::string& tintTexture() const { return _tintTexture; }

protected:
    void setSizes() override;
    void onTouch(platform::display::TouchEvent& event) override;

private:
    platform::display::Image* addLayer(const std::string& textureName);

    platform::display::Image* _tint = nullptr;
    platform::display::Image* _itemImage = nullptr;
    platform::display::Image* _badge = nullptr;
    platform::display::Image* _plate = nullptr;
    std::string _plateTexture;
    std::string _tintTexture;
    double _itemDefaultY = 0;
    double _plateDefaultY = 0;
};

} // namespace view::elements::sceneButton
