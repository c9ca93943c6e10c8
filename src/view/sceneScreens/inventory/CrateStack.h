#pragma once

#include "controller/ControllerHub.h"
#include "platform/display/Sprite.h"

#include <vector>

namespace model {
class Model;
}
namespace platform::display {
class TextField;
}

namespace view::sceneScreens::inventory {

class SimpleCrateSprite;

// The crate slots of the packing screen under their title, "Equipped Items": eight slots,
// ten once the player's level allows more than eight. A packed slot sends its item home when
// tapped, a slot for sale asks to buy the next slot; both act at once.
class CrateStack : public platform::display::Sprite {
public:
    static constexpr int SLOTS = 8;
    static constexpr const char* TITLE = "Equipped Items";
    static constexpr std::uint32_t TITLE_COLOUR = 0xF1E4C9;

    // The slot's state, tested in this order.
    enum class SlotState { PACKED, LOCKED, BUYABLE, EMPTY };

    CrateStack(model::Model& model, controller::ControllerHub& cHub, int panelWidth, int panelHeight,
               int titleBarHeight, bool phoneLayout);
    ~CrateStack() override;

    void clearUp();

    // How many slots the stack shows for the player's depot: eight, or every slot the game
    // allows once the depot may hold more than eight.
    static int slotCount();
    static SlotState slotState(int slot);
    // The slots per row and rows of the grid for a number of slots.
    static int slotsPerRow(bool phoneLayout) { return phoneLayout ? 3 : 2; }
    static int rowsFor(int slots, bool phoneLayout);

    const std::vector<SimpleCrateSprite*>& slots() const { return _slots; }
    int crateSize() const { return _crateSize; }

private:
    void build();
    void refreshItems();
    void refreshControls();
    void attachHandler(int slot);

    model::Model& _model;
    controller::ControllerHub& _cHub;
    int _panelWidth;
    int _panelHeight;
    int _titleBarHeight;
    bool _phoneLayout;
    bool _built = false;
    bool _clearedUp = false;
    int _crateSize = 0;
    std::vector<SimpleCrateSprite*> _slots;
    std::vector<controller::ControllerHub::ListenerId> _hubListeners;
};

} // namespace view::sceneScreens::inventory
