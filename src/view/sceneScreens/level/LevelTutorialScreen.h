#pragma once

#include "view/sceneScreens/level/LevelScreen.h"

#include <cstdint>

namespace view::sceneScreens::level {

// The level screen of the academy: the board stands to the left to leave room for the guide,
// only what the current academy step asks for takes touches, and a tap on empty space does
// nothing.
class LevelTutorialScreen : public LevelScreen {
public:
    // The share of the level screen's board x the academy's board keeps.
    static constexpr double BOARD_X_SHARE = 0.66;

    LevelTutorialScreen(model::Model& model, controller::ControllerHub& cHub);
    ~LevelTutorialScreen() override;

    void clearUp() override;

    // The steps at which the stock pile takes touches, and the one at which the item and
    // effects panels do.
    static bool stepOpensStock(std::int32_t academyStep);
    static constexpr std::int32_t ITEM_STEP = 114;

protected:
    void calibrateSpacing() override;
    void refreshControls(const events::Event* event) override;
    void onTouchCancelCatcher(platform::display::TouchEvent& event) override;
};

} // namespace view::sceneScreens::level
