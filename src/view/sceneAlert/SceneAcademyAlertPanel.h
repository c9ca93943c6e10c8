#pragma once

#include "view/sceneAlert/SceneBaseAlertPanel.h"

namespace view::sceneAlert {

// The academy guide: a tall panel at the stage's right edge on the level screen, or a low one
// at the bottom left of the inventory, with the scripted hint of the current academy step.
// It has no dimmer and no buttons, lies below every other panel and stays through "hide
// alerts"; only its own event takes it away.
class SceneAcademyAlertPanel : public SceneBaseAlertPanel {
public:
    SceneAcademyAlertPanel(model::Model& model, controller::ControllerHub& cHub);

    // The guide is not a dialog: "hide alerts" leaves it.
    void clearAlerts() override {}

    platform::display::TextField* textBox() const { return _altTextBox; }
    platform::display::Image* character() const { return _character; }

protected:
    void onAddedToStage() override;
    void standardSetup() override;
    void addAlertBox() override;

private:
    void showAcademyAlert();
    void updateAlert();
    void clearAcademyAlert();

    platform::display::Image* _altPaper = nullptr;
    platform::display::Image* _character = nullptr;
    platform::display::TextField* _altTextBox = nullptr;
};

} // namespace view::sceneAlert
