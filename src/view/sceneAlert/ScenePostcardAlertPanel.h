#pragma once

#include "view/sceneAlert/SceneBaseAlertPanel.h"

#include <memory>
#include <string>

namespace kestrin::maps {
class Expedition;
}
namespace view::elements {
class WideLeaderBoard;
}

namespace view::sceneAlert {

// The dialog between choosing an expedition and playing it: its facts, a framed postcard of
// its scenery and the friends' leaderboard; "Yes" goes on to packing, "No" stays on the map.
// It also shows the academy's welcome, halfway and graduation postcards, each with one OK.
class ScenePostcardAlertPanel : public SceneBaseAlertPanel {
public:
    static constexpr const char* POSTCARD_NAME = "postcard";

    ScenePostcardAlertPanel(model::Model& model, controller::ControllerHub& cHub);
    ~ScenePostcardAlertPanel() override;

    void clearAlerts() override;
    platform::display::Sprite* postcard() const;
    elements::WideLeaderBoard* leaderBoard() const { return _leaderBoard; }

protected:
    void calibrateSizes() override;

private:
    void confirmPlayAlert(kestrin::maps::Expedition& expedition);
    void academyAlert(const std::string& eventType);
    // The expedition's composed scenery in its frame (and its difficulty's second frame),
    // clipped to the frame's opening, added to the box centred on its own origin.
    platform::display::Sprite* addPostcard(const std::string& backgroundId, const std::string& expeditionBackgroundId,
                                           const std::string& countryName, int difficulty);
    // Scales the postcard to `width`, by its clipped size, and centres it at (x, y).
    static void placePostcard(platform::display::Sprite& postcard, double width, double x, double y);
    // Moves a picture centred on its origin down below the message's last line.
    void keepBelowText(platform::display::DisplayObject& picture, double visibleHeight) const;

    elements::WideLeaderBoard* _leaderBoard = nullptr;
    std::unique_ptr<elements::WideLeaderBoard> _parkedLeaderBoard;
};

} // namespace view::sceneAlert
