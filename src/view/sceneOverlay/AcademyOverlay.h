#pragma once

#include "controller/ControllerHub.h"
#include "platform/display/Sprite.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace model {
class Model;
}
namespace platform::display {
class Image;
}
namespace platform::tween {
class Tween;
}

namespace view::sceneOverlay {

// The academy's pulsing pointer: an arrow with its shadow that moves to the place of each
// academy step, and of some dialogs and requests within a step, as the pointer file gives
// them. It never takes a touch.
class AcademyOverlay : public platform::display::Sprite {
public:
    struct Place {
        double x = 0;        // percent of the stage width
        double y = 0;        // percent of the stage height
        double rotation = 0; // degrees, clockwise
    };
    using Places = std::map<std::string, Place>;

    static constexpr double ARROW_OF_STAGE_WIDTH = 0.08;
    static constexpr double SHADOW_OFFSET_OF_STAGE_WIDTH = 0.01;
    static constexpr double PULSE_SCALE = 1.3;
    static constexpr double PULSE_SECONDS = 0.3;
    static constexpr double PERCENT_PER_SECOND = 130;
    static constexpr double MIN_MOVE_SECONDS = 0.3;
    static constexpr double MOVE_DELAY = 0.15;
    static constexpr const char* START_KEY = "2";

    AcademyOverlay(model::Model& model, controller::ControllerHub& cHub);
    ~AcademyOverlay() override;

    // Reads the pointer file's JSON object; a member that is not a place is skipped, and a
    // text that is not an object gives no places.
    static Places parsePlaces(const std::string& text, std::string* error = nullptr);

    // Moves to a key's place after the delay over the duration; both worked out when absent.
    // A key without a place changes nothing.
    void moveTo(const std::string& key, std::optional<double> duration = std::nullopt,
                std::optional<double> delay = std::nullopt);
    // Removes the listeners, stops every move and pulse, releases the pictures. Safe twice.
    void clearUp();

    const std::optional<std::string>& currentKey() const { return _currentKey; }
    platform::display::Image* arrow() const { return _arrow; }
    platform::display::Image* shadow() const { return _shadow; }
    const Places& places() const { return _places; }

private:
    void onAddedToStage();
    void build();
    void startPulse();
    void followArrow();
    void onStep();
    void atStep(int step, const std::string& key);
    static int academyStep();

    model::Model& _model;
    controller::ControllerHub& _cHub;
    Places _places;
    platform::display::Image* _arrow = nullptr;
    platform::display::Image* _shadow = nullptr;
    std::set<int> _shownSteps;
    std::optional<std::string> _currentKey;
    std::shared_ptr<platform::tween::Tween> _move;
    std::vector<controller::ControllerHub::ListenerId> _hubListeners;
    bool _built = false;
    bool _clearedUp = false;
};

} // namespace view::sceneOverlay
