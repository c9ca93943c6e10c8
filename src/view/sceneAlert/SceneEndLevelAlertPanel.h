#pragma once

#include "view/sceneAlert/SceneBaseAlertPanel.h"

#include <memory>
#include <string>

namespace platform::tween {
class Timeline;
}

namespace view::sceneAlert {

// The dialog that closes a won stage: the score breakdown of the stage or of the whole
// expedition, counted up with a tick, with "High Score!" and "Level Up!" marks; its OK first
// skips the count and then leads on. It also shows the level-up dialog.
class SceneEndLevelAlertPanel : public SceneBaseAlertPanel {
public:
    static constexpr const char* BUTTON_OK = "button ok";
    static constexpr const char* BUTTON_FACEBOOK_SHARE = "button facebook share";
    static constexpr const char* OK_CAPTION = "OK";
    static constexpr const char* LEVEL_UP_CAPTION = "Level Up";
    // A count the expedition reward never reaches: the bonus alone already levelled up.
    static constexpr int UNREACHABLE_THRESHOLD = 100000000;
    // The count-ups run at 50 points a second.
    static constexpr double SECONDS_PER_POINT = 0.02;
    static constexpr double ROW_FADE_SECONDS = 0.3;
    static constexpr double SKIP_SHARE = 0.99;

    SceneEndLevelAlertPanel(model::Model& model, controller::ControllerHub& cHub);
    ~SceneEndLevelAlertPanel() override;

    void clearAlerts() override;
    // The first OK: the sequence jumps to 99 % of its length and plays its last part.
    void skipTicks();

    const std::shared_ptr<platform::tween::Timeline>& tickTimeline() const { return _tickTimeline; }

private:
    void expeditionLevelCompleteAlert(const std::string& eventType);
    void playerLevelUpAlert();
    void ticksComplete(bool levelledUp, const std::string& eventType);
    void addHeaders(double rowWidth, double rowHeight);
    void fadeIn(platform::display::DisplayObject* row, double at);

    std::shared_ptr<platform::tween::Timeline> _tickTimeline;
};

} // namespace view::sceneAlert
