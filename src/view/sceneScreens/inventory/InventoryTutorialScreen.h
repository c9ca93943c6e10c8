#pragma once

#include "view/sceneScreens/inventory/InventoryScreen.h"

namespace view::sceneScreens::inventory {

// The packing screen of the academy: only what the current academy step asks for takes
// touches. At step 102 the player packs the item just bought (the buy buttons are off); at
// step 103 the player starts the stage (the crates are off, "GO!" on). GO is off otherwise,
// and the back key does nothing.
class InventoryTutorialScreen : public InventoryScreen {
public:
    static constexpr int STEP_PACK = 102;
    static constexpr int STEP_GO = 103;

    InventoryTutorialScreen(model::Model& model, controller::ControllerHub& cHub);

    void clearUp() override;

protected:
    void onAddedToStage() override;
    void refreshControls(const events::Event* event) override;
    void applicationKeyDown(platform::runtime::KeyboardEvent& event) override;

private:
    void applyAcademyGates();

    controller::ControllerHub::ListenerId _gateListener = 0;
};

} // namespace view::sceneScreens::inventory
