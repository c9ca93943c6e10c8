#pragma once

#include "view/elements/sceneButton/SceneMapButton.h"

#include <array>

namespace view::elements {
class MiniLeaderBoard;
}

namespace view::elements::sceneButton {

// A pin of the expedition grid: one expedition at one difficulty. Open, it shows the
// country's pin picture, the difficulty badge, a dot per stage (green for those won at this
// difficulty) and, with scores, the expedition's leaderboard; locked, only its name.
class SceneMapExpeditionButton : public SceneMapButton {
public:
    static constexpr int MAX_DOTS = 5;
    static constexpr const char* PIN_PREFIX = "map-base-easy-";
    static constexpr const char* HARD_OVERLAY = "map-base_hard";
    static constexpr const char* EXPERT_OVERLAY = "map-base_expert";
    static constexpr const char* UNWON_SUFFIX = "-black";
    static constexpr const char* DOT = "map-dot";
    static constexpr const char* DOT_WON = "map-dot-green";
    static constexpr double DOT_HEIGHT_OF_HEIGHT = 0.05;
    static constexpr double DOT_Y_OF_HEIGHT = 0.85;
    static constexpr double DOT_PITCH_OF_WIDTH = 1.5;
    static constexpr double BOARD_WIDTH_OF_WIDTH = 0.4;
    static constexpr double BOARD_X_OF_WIDTH = 0.02;
    static constexpr double BOARD_Y_OF_HEIGHT = 0.275;

    explicit SceneMapExpeditionButton(int type = BUTTON_TYPE_MAP) : SceneMapButton(type) {}

    void resetBackground() override;
    void resetGFX() override;
    void clearUp() override;

    const std::array<platform::display::Image*, MAX_DOTS>& dots() const { return _dots; }
    MiniLeaderBoard* leaderBoard() const { return _leaderBoard; }

protected:
    void addKindPictures() override;

private:
    // The badge of the pin's difficulty for its expedition's record, or none at Normal.
    std::string overlayTexture() const;
    void placeDots(int stages, int won);

    MiniLeaderBoard* _leaderBoard = nullptr;
    std::array<platform::display::Image*, MAX_DOTS> _dots{};
};

} // namespace view::elements::sceneButton
