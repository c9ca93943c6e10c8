#pragma once

#include "controller/ControllerHub.h"
#include "view/screens/BaseScreen.h"

#include <cstdint>

namespace platform::display {
class TextField;
}
namespace view::elements {
class LoadBarClip;
}

namespace view::screens {

// The classic loading screen: empty until "show partner content", then the partner
// edition's art and a loading bar that follows the loading-progress events. It takes no
// mouse input and answers no transition.
class LoadScreen : public BaseScreen {
public:
    static constexpr double ART_Y_OF_STAGE = 0.36;
    static constexpr double AIRSHIP_WIDTH_OF_STAGE = 0.33;
    static constexpr double LOGO_HEIGHT_OF_STAGE = 0.5;
    static constexpr double DISCLAIMER_HEIGHT_OF_STAGE = 0.05;
    static constexpr double DISCLAIMER_Y_OF_STAGE = 0.8;
    // A bar of a two-hundredth of the stage's height reads as a hairline; this one reads as a bar.
    static constexpr double BAR_HEIGHT_OF_STAGE = 0.02;
    static constexpr double BAR_WIDTH_OF_ART = 0.75;
    static constexpr double BAR_Y_OF_STAGE = 0.84;
    static constexpr double AMBERTOFT_BAR_Y_OF_STAGE = 0.7;
    // The debug build's information line (version, platform, server, app id), dark over the
    // light foot of the loading art.
    static constexpr const char* INFO_LINE = "infoLine";
    static constexpr double INFO_WIDTH = 480;
    static constexpr double INFO_HEIGHT = 80;
    static constexpr double INFO_X = 170;
    static constexpr double INFO_TEXT_SIZE = 15;
    static constexpr std::uint32_t INFO_TEXT_COLOUR = 0x1E1E3C;

    LoadScreen(model::Model& model, controller::ControllerHub& cHub);
    ~LoadScreen() override;

    void clearUp() override;

    // The loading bar's clip, none before the partner content shows.
    elements::LoadBarClip* loadBar() const { return _loadBar; }
    // The frame (1 to 100) that a loaded fraction shows.
    static int barFrameFor(double weightPercent);
    // The debug build's information line, none in a release build or before the partner content.
    platform::display::TextField* infoLine() const { return _infoLine; }

private:
    void showPartnerContent();
    void showProgress(double weightPercent);
    void showInfoLine();

    elements::LoadBarClip* _loadBar = nullptr;
    platform::display::TextField* _infoLine = nullptr;
    controller::ControllerHub::ListenerId _partnerListener = 0;
    controller::ControllerHub::ListenerId _progressListener = 0;
};

} // namespace view::screens
