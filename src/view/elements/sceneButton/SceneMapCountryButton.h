#pragma once

#include "view/elements/sceneButton/SceneMapButton.h"

#include <vector>

namespace platform::display {
class TextField;
}

namespace view::elements {
class FriendsBoard;
}

namespace view::elements::sceneButton {

// A pin of the countries page. It shows the country's picture and artefact (with the pieces
// found so far until all four are), its diamond price while it may be bought, a progress bar
// while it is bought and not done at Expert, and, with scores, the friends who got this far.
class SceneMapCountryButton : public SceneMapButton {
public:
    static constexpr const char* PIN_PREFIX = "map-base-";
    static constexpr const char* FRAGMENT_BLANK = "pin_blank";
    static constexpr const char* FRAGMENT_PREFIX = "map-base-frangement_";
    static constexpr const char* OUTLINE_PREFIX = "map-pin_";
    static constexpr const char* OUTLINE_PARTIAL_SUFFIX = "_icon";
    static constexpr const char* BAR_BACK = "map-base-innerblack";
    static constexpr const char* BAR_LEFT = "map-progressBar-L";
    static constexpr const char* BAR_MIDDLE = "map-progressBar-base2";
    static constexpr const char* BAR_RIGHT = "map-progressBar-R";
    static constexpr const char* COST_ICON = "diamond";
    static constexpr const char* COST_FONT = "Kepler Std";
    // The bar's share of the pin per point of progress, which runs from 0 to 99.
    static constexpr double PROGRESS_SHARE = 0.33;
    static constexpr double BAR_MIDDLE_MIN_WIDTH = 5;

    explicit SceneMapCountryButton(int type = BUTTON_TYPE_MAP) : SceneMapButton(type) {}

    void resetBackground() override;
    void resetGFX() override;
    void clearUp() override;

    platform::display::Image* fragmentBlank() const { return _fragmentBlank; }
    const std::vector<platform::display::Image*>& fragments() const { return _fragments; }
    platform::display::Image* outline() const { return _outline; }
    platform::display::Image* barBack() const { return _barBack; }
    platform::display::Image* barLeft() const { return _barLeft; }
    platform::display::Image* barMiddle() const { return _barMiddle; }
    platform::display::Image* barRight() const { return _barRight; }
    platform::display::Image* costIcon() const { return _costIcon; }
    platform::display::TextField* costText() const { return _costText; }
    FriendsBoard* friendsBoard() const { return _friendsBoard; }

protected:
    void addKindPictures() override;

private:
    void addFragments();
    void addProgressBar();
    void addCost();
    void addFriendsBoard();
    void showProgress(double progress);

    platform::display::Image* _fragmentBlank = nullptr;
    std::vector<platform::display::Image*> _fragments;
    platform::display::Image* _outline = nullptr;
    platform::display::Image* _barBack = nullptr;
    platform::display::Image* _barLeft = nullptr;
    platform::display::Image* _barMiddle = nullptr;
    platform::display::Image* _barRight = nullptr;
    platform::display::Image* _costIcon = nullptr;
    platform::display::TextField* _costText = nullptr;
    FriendsBoard* _friendsBoard = nullptr;
};

} // namespace view::elements::sceneButton
