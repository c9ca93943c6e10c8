#pragma once

#include "view/sceneScreens/SceneBaseScreen.h"

#include <memory>

namespace platform::display {
class Image;
}
namespace platform::tween {
class Tween;
}

namespace view::sceneScreens {

// The title screen: the partner edition's splash art and one button, Play, which starts the
// academy or the quest. It is also where the academy stops being offered a day after
// installation.
class StartScreen : public SceneBaseScreen {
public:
    static constexpr const char* PLAY_BUTTON = "button start quest";
    static constexpr const char* PLAY_LABEL = "Play";
    // After this many minutes since installation Play starts the quest.
    static constexpr double ACADEMY_OFFER_MINUTES = 1440;

    StartScreen(model::Model& model, controller::ControllerHub& cHub);
    ~StartScreen() override;

    void clearUp() override;

protected:
    void onAddedToStage() override;
    void refreshControls(const events::Event* event) override;
    void doTransitionsOn(const events::Event& event) override;
    void doTransitionsOff(const events::Event& event) override;
    void showButtons() override;

private:
    void drawPictures();
    static bool hasAirship();

    platform::display::Image* _bg = nullptr;
    platform::display::Image* _fg = nullptr;
    platform::display::Image* _girl = nullptr;
    platform::display::Image* _logo = nullptr;
    std::shared_ptr<platform::tween::Tween> _bob;
};

} // namespace view::sceneScreens
