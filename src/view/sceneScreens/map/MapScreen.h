#pragma once

#include "model/ExpeditionScore.h"
#include "view/sceneScreens/SceneBaseScreen.h"

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace platform::display {
class Image;
}
namespace platform::runtime {
class KeyboardEvent;
}
namespace platform::tween {
class Tween;
}
namespace kestrin::maps {
class Expedition;
}
namespace view::elements::sceneButton {
class SceneMapButton;
}

namespace view::sceneScreens::map {

class CornerBanner;
class MapButtonData;

// The world map: the countries page, and one stage width to its right the current country's
// expedition grid (four expeditions in columns, Normal, Hard and Expert in rows) with a
// grid-reward diamond under each column and beside each row. A bought country's tap slides
// the grid in; the back chevron, the back key or the space key slides the countries back.
class MapScreen : public SceneBaseScreen {
public:
    static constexpr int MAP_COUNTRIES = 0;
    static constexpr int MAP_EXPEDITIONS = 1;
    static constexpr int NUM_COUNTRY_PINS = 8;
    static constexpr int PINS_PER_ROW = 4;
    static constexpr int NUM_COLUMNS = 4;
    static constexpr int NUM_ROWS = 3;

    static constexpr const char* BACKGROUND = "map_back";
    static constexpr const char* BACK_BUTTON = "button back";
    static constexpr const char* COUNTRY_BUTTON = "COUNTRY_BUTTON_";
    static constexpr const char* EXPEDITION_BUTTON = "EXPEDITION_BUTTON_";
    static constexpr const char* HORIZONTAL_REWARD_BUTTON = "GRID_REWARD_BUTTON_HORIZONTAL_";
    static constexpr const char* VERTICAL_REWARD_BUTTON = "GRID_REWARD_BUTTON_VERTICAL_";
    static constexpr const char* PIN_UP = "map-base-silver";
    static constexpr const char* PIN_COMPLETED = "map-base-gold";
    static constexpr const char* PIN_LOCKED = "map-base-locked";
    static constexpr const char* CHEVRON_UP = "chevron_up";
    static constexpr const char* CHEVRON_DOWN = "chevron_down";
    static constexpr const char* REWARD_OPEN = "diamond-disable";
    static constexpr const char* REWARD_WON = "diamond-tick";
    static constexpr const char* REWARD_OPEN_VERTICAL = "diamond-disable-vertical";
    static constexpr const char* REWARD_WON_VERTICAL = "diamond-tick-vertical";

    static constexpr double SLIDE_SECONDS = 0.33;
    static constexpr double CHEVRON_DELAY = 0.3;
    static constexpr double CHEVRON_SECONDS = 0.1;
    static constexpr double BANNER_DELAY = 0.75;
    static constexpr double BANNER_SECONDS = 0.3;
    static constexpr double DROP_DELAY = 0.5;

    MapScreen(model::Model& model, controller::ControllerHub& cHub);
    ~MapScreen() override;

    void clearUp() override;

    int mapType() const { return _mapType; }
    CornerBanner* banner() const { return _banner; }
    const std::vector<elements::sceneButton::SceneMapButton*>& countryPins() const { return _countryPins; }
    // Column by column, Normal to Expert within each.
    const std::vector<elements::sceneButton::SceneMapButton*>& expeditionPins() const { return _expeditionPins; }
    const std::vector<SceneButton*>& rewardButtons() const { return _rewardButtons; }
    // Where a pin or diamond stands when its page shows.
    double pagePosition(const SceneButton& button, int page) const;

protected:
    void onAddedToStage() override;
    void refreshControls(const events::Event* event) override;
    void doTransitionsOn(const events::Event& event) override;
    void doTransitionsOff(const events::Event& event) override;
    void showButtons() override;

private:
    void addCountryPins();
    void addExpeditionPins();
    void addRewardButtons();
    void refreshMapButtons();
    void jumpToExpeditionBlock();
    void jumpToCountryBlock();
    void tweenMapButtons(int page);
    void refreshScoresBoxes();
    void bannerIn();
    void onKeyDown(platform::runtime::KeyboardEvent& event);
    // The model's leaderboard of an expedition at a difficulty; none while it holds none.
    std::optional<std::vector<model::ExpeditionScore>> highScoresOf(const kestrin::maps::Expedition& expedition,
                                                                    int diff) const;
    std::vector<SceneButton*> slidingButtons() const;

    int _mapType = MAP_COUNTRIES;
    platform::display::Image* _bg = nullptr;
    CornerBanner* _banner = nullptr;
    SceneButton* _backButton = nullptr;
    std::vector<elements::sceneButton::SceneMapButton*> _countryPins;
    std::vector<elements::sceneButton::SceneMapButton*> _expeditionPins;
    std::vector<std::shared_ptr<MapButtonData>> _countryData;
    std::vector<std::shared_ptr<MapButtonData>> _expeditionData;
    std::vector<SceneButton*> _rewardButtons;
    // Each sliding button's x on the countries page.
    std::map<const SceneButton*, double> _homeX;
    std::vector<std::shared_ptr<platform::tween::Tween>> _slide;
    std::vector<controller::ControllerHub::ListenerId> _listeners;
    bool _clearedUp = false;
};

} // namespace view::sceneScreens::map
