#pragma once

#include "view/sceneAlert/SceneBaseAlertPanel.h"

#include <memory>

namespace events {
class QuestHubEvent;
}

namespace view::sceneAlert {

// The tutorial and achievement pop-up: a wide paper along the bottom of the stage with the
// guide standing at its right end, and a green "...OK" that hands the message's key back.
// Its paper, guide and text are built once and reused; it shares only the dimmer, lighter.
class SceneAchievementAlertPanel : public SceneBaseAlertPanel {
public:
    static constexpr double POPUP_DIMMER_ALPHA = 0.3;

    SceneAchievementAlertPanel(model::Model& model, controller::ControllerHub& cHub);
    ~SceneAchievementAlertPanel() override;

    void clearAlerts() override;
    platform::display::TextField* textBox() const { return _altTextBox; }

protected:
    void onAddedToStage() override;
    void calibrateSizes() override;
    void standardSetup() override;
    void addAlertBox() override;

private:
    void questAlert(const events::QuestHubEvent& event);
    // Takes the pop-up's own pieces out of the box, so that they outlive it.
    void keepPieces();

    platform::display::Image* _altPaper = nullptr;
    platform::display::Image* _character = nullptr;
    platform::display::TextField* _altTextBox = nullptr;
    std::unique_ptr<platform::display::Image> _parkedPaper;
    std::unique_ptr<platform::display::Image> _parkedCharacter;
    std::unique_ptr<platform::display::TextField> _parkedTextBox;
};

} // namespace view::sceneAlert
